#include "import/error_listing.h"

#include <gtest/gtest.h>

namespace delvaris {
namespace {

TEST(ErrorListing, NumbersTheLinesAndFindsTheOneHoldingThePosition) {
  // Fields "a1", "b22", "c333" (lengths 2, 3, 4): after two fields the position is 6,
  // which lies in line 2 ("b22,x" runs from 5 to its CR at 10).
  const std::string text = "a1\r\nb22,x\r\nc333\r\ntail";
  struct Case {
    int64_t count;
    int32_t line;
  };
  // After four fields the position (11) is line 2's LF, which no line holds.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{4, 0}, Case{50, 3}}) {
    const auto l = BuildErrorListing(text, c.count);
    EXPECT_EQ(l.errorLine, c.line) << c.count;
    // The text after the last line break is not listed.
    EXPECT_EQ(l.text, "001   a1\r\n002   b22,x\r\n003   c333\r\n");
  }
}

TEST(ErrorListing, PositionOnNoListedLineGivesZero) {
  // A count beyond the file's fields: the position reached (5) lies in the unlisted tail.
  const auto l = BuildErrorListing("ab\r\ncd", 5);
  EXPECT_EQ(l.text, "001   ab\r\n");
  EXPECT_EQ(l.errorLine, 0);
  EXPECT_EQ(BuildErrorListing("ab\r\ncd", 1).errorLine, 1);  // position 3: line 1's CR
  EXPECT_EQ(BuildErrorListing("no break at all", 1).errorLine, 0);
  EXPECT_EQ(BuildErrorListing("", 3).text, "");
}

TEST(ErrorListing, LfOnlyTextKeepsEveryCharacter) {
  const auto l = BuildErrorListing("one\ntwo\nthree\n", 0);
  EXPECT_EQ(l.text, "001   one\r\n002   two\r\n003   three\r\n");
}

TEST(ErrorListing, NumbersGrowPastThreeDigits) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "x\r\n";
  const auto l = BuildErrorListing(text, 0);
  EXPECT_NE(l.text.find("\r\n999   x\r\n1000   x\r\n"), std::string::npos);
}

TEST(ErrorListing, LongFilesAreCutRoundThePosition) {
  // 40 000 lines of one-field records: far past the 16-bit positions of old.
  std::string text;
  for (int i = 0; i < 40000; ++i) text += "1234567\r\n";
  // Line k runs from 9k - 8 to its CR at 9k - 1.
  const auto early = BuildErrorListing(text, 10);  // position 71: line 8's CR
  EXPECT_EQ(early.errorLine, 8);
  // Listed up to the first line break beyond 71 + 15 500, short enough to stay whole.
  EXPECT_EQ(early.text.rfind("001   1234567\r\n", 0), 0u);
  EXPECT_EQ(early.text.substr(early.text.size() - 16), "1731   1234567\r\n");

  const auto late = BuildErrorListing(text, 30000);  // position 210 001: line 23 334
  EXPECT_EQ(late.errorLine, 23334);
  EXPECT_EQ(late.text.rfind("....... \r\n", 0), 0u);
  EXPECT_EQ(late.text.substr(late.text.size() - 10), "\r\n....... ");
  EXPECT_EQ(late.text.size(), 30021u);
  // The cut window shows the error line, however much longer the numbered lines are.
  EXPECT_NE(late.text.find("\r\n23334   1234567\r\n"), std::string::npos);
}

TEST(ErrorListing, Label) {
  EXPECT_EQ(ErrorListingLabel("Bad thing", 12), "Bad thing\r\nError occured at line 12");
  EXPECT_EQ(ErrorListingLabel("Bad thing", 0), "Bad thing\r\nError occured at line 0");
}

}  // namespace
}  // namespace delvaris
