/*
 * Converts a whole text to a number in one pass, which checks the syntax and at the same time
 * builds a copy with "." and "e" for from_chars. The C locale plays no part.
 */
#include "model/number_locale.h"

#include <charconv>
#include <cmath>
#include <string>

namespace delvaris {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<double> NumberLocale::toNumber(std::string_view text) const {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);

  std::string normal;  // the same number in the form from_chars reads
  normal.reserve(text.size());
  std::size_t i = 0;
  bool negative = false;
  // The sign is kept apart because from_chars accepts no leading plus.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int digits = 0;
  for (; i < text.size() && isDigit(text[i]); ++i, ++digits) normal.push_back(text[i]);
  // Grouping is not understood: in the comma locale "1.234,5" stops at the point and is refused
  // below.
  if (i < text.size() && text[i] == decimalSeparator) {
    normal.push_back('.');
    for (++i; i < text.size() && isDigit(text[i]); ++i, ++digits) normal.push_back(text[i]);
  }
  // Digits on either side of the separator are enough: "5." and ".5" pass, a lone "." does not.
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    normal.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal.push_back(text[i++]);
    int exponentDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++exponentDigits) normal.push_back(text[i]);
    // An exponent letter without digits makes the whole text invalid, whereas NumberPrefix would
    // just drop it.
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  double value = 0.0;
  const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (result.ec == std::errc::result_out_of_range) return std::nullopt;  // overflows a number
  if (result.ec != std::errc() || result.ptr != normal.data() + normal.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace delvaris
