/*
 * Orders the summary rows by a column number that doubles as the sort key. SortRows does the work
 * for the list, the chart and the browser's file order, and its stable sort is what lets one order
 * be laid over another.
 */
#include "spc/trend_sort.h"

#include <algorithm>

namespace delvaris {

const std::array<std::string_view, kSortKeyCount> kSortedByNames = {
    "Minimum", "Maximum", "Mean", "Standard Deviation", "Range", "High-Low", "Number of sites",
    "Date Time", "File Name", "Fab Name", "Equipment", "Operator", "Special"};

int SortKeyByName(std::string_view name) {
  for (int i = 0; i < kSortKeyCount; ++i)
    if (kSortedByNames[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

int SortKeyOfColumn(int column) { return std::clamp(column, 0, static_cast<int>(kColSpecial)); }

// Text columns compare character by character, so "10" comes before "2" there, while the numeric
// columns compare the stored values.
void SortRows(std::vector<SpcRow>& rows, int key) {
  key = SortKeyOfColumn(key);
  if (key < kNumericSpcColumns) {
    std::stable_sort(rows.begin(), rows.end(),
                     [key](const SpcRow& a, const SpcRow& b) { return a.shown[key] < b.shown[key]; });
    return;
  }
  const int column = key == kSortDateTime ? static_cast<int>(kColSortKey) : key;
  std::stable_sort(rows.begin(), rows.end(),
                   [column](const SpcRow& a, const SpcRow& b) { return a.cells[column] < b.cells[column]; });
}

void SortRowsForChart(std::vector<SpcRow>& rows, int key) {
  // Rows that tie on the key keep the file name order of this first pass.
  SortRows(rows, kSortFileName);
  SortRows(rows, key);
}

std::vector<int> FileNameOrder(const std::vector<SpcRow>& rows) {
  std::vector<SpcRow> byName = rows;
  SortRows(byName, kSortFileName);
  std::vector<int> order;
  order.reserve(byName.size());
  for (const SpcRow& r : byName) order.push_back(r.index);
  return order;
}

}  // namespace delvaris
