#pragma once

#include <string>
#include <string_view>

#include "model/number_locale.h"
#include "model/prompter.h"
#include "model/wafer.h"

namespace delvaris {

// A plain table with one site a line: x, y and value separated by the delimiter (a
// single blank stands for any run of blanks), numbers in the user's locale. The lines
// end with CR LF (the caller converts other files first). Fills w and returns true, or
// shows "No points specified." / "Could not open <path>" and returns false.
bool ReadAscii(const std::string& path, wafer& w, const std::string& delimiter, float testDiam, float wafDiam,
               Prompter& prompter, const NumberLocale& locale);
// The same on the file's text already in memory; path names it in the messages.
bool ReadAsciiText(std::string_view text, const std::string& path, wafer& w, const std::string& delimiter,
                   float testDiam, float wafDiam, Prompter& prompter, const NumberLocale& locale);

}  // namespace delvaris
