#pragma once

#include <string>
#include <string_view>

namespace delvaris {

// The program's own texts (remarks, settings) are 8-bit Latin-1; displays and JSON
// take UTF-8.
std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace delvaris
