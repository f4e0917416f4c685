#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "spc/file_set.h"

namespace delvaris {

// The "Sorted by:" entries; entry i sorts by summary list column i.
inline constexpr int kSortKeyCount = 13;
extern const std::array<std::string_view, kSortKeyCount> kSortedByNames;
inline constexpr int kSortDateTime = kColDateTime;
inline constexpr int kSortFileName = kColFileName;
// The entry for a name, or -1.
int SortKeyByName(std::string_view name);
// The sort criterion of a clicked list column: columns right of "Special" count as it.
int SortKeyOfColumn(int column);

// Ascending and stable: numbers as numbers, texts as texts, "Date Time" by the hidden
// sort key rather than the shown date.
void SortRows(std::vector<SpcRow>& rows, int key);
// The chart's order: by file name first, then by the key.
void SortRowsForChart(std::vector<SpcRow>& rows, int key);
// The maps' indices by file name, as the browser's tiles go; the rows keep their order.
std::vector<int> FileNameOrder(const std::vector<SpcRow>& rows);

}  // namespace delvaris
