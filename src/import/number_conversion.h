#pragma once

#include <cstdint>
#include <string_view>

#include "model/number_locale.h"

namespace delvaris {

// Rounds half to even; throws ImportReadError when the result lies outside
// -32768..32767 or the value is no number.
int16_t ToInt16(double value);

// The locale conversion: the whole text as a number in the user's locale (blanks
// around it, optional sign, the locale's decimal separator, optional exponent).
// Throws ImportReadError on text that is no number.
double LocaleToNumber(std::string_view text, const NumberLocale& locale);

// The same, as a single; a number beyond the single range is an error too.
float LocaleToSingle(std::string_view text, const NumberLocale& locale);

// The same, as a 16-bit integer rounded half to even.
int16_t LocaleToInt16(std::string_view text, const NumberLocale& locale);

// The same for a number an instrument wrote: the point form counts too (see below).
int16_t InstrumentToInt16(std::string_view text, const NumberLocale& locale);

// The whole-text numeric test: true when the locale conversion accepts the text.
inline bool IsNumericText(std::string_view text, const NumberLocale& locale) {
  return locale.isNumeric(text);
}

// The numeric test for numbers an instrument wrote: its files use "." whatever the
// user's locale, so a point number counts as well as one in the user's form.
inline bool IsInstrumentNumber(std::string_view text, const NumberLocale& locale) {
  return locale.isNumeric(text) || NumberLocale::point().isNumeric(text);
}

}  // namespace delvaris
