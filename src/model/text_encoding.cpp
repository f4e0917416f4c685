/*
 * Tells UTF-8 from Latin-1 by the bytes alone and converts between the two. The strict validity
 * test steers reading for display, storing typed text and cutting at a character count, so
 * loosening it would change how stored bytes are read. Any byte is a Latin-1 character, so the
 * fallback cannot fail. Storing tests its own Latin-1 result again, because the bytes carry no
 * mark of their encoding.
 */
#include "model/text_encoding.h"

namespace delvaris {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (const char ch : latin1) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      // Two bytes cover 0x80 to 0xFF: 0xE4 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x24 = 0xA4.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    char32_t cp = 0, least = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    // least is the smallest code point that needs this length: C1 81 decodes to 0x41, below 0x80,
    // and is refused.
    if ((c & 0xE0) == 0xC0) length = 2, cp = c & 0x1F, least = 0x80;
    else if ((c & 0xF0) == 0xE0) length = 3, cp = c & 0x0F, least = 0x800;
    else if ((c & 0xF8) == 0xF0) length = 4, cp = c & 0x07, least = 0x10000;
    else return false;
    if (i + length > s.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if (!isContinuation(b)) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not UTF-8.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::string TextToUtf8(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : Latin1ToUtf8(bytes);
}

std::string TypedTextBytes(std::string_view utf8) {
  if (!IsValidUtf8(utf8)) return std::string(utf8);
  std::string latin1;
  latin1.reserve(utf8.size());
  bool eightBit = false;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      latin1.push_back(static_cast<char>(c));
      continue;
    }
    // Valid UTF-8: U+0080..U+00FF are the two-byte forms led by C2 and C3.
    if (c != 0xC2 && c != 0xC3) return std::string(utf8);
    // C3 A4 becomes 3 << 6 | 0x24 = 0xE4. The validity test above guarantees the second byte that
    // ++i steps to.
    latin1.push_back(static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F)));
    eightBit = true;
  }
  if (eightBit && IsValidUtf8(latin1)) return std::string(utf8);
  return latin1;
}

std::string EditedTextBytes(std::string_view shownUtf8, std::string_view original) {
  // Comparing the shown form keeps an untouched remark byte for byte: a stored C3 A4 stays, where
  // TypedTextBytes would shrink it to E4.
  if (shownUtf8 == TextToUtf8(original)) return std::string(original);
  return TypedTextBytes(shownUtf8);
}

std::string LeadingChars(std::string_view bytes, std::size_t n) {
  if (!IsValidUtf8(bytes)) return std::string(bytes.substr(0, n));
  std::size_t end = 0, chars = 0;
  while (end < bytes.size() && chars < n) {
    ++end;
    while (end < bytes.size() && isContinuation(static_cast<unsigned char>(bytes[end]))) ++end;
    ++chars;
  }
  return std::string(bytes.substr(0, end));
}

void PopLastUtf8Char(std::string& utf8) {
  while (!utf8.empty() && isContinuation(static_cast<unsigned char>(utf8.back()))) utf8.pop_back();
  // What is left at the end is the character's lead or ASCII byte.
  if (!utf8.empty()) utf8.pop_back();
}

std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace delvaris
