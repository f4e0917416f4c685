#pragma once

#include <string>
#include <string_view>

#include "model/number_locale.h"

namespace delvaris {

// The 8-character number field of the map file's site lines: always ".", no 0 before
// the point of values below 1 (.5000000), cut rather than rounded. Values whose whole
// part would not fit the field are written in exponent form, which reads back exactly.
std::string FormatMapNumber(float v);
// The same field for export files, in the locale form (0,500000), cut to 8 characters.
std::string FormatExportNumber(float v, const NumberLocale& locale);
// The grid cell text of the site editor: like the export field, but not cut.
std::string FormatGridNumber(float v, const NumberLocale& locale);
// v in pattern ("0.00"), with one more decimal each time the text would read as 0,
// so a tiny non-zero value never shows as zero. 0 gives the pattern itself.
std::string FormatSignificant(float v, std::string_view pattern, const NumberLocale& locale);

// Input checks of the option dialogs. "Numeric" is the locale's whole-text conversion.
// Appends label + "can not be empty" / "not valid" / "must be numeric" + "\n" on failure.
bool CheckNumberField(std::string_view field, double min, double max, std::string& messages,
                      std::string_view label, const NumberLocale& locale);
// True when empty or not numeric (OK decides those); otherwise min < value < max.
bool InRangeText(std::string_view field, double min, double max, const NumberLocale& locale);
// True when empty, or numeric without e, E, comma, point, d, D.
bool IsWholeNumberText(std::string_view field, const NumberLocale& locale);
// True when empty, a lone "-" while typing (unless noLoneMinus), or numeric without e, E, d, D.
bool IsPlainNumberText(std::string_view field, bool noLoneMinus, const NumberLocale& locale);

}  // namespace delvaris
