#pragma once

#include <string_view>

namespace delvaris {

// The number at the start of a text: blanks, tabs and line feeds anywhere are ignored,
// "&H"/"&O" introduce hex/octal, "." is the only decimal separator and E/e/D/d the
// exponent letters. A text without a leading number gives 0. Never uses the C locale.
double NumberPrefix(std::string_view text);

}  // namespace delvaris
