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
// A remark the user typed (UTF-8) as the bytes to store: Latin-1 when every character
// fits in 8 bits, as the older files and 8-bit tools have it; UTF-8 otherwise. Latin-1
// bytes that would read back as UTF-8 (a typed "Ã¤") would show another text, so such a
// remark stays UTF-8 too.
std::string TypedTextBytes(std::string_view utf8);
// The bytes of a remark after its box showed it as shownUtf8: the original bytes when the
// text was left as shown, else the typed text as TypedTextBytes stores it.
std::string EditedTextBytes(std::string_view shownUtf8, std::string_view original);
// Drops the last code point of a UTF-8 text.
void PopLastUtf8Char(std::string& utf8);
// The text with A-Z as a-z and every other byte as it was: for matching names and suffixes.
std::string AsciiLower(std::string text);

}  // namespace delvaris
