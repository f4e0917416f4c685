/*
 * Scores how well a text fits the tab-separated Nicolet table. RecogniseNicolet first looks for
 * the first data line, collecting header keys and a "radius" line on the way, then checks the
 * lines that share that line's key. NicoletCells does the splitting here and in the reader, so
 * both count columns alike.
 */
#include "import/nicolet_marks.h"

#include <algorithm>
#include <array>

#include "import/text_reader.h"

namespace delvaris {

namespace {

bool hasKey(std::string_view line) {
  static constexpr std::array<std::string_view, 5> kKeys = {"Operator", "Application", "Method", "Lot Title",
                                                            "Wafer Title"};
  const auto colon = line.find(':');
  return colon != std::string_view::npos &&
         std::find(kKeys.begin(), kKeys.end(), line.substr(0, colon)) != kKeys.end();
}

}  // namespace

int RecogniseNicolet(const FileHead& head) {
  const auto& lines = head.fields;  // the reader's lines
  int keys = 0;
  bool names = false;
  std::size_t first = 0;
  for (std::size_t i = 0; i < lines.size() && first == 0; ++i) {
    keys += hasKey(lines[i]);
    const auto tab = lines[i].find('\t');
    if (i == 0 || tab == std::string::npos) continue;
    names = names || lines[i].find("radius", tab) != std::string::npos;
    if (IsWrittenNumber(NicoletCells(lines[i])[1])) first = i;
  }
  if (first == 0) return 0;
  // Values, radius and angle: at least three cells after the key, then a tab.
  const auto firstCells = NicoletCells(lines[first]);
  // The line holds a tab, so it has at least two cells and the subtraction cannot wrap. Cell c is
  // the last one that must be numeric.
  const std::size_t c = firstCells.size() - 2;
  if (firstCells.size() < 5) return 0;
  const std::string_view key = std::string_view(lines[first]).substr(0, 2);
  bool numeric = true;
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (std::string_view(lines[i]).substr(0, 2) != key) continue;
    const auto cells = NicoletCells(lines[i]);
    numeric = numeric && cells.size() > c &&
              std::all_of(cells.begin() + 1, cells.begin() + static_cast<std::ptrdiff_t>(c) + 1,
                          [](std::string_view cell) { return IsWrittenNumber(cell); });
  }
  // A names line, clean numbers and two header keys give 40 + 25 + 10 + 10 = 85; five keys reach
  // 100.
  return std::min(100, 40 + (names ? 25 : 0) + (numeric ? 10 : 0) + 5 * std::min(keys, 5));
}

std::vector<std::string_view> NicoletCells(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  // A tab at the end yields a last empty cell, so a line has one cell more than it has tabs.
  for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  cells.push_back(line.substr(start));
  return cells;
}

}  // namespace delvaris
