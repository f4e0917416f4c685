#include "model/text_encoding.h"

#include <gtest/gtest.h>

namespace delvaris {
namespace {

// Remarks keep their bytes: valid UTF-8 shows as such, anything else as Latin-1.
TEST(TextEncoding, ShownAsUtf8OrLatin1) {
  struct Case {
    std::string bytes;
    std::string shown;
    std::string first3;
  };
  const Case cases[] = {
      {"plain", "plain", "pla"},
      {"M\xC3\xBCller", "M\xC3\xBCller", "M\xC3\xBCl"},          // UTF-8 ü: three characters, four bytes
      {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},            // Latin-1 é
      {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},     // the euro sign is one character
      {"\xC0\xAF", "\xC3\x80\xC2\xAF", "\xC0\xAF"},               // an overlong form is no UTF-8
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80", "\xED\xA0\x80"},  // nor is a surrogate
      {"ab\xC3", "ab\xC3\x83", "ab\xC3"},                         // a cut sequence
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToUtf8(c.bytes), c.shown) << c.bytes;
    EXPECT_EQ(LeadingChars(c.bytes, 3), c.first3) << c.bytes;
  }
  std::string euro = "1\xE2\x82\xAC";
  PopLastUtf8Char(euro);
  EXPECT_EQ(euro, "1");
}

// A typed remark is stored as Latin-1 when it fits, so that one file does not mix the
// two; it reads back as the text that was typed either way.
TEST(TextEncoding, TypedRemarksTakeLatin1WhenTheyFit) {
  struct Case {
    std::string typed;  // UTF-8, as the box holds it
    std::string stored;
  };
  const Case cases[] = {
      {"LOT-\xC3\xA4" "1 \xC3\xBC", "LOT-\xE4" "1 \xFC"},
      {"\xC3\xBF\xC2\x80", "\xFF\x80"},                      // both ends of the 8-bit range
      {"plain", "plain"},
      {"\xCE\xA9/sq", "\xCE\xA9/sq"},                         // Omega does not fit: UTF-8
      {"\xC3\xA4 \xE2\x82\xAC", "\xC3\xA4 \xE2\x82\xAC"},  // one wide character keeps it all UTF-8
      {"\xC3\x83\xC2\xA4", "\xC3\x83\xC2\xA4"},              // typed "Ã¤": as Latin-1 it would read as "ä"
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypedTextBytes(c.typed), c.stored) << c.typed;
    EXPECT_EQ(TextToUtf8(TypedTextBytes(c.typed)), c.typed) << c.typed;
  }
  // A remark left as it was shown keeps its bytes, whichever encoding they are in.
  EXPECT_EQ(EditedTextBytes("M\xC3\xBCller", "M\xC3\xBCller"), "M\xC3\xBCller");
  EXPECT_EQ(EditedTextBytes("\xC3\xA9t\xC3\xA9", "\xE9t\xE9"), "\xE9t\xE9");
  EXPECT_EQ(EditedTextBytes("M\xC3\xBCller 2", "M\xC3\xBCller"), "M\xFCller 2");
}

}  // namespace
}  // namespace delvaris
