#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace delvaris {

// The numbered listing of a file read by fields, with the line the reader stopped in.
struct ErrorListing {
  std::string text;        // "001   first line" CR LF …, cut round the error position
  int32_t errorLine = 0;   // 0 when no line holds the position reached
};

// Turns a count of comma-separated fields read back into a line of the file: the field
// lengths give a position, the listing numbers the lines and finds the one holding it.
// Any text size; a count beyond the file's fields stops at its end.
ErrorListing BuildErrorListing(std::string_view fileText, int64_t count);

// The error dialog's message: the reader's message, a line break and the line.
std::string ErrorListingLabel(std::string_view message, int32_t errorLine);

}  // namespace delvaris
