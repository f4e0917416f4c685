/*
 * Builds a new map from a grid description by driving the site editor as its dialog would be
 * driven. The options fill the editor's boxes, the grid kind fills its panel, createGrid makes the
 * sites, okPressed confirms them and writeTo copies them into a map for saving. That order
 * matters, as each step works on the editor state the earlier ones left. Errors found here return
 * 2; a refusal by the editor or a failed save returns 1.
 */
#include "grid_command.h"

#include <algorithm>
#include <iostream>

#include "cli_args.h"
#include "edit/site_editor.h"
#include "model/map_file.h"
#include "model/number_text.h"

namespace delvaris::cli {

namespace {

constexpr const char* kUsage =
    "usage: delvaris-cli grid (circular N | cartesian RX RY | user N) -o OUT.map\n"
    "                         [--wafer-diam MM] [--test-diam MM] [--flat | --notch]\n"
    "  circular N: N one of 1, 9, 25, 49, … 1521 ((2K + 1)², centre and K rings)\n"
    "  cartesian RX RY: a lattice of RX by RY mm (whole numbers 1 … 99) in the test circle\n"
    "  user N: N sites (0 … 9999) at the centre\n"
    "  values are 0; wafer 200 mm, test 190 mm and notch unless given\n";

int usageError(const std::string& message) { return UsageError(message, kUsage); }

// The dialog's collected lines end with a line feed; stderr gets each line once.
class GridPrompter final : public Prompter {
 public:
  MessageAnswer message(const MessageRequest& request) override {
    std::string text = request.text;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    std::cerr << text << '\n';
    return MessageAnswer::Ok;
  }
  std::optional<std::string> openFileName(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
};

// A whole number that fits the box (its character count limits it to max).
std::optional<int> boxNumber(const std::string& text, int min, int max, const NumberLocale& locale) {
  // An empty or malformed text leaves here, so the dereference below has a number to read.
  if (text.empty() || !IsWholeNumberText(text, locale)) return std::nullopt;
  const double v = *locale.toNumber(text);
  if (v < min || v > max) return std::nullopt;
  // The bounds are ints and v lies between them, so the cast cannot overflow.
  return static_cast<int>(v);
}

}  // namespace

int runGrid(const std::vector<std::string>& words) {
  const CliArgs args(words, {"--flat", "--notch"}, {"-o", "--wafer-diam", "--test-diam"});
  if (args.helpAsked()) return PrintUsage(kUsage);
  if (!args.ok()) return usageError(args.error());
  const auto& pos = args.positional();
  if (pos.empty()) return usageError("expected a grid kind");
  const auto out = args.value("-o");
  if (!out) return usageError("missing -o OUT.map");
  if (args.has("--flat") && args.has("--notch")) return usageError("--flat and --notch exclude each other");
  const NumberLocale locale = NumberLocale::point();

  GridPrompter prompter;
  SiteEditor editor(prompter, locale, WaferDefaults{});
  editor.New_wafer();
  // The diameters go in as typed and are not checked in this function; only the editor calls
  // further down can refuse them, which ends in 1 and not 2.
  if (const auto d = args.value("--wafer-diam")) editor.winfo[kBoxWafDiam] = *d;
  if (const auto d = args.value("--test-diam")) editor.winfo[kBoxTestDiam] = *d;
  // With neither switch the style stays as New_wafer left it; --notch alone passes false.
  if (args.has("--flat") || args.has("--notch")) editor.setFlatStyle(args.has("--flat"));

  GridPanel& panel = editor.panel;
  const std::string& kind = pos[0];
  if (kind == "circular" || kind == "user") {
    if (pos.size() != 2) return usageError(kind + " takes one number of sites");
    if (kind == "circular") {
      const auto n = boxNumber(pos[1], 1, 1521, locale);
      // Text that is no number and a number missing from the list both end up at end() and share
      // one message: 10 is within 1 … 1521 but is no entry.
      const auto* entry = n ? std::find(kCircularGridCounts.begin(), kCircularGridCounts.end(), *n)
                            : kCircularGridCounts.end();
      if (entry == kCircularGridCounts.end()) return usageError("N must be one of the circular list: 1, 9, 25, … 1521");
      if (!editor.tabChange(kTabSites)) return 1;
      panel.kind = GridKind::Circular;
      // The panel wants the position in the list, not the count: 9, the second entry, gives 1.
      panel.circularIndex = static_cast<int>(entry - kCircularGridCounts.begin());
    } else {
      // The number is only checked here; the panel receives the text.
      if (!boxNumber(pos[1], 0, 9999, locale)) return usageError("N must be a whole number 0 … 9999");
      if (!editor.tabChange(kTabSites)) return 1;
      panel.kind = GridKind::User;
      panel.user = pos[1];
    }
  } else if (kind == "cartesian") {
    if (pos.size() != 3) return usageError("cartesian takes the resolutions RX and RY");
    const auto rx = boxNumber(pos[1], 1, 99, locale);
    const auto ry = boxNumber(pos[2], 1, 99, locale);
    if (!rx || !ry) return usageError("RX and RY must be whole millimetres 1 … 99");
    if (!editor.tabChange(kTabSites)) return 1;
    panel.kind = GridKind::Cartesian;
    // false sets RX and true sets RY.
    editor.setResolution(false, pos[1]);
    editor.setResolution(true, pos[2]);
    panel.shownCount = CountCartesianSites(*rx, *ry, editor.EditorTestDiam);
  } else {
    return usageError("unknown grid kind: " + kind);
  }
  if (!editor.createGrid()) return 1;
  if (editor.okPressed() != OkVerdict::Apply) return 1;

  wafer map;
  editor.writeTo(map);
  // Set after writeTo, so nothing that call does to the map can undo it.
  map.NewFile = true;
  if (!SaveMapFile(map, *out, prompter)) return 1;
  std::cout << "Number of Sites: " << editor.count() << '\n';
  return 0;
}

}  // namespace delvaris::cli
