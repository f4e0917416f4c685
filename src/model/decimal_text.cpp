/*
 * Turns floating-point numbers into text. std::to_chars supplies the digits, unaffected by the C
 * locale, and the code here lays them out. The plain decimal forms share plainDecimalText and
 * differ in separator, leading zero and leading blank; FormatPattern does its own rounding to a
 * pattern; RoundTripText keeps the shortest exact digits. NaN and the infinities are turned aside
 * before any digits are handled.
 */
#include "model/decimal_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace delvaris {

namespace {

std::string nonFiniteText(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

// Pads the exponent to two digits: 7 gives "E+07", -12 gives "E-12".
std::string exponentSuffix(int exponent) {
  std::string s = exponent < 0 ? "E-" : "E+";
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) s.push_back('0');
  s += std::to_string(magnitude);
  return s;
}

// Takes the scientific form apart and sets the digits anew. 1234.5 arrives as "1.234500e+03";
// without the point and the trailing zeros it is "12345" with exponent 3, so four digits go before
// the separator: "1234.5".
std::string plainDecimalText(float v, char separator, bool keepLeadingZero) {
  if (!std::isfinite(v)) return nonFiniteText(v);
  // Negative zero compares equal as well, so it loses its sign here.
  if (v == 0.0f) return "0";

  // Seven significant digits, as "d.dddddde+XX".
  std::array<char, 32> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<double>(v),
                                 std::chars_format::scientific, 6);
  std::string_view sci(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
  const bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  const auto ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, ePos))
    if (c != '.') digits.push_back(c);
  int exponent = 0;
  // from_chars accepts a minus but no plus, so a "+" is stepped over.
  std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  // Plain notation covers 0.0001 up to seven integer digits; beyond that 10000000 becomes "1E+07"
  // and 0.00001 becomes "1E-05".
  if (exponent >= -4 && exponent < 7) {
    if (exponent >= 0) {
      const auto intDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= intDigits) {
        out += digits;
        // Puts back zeros that were stripped as trailing: 1200 has the digits "12" and needs four
        // places.
        out.append(intDigits - digits.size(), '0');
      } else {
        out += digits.substr(0, intDigits);
        out.push_back(separator);
        out += digits.substr(intDigits);
      }
    } else {
      if (keepLeadingZero) out.push_back('0');
      out.push_back(separator);
      // Exponent -2 needs one zero after the separator: 0.05 becomes ".05", or "0.05" with the
      // leading zero kept.
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    }
  } else {
    out.push_back(digits[0]);
    if (digits.size() > 1) {
      out.push_back(separator);
      out += digits.substr(1);
    }
    out += exponentSuffix(exponent);
  }
  return out;
}

struct PatternShape {
  std::size_t intZeros = 0;
  std::size_t decimals = 0;
  bool hasPoint = false;
};

// Only zeros and the point count; other characters are passed over. "#.00" gives no integer zeros
// and two decimals.
PatternShape shapeOf(std::string_view pattern) {
  PatternShape shape;
  for (char c : pattern) {
    if (c == '.') {
      shape.hasPoint = true;
    } else if (c == '0') {
      (shape.hasPoint ? shape.decimals : shape.intZeros)++;
    }
  }
  return shape;
}

}  // namespace

std::string InvariantDecimalText(float v) { return plainDecimalText(v, '.', false); }

// The blank stands where a minus would. Zero gets it too, but NaN does not, as it fails the
// comparison.
std::string StrText(float v) { return (v >= 0 ? " " : "") + InvariantDecimalText(v); }

std::string LocaleDecimalText(float v, const NumberLocale& locale) {
  return plainDecimalText(v, locale.decimalSeparator, true);
}

std::string FormatPattern(double v, std::string_view pattern, const NumberLocale& locale) {
  if (!std::isfinite(v)) return nonFiniteText(v);
  const PatternShape shape = shapeOf(pattern);
  constexpr std::size_t kMaxDecimals = 300;
  // The cap also bounds the buffer: 309 integer digits, the point and at most 701 decimals fit
  // into its 1200 characters.
  const std::size_t decimals = std::min(shape.decimals, kMaxDecimals);

  // Enough digits that the one after the kept ones is exact for every Single and
  // practically every double, so halves are decided on the true value.
  std::string buf(1200, '\0');
  const int precision = static_cast<int>(decimals) + 1 + 400;
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v), std::chars_format::fixed, precision);
  buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
  const auto point = buf.find('.');
  std::string intPart = buf.substr(0, point);
  std::string frac = buf.substr(point + 1, decimals);
  // Halves round away from zero, since the sign is set aside until the end: 2.5 with "0" gives
  // "3". The digit tested always exists, because the precision goes far past the kept decimals.
  const bool roundUp = buf[point + 1 + decimals] >= '5';

  if (roundUp) {  // add one unit in the last kept place, carrying into the integer part
    // 9.996 with "0.00" keeps "999" and rounds up: the nines turn to "000", a 1 goes in front, and
    // "1000" splits into "10" and "00". Splitting from the right lets the integer part grow by a
    // digit.
    std::string all = intPart + frac;
    std::size_t i = all.size();
    while (i > 0 && all[i - 1] == '9') all[--i] = '0';
    if (i == 0) {
      all.insert(all.begin(), '1');
    } else {
      ++all[i - 1];
    }
    intPart = all.substr(0, all.size() - frac.size());
    frac = all.substr(intPart.size());
  }
  // Leading zeros of the integer part follow the pattern: "0.5" for "0.00", ".5" for "#.00".
  std::size_t firstNonZero = intPart.find_first_not_of('0');
  intPart = firstNonZero == std::string::npos ? std::string() : intPart.substr(firstNonZero);
  if (intPart.size() < shape.intZeros) intPart.insert(0, shape.intZeros - intPart.size(), '0');

  // A value that rounds to nothing shows no minus: -0.004 with "0.00" gives "0.00".
  const bool isZero = intPart.find_first_not_of('0') == std::string::npos &&
                      frac.find_first_not_of('0') == std::string::npos;
  std::string out = (v < 0 && !isZero) ? "-" : "";
  out += intPart;
  if (shape.hasPoint) {
    out.push_back(locale.decimalSeparator);
    out += frac;
  }
  return out;
}

std::string RoundTripText(float v, bool exponentForm) {
  if (!std::isfinite(v)) return nonFiniteText(v);
  std::array<char, 32> buf{};
  // Without a format, to_chars picks the shorter of plain and scientific notation, so an exponent
  // can appear even when exponentForm is false. That is why the "e" is raised to a capital in both
  // cases.
  const auto res = exponentForm ? std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific)
                                : std::to_chars(buf.data(), buf.data() + buf.size(), v);
  std::string s(buf.data(), res.ptr);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

}  // namespace delvaris
