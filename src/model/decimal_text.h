#pragma once

#include <string>
#include <string_view>

#include "model/number_locale.h"

namespace delvaris {

// Plain decimal text of a Single: 7 significant digits, no exponent when the decimal
// exponent lies in -4..6, otherwise "1.234568E+07" / "1E-05"; no trailing zeros.
// The invariant form uses "." and drops the 0 before the point (.5, -.25).
std::string InvariantDecimalText(float v);
// The locale form uses the locale's separator and keeps that 0 (0,5).
std::string LocaleDecimalText(float v, const NumberLocale& locale);

// The plain invariant text with one blank before a value that is not negative, as
// messages and labels show numbers (" 47.5", "-3").
std::string StrText(float v);

// Fixed pattern formatting ("0.00", "00.00", "0."): rounded half away from zero to as
// many decimals as the pattern has zeros after its point, with at least as many integer
// digits as it has zeros before it, in the locale form.
std::string FormatPattern(double v, std::string_view pattern, const NumberLocale& locale);

// Shortest text that reads back to exactly the same Single ("1.5", "1E+08"); with
// exponentForm always as mantissa and exponent ("1.2345679E+08").
std::string RoundTripText(float v, bool exponentForm = false);

}  // namespace delvaris
