/*
 * Prints pages of one or more maps into a single PDF, either overview pages or one page for each
 * plot kind and map. The line is checked first, then the print settings are built from the
 * defaults and overlaid with the options, and then all maps are read. The maps are cut into runs
 * called parts, which may be printed on several threads; each part works out its first page number
 * from the parts before it. Messages raised while printing are kept by part and shown in order at
 * the end.
 */
#include "print_command.h"

#include <QString>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <type_traits>

#include "cli_args.h"
#include "offscreen_app.h"
#include "model/map_file.h"
#include "model/number_prefix.h"
#include "model/number_text.h"
#include "model/rounding.h"
#include "model/text_encoding.h"
#include "plots/in_parallel.h"
#include "print/print_job.h"
#include "print/ui/print_target.h"
#include "shell/print_standards.h"
#include "shell/shell_model.h"
#include "shell/standards.h"
#include "stderr_prompter.h"

namespace delvaris::cli {

namespace {

constexpr const char* kUsage =
    "usage: delvaris-cli print MAP... -o OUT.pdf [--pages first|second|both] [--plots KIND,...]\n"
    "                          [--copies N] [--header L|C|R] [--footer L|C|R] [--no-lines]\n"
    "  without --plots: the overview pages of each map (--pages, default first)\n"
    "  --plots          one page per KIND per map: 2d, 2ds, 3d, 3ds, contour, 1d, histogram\n"
    "  --header/--footer the three cells separated by |; placeholders \"File: <File-Name>\",\n"
    "                   \"Date: <MM/DD/YY> Time: <hh:mm>\", \"Date: <MM/DD/YY>\", \"Page - <#> -\"\n";

int usageError(const std::string& message) { return UsageError(message, kUsage); }


// The numbers are the plot types passed on to the print code, and runPrint also uses type - 1 as
// the index into the print options. They do not follow the order of the usage text: 3d is 2 and
// 2ds is 3.
const std::map<std::string, int>& plotTypes() {
  static const std::map<std::string, int> types = {{"2d", 1}, {"3d", 2},      {"2ds", 3},      {"3ds", 4},
                                                   {"contour", 5}, {"1d", 6}, {"histogram", 7}};
  return types;
}

// Keeps empty pieces, so positions stay meaningful: "a||c" gives "a", "" and "c". getline yields
// nothing after a trailing separator or for an empty text, so those two cases add their empty
// piece by hand: "a|" gives "a" and "", and "" gives one empty piece.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  if (text.empty()) parts.emplace_back();
  return parts;
}

// Up to three cells from "L|C|R"; the cells not given stay empty.
bool readCells(const CliArgs& args, const std::string& name, std::array<std::string, 3>& cells, std::string& error) {
  // Without the option the cells keep what the caller put there, the stored defaults. With it all
  // three are replaced, so "--header A" also empties the centre and right cells.
  const auto text = args.value(name);
  if (!text) return true;
  const std::vector<std::string> parts = split(*text, '|');
  // The check guards the copy below, as cells has room for exactly three.
  if (parts.size() > 3) {
    error = name + " takes at most three cells separated by |";
    return false;
  }
  cells = {};
  for (std::size_t i = 0; i < parts.size(); ++i) cells[i] = parts[i];
  return true;
}

// The messages of pages printed on another thread, kept to be shown in the pages' order
// when the printing is done; answered as the command line answers them.
class KeptMessages final : public Prompter {
 public:
  // The request is copied, because it is shown only after the part that raised it has finished.
  // The answer has to come at once, since the printing code waits for it.
  MessageAnswer message(const MessageRequest& request) override {
    kept.push_back(request);
    return SilentPrompter().message(request);
  }
  std::optional<std::string> openFileName(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
  std::vector<MessageRequest> kept;
};

// Maps a part, in their order: at least one part a core (pages are printed on as many
// threads as there are cores) and at most eight maps a part (the parts' pages wait in
// memory to be joined).
std::size_t partsFor(std::size_t maps) {
  if (maps < 2) return 1;
  // With 4 threads, 20 maps make max(4, 3) = 4 parts of 5 maps; 100 maps make max(4, 13) = 13
  // parts of 7 or 8. The + 7 rounds the division by eight up.
  return std::max(std::min(ParallelThreads(), maps), (maps + 7) / 8);
}

// The length is tested first because substr needs a valid start; "OUT.PDF" passes as well.
bool endsWithPdf(const std::string& path) {
  return path.size() >= 4 && AsciiLower(path.substr(path.size() - 4)) == ".pdf";
}

}  // namespace

int runPrint(const std::vector<std::string>& words) {
  const CliArgs args(words, {"--no-lines"}, {"-o", "--pages", "--plots", "--copies", "--header", "--footer"});
  if (args.helpAsked()) return PrintUsage(kUsage);
  if (!args.ok()) return usageError(args.error());
  if (args.positional().empty()) return usageError("expected one or more map files");
  const auto out = args.value("-o");
  if (!out) return usageError("missing -o OUT.pdf");
  if (!endsWithPdf(*out)) return usageError("the output must be a .pdf file: " + *out);
  if (args.has("--pages") && args.has("--plots")) return usageError("--pages and --plots exclude each other");
  if (WritesOverInput(*out, args.positional())) return 2;

  bool first = true, second = false;
  if (const auto pages = args.value("--pages")) {
    if (*pages == "first") first = true, second = false;
    else if (*pages == "second") first = false, second = true;
    else if (*pages == "both") first = second = true;
    else return usageError("--pages must be first, second or both");
  }
  std::vector<int> kinds;
  if (const auto plots = args.value("--plots")) {
    // Kinds are kept in the order given and repeats are not dropped, so "2d,2d" asks for that page
    // twice. An empty piece, as in "2d,", is refused as an unknown kind.
    for (const std::string& kind : split(*plots, ',')) {
      const auto it = plotTypes().find(kind);
      if (it == plotTypes().end()) return usageError("unknown plot kind: " + kind);
      kinds.push_back(it->second);
    }
  }

  // The defaults have to be in place before StoredHeaderFooter reads them, and the header, footer
  // and line options come after it so that they win.
  Standards standards;
  ApplyDefaults(standards, SettingsSection::Plot);
  ApplyDefaults(standards, SettingsSection::Print);
  PrintSettings settings;
  settings.locale = NumberLocale::point();
  settings.headerFooter = StoredHeaderFooter(standards);
  std::string error;
  if (!readCells(args, "--header", settings.headerFooter.header, error) ||
      !readCells(args, "--footer", settings.headerFooter.footer, error))
    return usageError(error);
  if (args.has("--no-lines")) settings.headerFooter.headerLine = settings.headerFooter.footerLine = false;
  // As the dialog's box: at most two characters, and a text that is no whole number counts as 1.
  std::string copies = args.value("--copies").value_or("1");
  // The order of the tests decides the outcome: "abc" is refused for its length, "x" becomes 1,
  // and "0" is a whole number and is refused by the range check.
  if (copies.size() > 2) return usageError("--copies takes at most two digits");
  if (!IsWholeNumberText(copies, settings.locale)) copies = "1";
  settings.copies = roundToInt16(NumberPrefix(copies));
  if (settings.copies < 1) return usageError("--copies must be at least 1");

  StderrPrompter prompter;
  // The page entries below hold plain pointers to these maps, so the list must outlive the
  // printing. All maps are read before any page is made; one that cannot be read ends the run
  // without a PDF.
  std::vector<std::unique_ptr<wafer>> maps;
  for (const std::string& path : args.positional()) {
    auto w = std::make_unique<wafer>();
    if (!ReadMapFile(*w, path, prompter)) return 1;
    maps.push_back(std::move(w));
  }

  const OffscreenApp app;
  settings.clock = SystemDateTime;

  const auto options = StandardPrintOptions(standards);
  std::vector<MapPagesEntry> overview;
  std::vector<PlotPageEntry> plots;
  // Each map adds one overview entry and one plot entry for each kind, map after map. slice relies
  // on this even grouping to cut between maps.
  for (const auto& w : maps) {
    overview.push_back({w.get(), options});
    for (int type : kinds) plots.push_back({PlotCaptionPrefix(type) + w->filename, w.get(), type, options[type - 1]});
  }
  // A part is a run of whole maps; its pages are numbered on from the parts before it.
  const std::size_t parts = partsFor(maps.size());
  // Sized before the printing starts, and each part uses only its own element, so the threads need
  // no lock.
  std::vector<KeptMessages> messages(parts);
  const auto slice = [&](const auto& entries, std::size_t from, std::size_t to) {
    const std::size_t perMap = entries.size() / maps.size();
    using Entries = std::decay_t<decltype(entries)>;
    // Dividing before multiplying by perMap keeps the cut on a whole map. For 5 maps, 2 parts and
    // 3 kinds the map bounds are 0, 2 and 5, so the plot entries are cut at 0, 6 and 15.
    return Entries(entries.begin() + static_cast<std::ptrdiff_t>(from * maps.size() / parts * perMap),
                   entries.begin() + static_cast<std::ptrdiff_t>(to * maps.size() / parts * perMap));
  };
  QString failure;
  const bool ok = PrintPartsToPdf(QString::fromStdString(*out), parts, [&](std::size_t part, PrintTarget& target) {
    if (kinds.empty()) {
      const int before = OverviewPageCount(slice(overview, 0, part), first, second, settings.copies);
      PrintJob job(target, settings, messages[part], before);
      job.printOverviewPages(slice(overview, part, part + 1), first, second);
    } else {
      // Counts the pages of all earlier parts without waiting for them. With 2 kinds, one copy and
      // 2 maps in the first part, the second part starts after 4 pages.
      const int before = PlotPageCount(slice(plots, 0, part), settings.copies);
      PrintJob job(target, settings, messages[part], before);
      job.printPlotPages(slice(plots, part, part + 1));
    }
  }, &failure);
  // Shown before the result is looked at, so messages from a failed print are not lost.
  for (const KeptMessages& part : messages)
    for (const MessageRequest& request : part.kept) prompter.message(request);
  if (!ok) {
    std::cerr << failure.toStdString() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace delvaris::cli
