#pragma once

#include <cstdint>
#include <string>

#include "model/number_locale.h"
#include "model/prompter.h"
#include "model/wafer.h"

namespace delvaris {

// The export kinds of the Export menu; any other code writes the Excel text.
enum class ExportKind : int16_t { Opus = 2, Excel = 10 };

// The save dialog's filter of a kind.
std::string ExportFilter(ExportKind kind);

// One OPUS value line: " 1.50000000000000E+0000" (a blank, the mantissa with 14
// decimals and "." whatever the locale, a four-digit exponent). A negative value puts
// its minus sign where the blank stands, so the line keeps its width and reads back.
std::string FormatOpusNumber(float v);

// The map resampled onto the 121-site OPUS pattern of its test diameter, in the order the
// OPUS reader expects; 121 lines ended by CR LF.
std::string OpusText(const wafer& w);
// The Excel text: a title line, an empty line, "X;Y;Value", then one line per site.
std::string ExcelText(const wafer& w, const NumberLocale& locale);

// Write the file in one step (a failed write leaves any earlier file as it was); on
// failure "Could not write export file" ("Export Error"). True when written.
bool WriteOpus(const wafer& w, const std::string& path, Prompter& prompter);
bool WriteExcelText(const wafer& w, const std::string& path, Prompter& prompter, const NumberLocale& locale);

// Export from the menu: the "Export Map-File" save dialog, then the writer of the kind.
// Cancelling writes and shows nothing.
void ExportMap(const wafer& w, int16_t kind, Prompter& prompter, const NumberLocale& locale);

}  // namespace delvaris
