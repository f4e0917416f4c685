/*
 * Runs each text conversion through LocaleToNumber and then narrows the double, so unreadable text
 * and numbers out of range both reach the caller as ImportReadError.
 */
#include "import/number_conversion.h"

#include <cmath>
#include <limits>
#include <string>

#include "import/import_error.h"
#include "model/rounding.h"

namespace delvaris {

int16_t ToInt16(double value) {
  const double r = roundHalfEven(value);
  // Written as a negated range test so that NaN, which fails both comparisons, throws too.
  if (!(r >= -32768.0 && r <= 32767.0)) throw ImportReadError("Overflow");
  return static_cast<int16_t>(r);
}

double LocaleToNumber(std::string_view text, const NumberLocale& locale) {
  const auto value = locale.toNumber(text);
  if (!value) throw ImportReadError("Type mismatch: " + std::string(text));
  return *value;
}

float LocaleToSingle(std::string_view text, const NumberLocale& locale) {
  const double value = LocaleToNumber(text, locale);
  if (!FitsSingle(value)) throw ImportReadError("Overflow");
  return static_cast<float>(value);
}

int16_t LocaleToInt16(std::string_view text, const NumberLocale& locale) {
  return ToInt16(LocaleToNumber(text, locale));
}

int16_t InstrumentToInt16(std::string_view text, const NumberLocale& locale) {
  // The point form is tried when the user's locale refuses the text, so a text both accept is read
  // the locale's way.
  if (!locale.isNumeric(text) && NumberLocale::point().isNumeric(text)) return LocaleToInt16(text, NumberLocale::point());
  return LocaleToInt16(text, locale);
}

}  // namespace delvaris
