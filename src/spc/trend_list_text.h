#pragma once

#include <string>
#include <vector>

#include "spc/file_set.h"

namespace delvaris {

// The trend list as tab-separated text for a spreadsheet: the header row, then one line
// per row in the list's order, the shown columns only, the cells as the list shows them
// (8-bit). A tab or line break inside a cell becomes a blank so the table keeps its shape.
std::string TrendListText(const std::vector<SpcRow>& rows);

}  // namespace delvaris
