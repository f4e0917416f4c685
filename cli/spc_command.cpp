/*
 * Loads map files as one SPC set and prints its trend list, global statistics and the statistics
 * of each view, as text or as JSON. Options are checked in two stages: malformed ones are refused
 * with the usage text, then the limits go through the same settings check the program applies and
 * may be refused with its message. Only then are the files loaded and sorted, so both kinds of
 * output come from the same sorted session.
 */
#include "spc_command.h"

#include <algorithm>
#include <iostream>

#include "cli_args.h"
#include "model/decimal_text.h"
#include "model/text_encoding.h"
#include "spc/spc_session.h"
#include "spc/trend_sort.h"
#include "shell/spc_standards.h"
#include "spc/spc_json.h"
#include "stderr_prompter.h"

namespace delvaris::cli {

namespace {

constexpr const char* kUsage =
    "usage: delvaris-cli spc MAP... [--ucl U] [--lcl L] [--lsl L] [--usl U] [--rules N,N,...]\n"
    "                        [--sort KEY] [--locale C|de] [--json]\n"
    "  loads the map files as the SPC window does and prints the trend list sorted by KEY\n"
    "  (a \"Sorted by:\" entry such as \"Mean\" or \"File Name\"; default \"Date Time\") and the\n"
    "  statistics panels; --ucl and --lcl set the control limits (checked as in SPC Options);\n"
    "  --lsl and --usl set the tolerance limits for capability (either may be left out);\n"
    "  --rules lists the run rules checked on the chart, 1 to 8 (default 1,2,3,4; \"\" for none)\n";

// Pads captions to 15 characters so the values line up: "No. Files:" has 10 and gets 5 blanks. A
// caption of 15 or more still gets one blank, which also keeps the subtraction from going below
// zero. The rows come from the field table, whose entries point at the member to print.
void printPanel(const StatisticsTexts& s, bool withLimits, std::ostream& out) {
  out << s.title << '\n';
  for (const StatisticsField& f : kStatisticsFields) {
    const bool limitRow = std::string_view(f.key) == "ucl" || std::string_view(f.key) == "lcl";
    if (limitRow && !withLimits) continue;
    const std::string caption = f.caption;
    out << "  " << caption << std::string(caption.size() < 15 ? 15 - caption.size() : 1, ' ')
        << TextToUtf8(s.*f.text) << '\n';
  }
}

void printRow(const std::string& caption, const std::string& text, std::ostream& out) {
  out << "  " << caption << std::string(caption.size() < 15 ? 15 - caption.size() : 1, ' ') << text << '\n';
}

void printCapability(const SpcSession& session, const Capability& c, std::ostream& out) {
  // Without a tolerance limit nothing is printed, not even the heading, so callers need no test of
  // their own.
  if (!session.settings().tolerance.any()) return;
  const CapabilityTexts t = session.capabilityPanel(c);
  out << "Capability\n";
  for (const CapabilityField& f : kCapabilityFields) printRow(f.caption, t.*f.text, out);
}

void printText(const SpcSession& session, std::ostream& out) {
  for (int c = 0; c < kShownSpcColumns; ++c) out << (c ? "\t" : "") << kSpcColumnHeaders[c];
  out << '\n';
  for (const SpcRow& r : session.files().rows()) {
    for (int c = 0; c < kShownSpcColumns; ++c) out << (c ? "\t" : "") << TextToUtf8(r.cells[c]);
    out << '\n';
  }
  const GlobalPanel g = session.globalPanel();
  out << '\n';
  printPanel(g.statistics, true, out);
  out << "  No. Files:     " << g.files << "\n  No. Sites:     " << g.sites << "\n  Sites per File: " << g.sitesPerFile
      << '\n';
  printCapability(session, session.globalCapability(), out);
  // Views are numbered from 1. Their panels leave out the ucl and lcl rows, which appear in the
  // global panel only.
  for (int v = 1; v <= kViewCount; ++v) {
    out << '\n';
    printPanel(session.viewPanel(v), false, out);
    printRow("Rule violations:", std::to_string(session.chart(v).violations.size()), out);
    printCapability(session, session.viewCapability(v), out);
  }
}

}  // namespace

int runSpc(const std::vector<std::string>& words) {
  const CliArgs args(words, {"--json"}, {"--ucl", "--lcl", "--lsl", "--usl", "--rules", "--sort", "--locale"});
  if (args.helpAsked()) return PrintUsage(kUsage);
  if (!args.ok()) return UsageError(args.error(), kUsage);
  if (args.positional().empty()) return UsageError("expected at least one map file", kUsage);
  const auto locale = LocaleOption(args);
  if (!locale) return UsageError("--locale must be C or de", kUsage);
  // The default must remain a known key: the refusal below reads the --sort option itself, which
  // is absent when the default is used.
  const int sortKey = SortKeyByName(args.value("--sort").value_or("Date Time"));
  if (sortKey < 0) return UsageError("unknown sort key: " + *args.value("--sort"), kUsage);
  const auto rules = ParseRuleList(args.value("--rules").value_or("1,2,3,4"));
  if (!rules) return UsageError(std::string(kRuleListRefusal), kUsage);

  // Options not given are passed on as absent rather than as empty texts, so the check can tell
  // the two apart.
  const SpcLimitTexts limits{args.value("--ucl"), args.value("--lcl"), args.value("--lsl"), args.value("--usl")};
  const SpcOptionsOutcome options = FirstRunSpcOptions(limits, *rules, *locale);
  if (!options.accepted) {
    // Adds a newline only if the message does not already end in one.
    std::cerr << options.message << (options.message.ends_with('\n') ? "" : "\n");
    return 1;
  }

  StderrPrompter prompter;
  NoProgress progress;
  const FileTimeSource times = SpcFileTimes(*locale);
  SpcSession session(*locale);
  if (!session.load(args.positional(), prompter, progress, times, options.settings)) return 1;
  // Sorts the session's own rows in place, after loading and before either output is made.
  SortRows(session.files().rows(), sortKey);
  if (args.has("--json"))
    std::cout << SpcJson(session);
  else
    printText(session, std::cout);
  return 0;
}

}  // namespace delvaris::cli
