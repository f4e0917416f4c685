#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/number_locale.h"

namespace delvaris {

// Clipboard text made ready for the site table: trailing CR LF pairs go, a first line
// whose first cell is no number is taken for a header and dropped, and the rest is split
// into lines (CR, with LF removed) and tab-separated cells.
std::vector<std::vector<std::string>> PreparePasteText(std::string_view text, const NumberLocale& locale);

// Pasted values above this are refused.
inline constexpr double kMaxPastedValue = 10000000.0;

}  // namespace delvaris
