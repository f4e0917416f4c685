/*
 * Builds the number texts of map files, export files and the site grid, and checks number texts
 * typed by users. The field formatters replace a small value's exponent form by fixed decimals,
 * pad with zeros and, for the file fields, cut to 8 characters. The checks rest on the locale's
 * whole-text conversion.
 */
#include "model/number_text.h"

#include <cmath>

#include "model/decimal_text.h"

namespace delvaris {

namespace {

bool hasExponent(std::string_view s) { return s.find_first_of("eE") != std::string_view::npos; }

// Whole part no longer fits the 8-character field: it would be cut into another number.
bool overflowsMapField(float v) { return v >= 1e8f || v <= -1e7f; }

// Shared steps of the export and grid texts: locale separator, padded with zeros.
std::string paddedLocaleText(float v, const NumberLocale& locale) {
  std::string s = LocaleDecimalText(v, locale);
  // Padding and cutting an exponent form would damage it, so 0.00001 goes on as "0.000010".
  if (hasExponent(s)) s = FormatPattern(v, "0.000000", locale);
  // Any separator, whichever the locale produced, becomes the locale's own.
  const auto a = s.find_first_of(".,");
  if (a == std::string::npos) {
    // A whole number has no separator yet; zeros put straight after "47" would make another
    // number.
    s = FormatPattern(v, "0.", locale);
  } else {
    s[a] = locale.decimalSeparator;
  }
  return s + "00000000";
}

}  // namespace

std::string FormatMapNumber(float v) {
  // The negative limit is ten times smaller because the minus takes a place: -10000000 already has
  // nine characters.
  if (std::isfinite(v) && overflowsMapField(v)) return RoundTripText(v, true);
  std::string s = InvariantDecimalText(v);
  if (hasExponent(s)) s = FormatPattern(v, "0.000000", NumberLocale::point());
  // Enough zeros for the cut below: ".5" ends as ".5000000" and "47" as "47.00000".
  s += s.find('.') == std::string::npos ? ".0000000" : "00000000";
  return s.substr(0, 8);
}

std::string FormatExportNumber(float v, const NumberLocale& locale) {
  return paddedLocaleText(v, locale).substr(0, 8);
}

std::string FormatGridNumber(float v, const NumberLocale& locale) { return paddedLocaleText(v, locale); }

std::string FormatSignificant(float v, std::string_view pattern, const NumberLocale& locale) {
  std::string p(pattern);
  if (v == 0.0f || !std::isfinite(v)) return v == 0.0f ? p : FormatPattern(v, p, locale);
  // A Single below 1e-45 does not exist, so 50 more decimals always reach a digit.
  for (int extra = 0; extra < 60; ++extra) {
    std::string s = FormatPattern(v, p, locale);
    // The text itself decides: 0.004 in "0.00" gives "0.00", which reads as 0, so the next round
    // uses "0.000" and returns "0.004".
    const auto back = locale.toNumber(s);
    if (back && *back != 0.0) return s;
    if (p.find('.') == std::string::npos) p.push_back('.');
    p.push_back('0');
  }
  return FormatPattern(v, p, locale);
}

bool CheckNumberField(std::string_view field, double min, double max, std::string& messages,
                      std::string_view label, const NumberLocale& locale) {
  if (field.empty()) {
    messages.append(label).append("can not be empty\n");
    return false;
  }
  const auto value = locale.toNumber(field);
  // Both limits are excluded: with a max of 10, "10" is "not valid".
  if (value && min < *value && *value < max) return true;
  messages.append(label).append(value ? "not valid\n" : "must be numeric\n");
  return false;
}

bool InRangeText(std::string_view field, double min, double max, const NumberLocale& locale) {
  if (field.empty()) return true;
  const auto value = locale.toNumber(field);
  if (!value) return true;
  return min < *value && *value < max;
}

bool IsWholeNumberText(std::string_view field, const NumberLocale& locale) {
  if (field.empty()) return true;
  if (!locale.isNumeric(field)) return false;
  // "1E3" and "5." are numeric but refused here; a sign passes.
  return field.find_first_of("eE,.dD") == std::string_view::npos;
}

bool IsPlainNumberText(std::string_view field, bool noLoneMinus, const NumberLocale& locale) {
  if (field.empty()) return true;
  // Must come before the numeric test, which a lone "-" fails.
  if (!noLoneMinus && field == "-") return true;
  if (!locale.isNumeric(field)) return false;
  return field.find_first_of("eEdD") == std::string_view::npos;
}

}  // namespace delvaris
