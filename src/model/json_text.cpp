/*
 * Turns Latin-1 texts and Singles into JSON tokens; texts are converted to UTF-8 first and escaped
 * byte by byte after that.
 */
#include "model/json_text.h"

#include <cmath>
#include <cstdio>

#include "model/decimal_text.h"
#include "model/text_encoding.h"

namespace delvaris {

std::string jsonString(std::string_view latin1) {
  std::string out = "\"";
  for (char ch : TextToUtf8(latin1)) {
    // Unsigned, because bytes from 0x80 up could otherwise be negative and be escaped as control
    // characters.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(ch);
    } else if (c < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    } else {
      out.push_back(ch);
    }
  }
  return out + "\"";
}

std::string jsonNumber(float v) { return std::isfinite(v) ? RoundTripText(v) : "null"; }

}  // namespace delvaris
