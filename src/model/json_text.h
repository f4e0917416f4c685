#pragma once

#include <string>
#include <string_view>

namespace delvaris {

// A JSON string literal of an 8-bit (Latin-1) text.
std::string jsonString(std::string_view latin1);
// A Single that reads back to the same value; null where JSON has no number.
std::string jsonNumber(float v);

}  // namespace delvaris
