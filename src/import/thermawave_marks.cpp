/*
 * Scores how well the head of a file matches either of two table layouts, 0 meaning no match. The
 * length of the first field picks the layout; that layout's function counts the known column names
 * and checks that the data after them is shaped like sites. Both pass their findings to fromNames,
 * so they score alike.
 */
#include "import/thermawave_marks.h"

#include <algorithm>
#include <array>
#include <string>

#include "import/text_reader.h"

namespace delvaris {

namespace {

constexpr std::size_t kColumn = 19;
constexpr std::size_t kFixedLayoutWidth = 20;
// The names the reader looks for; the first six stand padded to a column in the
// fixed-column layout.
constexpr std::array<std::string_view, 8> kNames = {"Lot ID", "Wafer ID",  "Equipment", "Operator",
                                                    "Site",   "Parameter 1", "X Pos",   "Y Pos"};
constexpr std::size_t kPaddedNames = 6;

bool isPositionName(std::string_view name) { return name == "X Pos" || name == "Y Pos"; }

int fromNames(int found, bool xy, bool sites) {
  // Fewer than three names give 0 whatever else matches; three alone give 24, and all eight with
  // both bonuses 64 + 15 + 15 = 94.
  if (found < 3) return 0;
  return std::min(100, 8 * found + (xy ? 15 : 0) + (sites ? 15 : 0));
}

int fixedLayout(const FileHead& head) {
  const std::string& header = head.fields.front();
  int found = 0, positions = 0;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    std::string name(kNames[i]);
    if (i < kPaddedNames) name.resize(kColumn, ' ');
    if (header.find(name) == std::string::npos) continue;
    ++found;
    positions += isPositionName(kNames[i]);
  }
  // Sites: lines whose first column holds the record key.
  const auto keyed = [](const std::string& line) {
    return line.empty() || IsWrittenNumber(TrimBlanks(std::string_view(line).substr(0, kColumn)));
  };
  // The size test is needed because all_of is true for an empty range, and a header alone shows no
  // sites.
  const bool sites = head.fields.size() > 1 && std::all_of(head.fields.begin() + 1, head.fields.end(), keyed);
  return fromNames(found, positions == 2, sites);
}

int olderLayout(const FileHead& head) {
  const auto& f = head.fields;
  const auto firstNumber =
      std::find_if(f.begin(), f.end(), [](const std::string& item) { return IsWrittenNumber(item); });
  const auto columns = firstNumber - f.begin();
  int found = 0, positions = 0;
  for (std::string_view name : kNames) {
    if (std::none_of(f.begin(), firstNumber, [&](const std::string& item) { return Holds(item, name); })) continue;
    ++found;
    positions += isPositionName(name);
  }
  // Sites of as many items as there are names.
  const auto items = f.end() - firstNumber;
  // With 8 names, 24 items make three whole sites; a remainder passes only when head.cut is set.
  // Testing columns first keeps the modulo from dividing by zero.
  const bool sites = firstNumber != f.end() && columns > 0 && (items % columns == 0 || head.cut);
  return fromNames(found, positions == 2, sites);
}

}  // namespace

int RecogniseThermawave(const FileHead& head) {
  if (head.fields.empty()) return 0;
  return head.fields.front().size() >= kFixedLayoutWidth ? fixedLayout(head) : olderLayout(head);
}

}  // namespace delvaris
