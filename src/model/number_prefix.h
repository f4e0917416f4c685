#pragma once

#include <string_view>

namespace delvaris {

// The number at the start of a text: blanks, tabs and line feeds anywhere are ignored,
// "&H"/"&O" introduce hex/octal, "." is the only decimal separator and E/e/D/d the
// exponent letters. A text without a leading number gives 0. Never uses the C locale.
double NumberPrefix(std::string_view text);

// Fast path for an exactly 8-character field of digits with an optional leading "-" and
// at most one ".", as the map file writes them ("-45.0000", ".5000000"). Gives the same
// value as NumberPrefix; false (value untouched) for anything else.
bool ParsePlainField8(const char* field, double& value);

}  // namespace delvaris
