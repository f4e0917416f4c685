/*
 * Splits the text into lines and goes over them twice: first for the wafers, the sites per wafer
 * and the words per line, then, after the options dialog, for the sites themselves. The dialog has
 * to come between the passes, because each site is tested against the diameters chosen there. The
 * sites of a lot lie wafer after wafer in X, Y and V, and a tile number is split into wafer and
 * column to find its map. w is changed along the way, so a false return can leave it altered.
 */
#include "import/plasmos_reader.h"

#include <stdexcept>
#include <vector>

#include "import/import_error.h"
#include "import/import_messages.h"
#include "import/number_conversion.h"
#include "import/plasmos_marks.h"
#include "import/polar_sites.h"
#include "import/site_check.h"
#include "import/text_reader.h"
#include "model/number_prefix.h"

namespace delvaris {

namespace {

// Where reading stopped. fail turns each stage into its message; a stage outside this list, such
// as 0, keeps the message passed in.
enum Stage { kNoSites = 2, kX = 3, kY = 4, kValue = 5, kColumns = 8, kUnsupported = 9 };

}  // namespace

bool ReadPlasmosText(std::string_view text, const std::string& path, wafer& w, ImportUi& ui) {
  const std::vector<std::string> lines = ReadAllFields(text);
  if (lines.empty()) {
    ShowImportError(ui.prompter(), "Could not open " + path);
    return false;
  }
  int64_t linesRead = 0;  // the lines of the data pass
  const auto fail = [&](int stage, std::string message = {}) {
    switch (stage) {
      case kNoSites: message = "No number of sites specified in header information in file " + path; break;
      case kX: message = "File corrupt. No valid x-position for site."; break;
      case kY: message = "File corrupt. No valid y-position for site."; break;
      case kValue: message = "File corrupt. No valid value for site."; break;
      case kColumns: message = "File corrupt. Number of data columns not correct."; break;
      case kUnsupported:
        message = "No valid number of sites specified in header information in file " + path;
        break;
      default: break;
    }
    ShowErrorListing(ui, path, text, linesRead - 1, message);
    return false;
  };

  // The kind of file, the wafers, the sites per wafer and the words per data line.
  const bool lotMeasurement = lines[0].find("LOT MEASUREMENT") != std::string::npos;
  std::vector<int> slots = lotMeasurement ? PlasmosMeasuredSlots(lines[0]) : std::vector<int>{};
  // A lot with one measured wafer is handled as a single-wafer file: its sites are counted from
  // the data lines and its titles carry no slot.
  const bool lot = lotMeasurement && slots.size() != 1;
  // One entry makes W = 1, so the index formulas below serve both kinds of file.
  if (!lot) slots = {1};
  int n = 0;
  std::size_t firstData = 0;
  if (!lot) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (IsPlasmosDataLine(lines[i])) {
        if (n == 0) firstData = i;
        ++n;
      }
    if (n < 1) return fail(kNoSites);
    if (n > wafer::kMaxSites) return fail(kUnsupported);
  } else {
    // With lines[1] to lines[3] filled and lines[4] empty, the two loops stop at 5 and N is read
    // from lines[6].
    std::size_t i = 1;
    while (i < lines.size() && !lines[i].empty()) ++i;
    while (i < lines.size() && lines[i].empty()) ++i;
    i += 1;  // of the next two lines the second gives N
    if (i >= lines.size()) return fail(kNoSites);
    try {
      n = ToInt16(NumberPrefix(lines[i]));
    } catch (const ImportReadError&) {
      return fail(kUnsupported);
    }
    if (n < 1) return fail(kNoSites);
    if (!IsPolarSiteCount(n)) return fail(kUnsupported);
    firstData = i + 1;
    while (firstData < lines.size() && !IsPlasmosDataLine(lines[firstData])) ++firstData;
    if (firstData >= lines.size()) return fail(kColumns);
  }
  const std::size_t K = SplitAtBlanks(std::string_view(lines[firstData]).substr(1)).size();
  if (K <= 2) return fail(kColumns);
  // These are unsigned, so K - 2 relies on the test above. A line of 5 words gives M = 3 value
  // columns; later lines may hold more words, which are ignored, but not fewer.
  const std::size_t M = K - 2, W = slots.size(), N = static_cast<std::size_t>(n);
  // One tile per wafer and column, each a whole map.
  if (W * M * N > kMostPickerSites) return fail(kColumns);
  w.SetNop(static_cast<float>(n));

  if (!AskImportOptions(ui, w, ImportKind::Plasmos)) return false;
  const ImportOptions& options = ui.state().options;
  const float testDiam = options.testDiam, wafDiam = options.wafDiam;

  // The data pass; sites beyond the wafers counted have no place.
  std::vector<float> X(W * N, 0.0f), Y(W * N, 0.0f), V(W * N * M, 0.0f);
  // Runs on across wafers: with N = 49, index 49 is the first site of the second wafer.
  std::size_t site = 0;
  for (const std::string& line : lines) {
    ++linesRead;
    if (linesRead == 5) w.lot = line;
    if (linesRead == 6) w.special = line;
    if (!IsPlasmosDataLine(line)) continue;
    const auto words = SplitAtBlanks(std::string_view(line).substr(1));  // after the marker
    // The bound on site keeps the writes below inside X, Y and V, which were sized from the first
    // pass.
    if (words.empty() || site >= W * N) return fail(kX);
    X[site] = -static_cast<float>(NumberPrefix(words[0]));
    if (words.size() < 2) return fail(kY);
    Y[site] = -static_cast<float>(NumberPrefix(words[1]));
    if (words.size() < K) return fail(kValue);
    // Values are stored site by site: with M = 3 the second value of site index 10 goes to 10 * 3
    // + 1 = 31.
    for (std::size_t j = 0; j < M; ++j) V[site * M + j] = static_cast<float>(NumberPrefix(words[j + 2]));
    const std::string fault = TestThenWaferFault(X[site], Y[site], testDiam, wafDiam);
    if (!fault.empty()) return fail(0, fault);
    ++site;
  }
  SetDiameters(w, testDiam, wafDiam);
  w.meq = "Plasmos";

  // Tile t: wafer (t - 1) / M, column (t - 1) % M.
  const auto fill = [&](wafer& m, int t) {
    // With M = 3, tile 5 gives wf = 4 / 3 = 1 and col = 4 % 3 = 1: second wafer, second column.
    const auto wf = static_cast<std::size_t>(t - 1) / M, col = static_cast<std::size_t>(t - 1) % M;
    m.SetNop(static_cast<float>(n));
    for (std::size_t k = 0; k < N; ++k) m.SetGridValue(X[wf * N + k], Y[wf * N + k], V[(wf * N + k) * M + col]);
  };
  const auto header = [&](int t) {
    const auto wf = static_cast<std::size_t>(t - 1) / M, col = static_cast<std::size_t>(t - 1) % M;
    const std::string column = "Col:" + std::to_string(col + 1);
    return lot ? "Lot:" + std::to_string(slots[wf]) + " " + column : " " + column;
  };
  const int tiles = static_cast<int>(W * M);
  if (!ChooseRecord(ui, w, tiles, fill, header)) return false;
  const int chosen = ui.state().selection.index;
  if (chosen < 1 || chosen > tiles) return false;
  // The picker used w for its tiles too, so the chosen map is filled in once more.
  fill(w, chosen);
  const auto wf = static_cast<std::size_t>(chosen - 1) / M, col = static_cast<std::size_t>(chosen - 1) % M;
  // The name carries the slot number, not the position among the measured wafers: slot 3, second
  // column adds "_Lot3_Col2".
  w.filename += (lot ? "_Lot" + std::to_string(slots[wf]) : std::string()) + "_Col" + std::to_string(col + 1);
  w.Save = false;
  w.NewFile = true;
  w.MaxMin();
  return true;
}

bool ReadPlasmos(const std::string& path, wafer& w, ImportUi& ui) {
  const auto text = ReadImportFile(path, ui);
  return text && ReadPlasmosText(*text, path, w, ui);
}

}  // namespace delvaris
