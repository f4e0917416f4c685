#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace delvaris {

// The program's own texts (remarks, settings) are 8-bit bytes kept as they were read:
// Latin-1 from older files, UTF-8 from newer ones. Displays and JSON take UTF-8.
std::string Latin1ToUtf8(std::string_view latin1);
bool IsValidUtf8(std::string_view bytes);
// Valid UTF-8 as it is, anything else read as Latin-1.
std::string TextToUtf8(std::string_view bytes);
// The first n characters: code points of a valid UTF-8 text, bytes of any other, so a cut
// never splits a character.
std::string LeadingChars(std::string_view bytes, std::size_t n);
// Drops the last code point of a UTF-8 text.
void PopLastUtf8Char(std::string& utf8);

}  // namespace delvaris
