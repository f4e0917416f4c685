#pragma once

#include <string_view>
#include <vector>

#include "import/kind_marks.h"

namespace delvaris {

// The tab-separated table: after line 1, site lines of a two-character key, numeric
// values, radius and angle; a names line holding "radius"; the reader's header keys.
int RecogniseNicolet(const FileHead& head);

// The tab-separated cells of a line: cell 0 before the first tab.
std::vector<std::string_view> NicoletCells(std::string_view line);

}  // namespace delvaris
