#include "import/error_listing.h"

#include <gtest/gtest.h>

#include <functional>

#include "import/fourd_opus_reader.h"
#include "import/prometrix_reader.h"
#include "import/rs100_reader.h"
#include "support/scripted_import_ui.h"

namespace delvaris {
namespace {

TEST(ErrorListing, NumbersTheLinesAndFindsTheOneHoldingThePosition) {
  // After a count of fields the position is the start of the next field, the one being
  // read: "a1" ends line 1, so one field read points into line 2.
  const std::string text = "a1\r\nb22,x\r\nc333\r\ntail";
  struct Case {
    int64_t count;
    int32_t line;
  };
  // Past the last line break the position lies in the unlisted tail.
  for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 2}, Case{3, 3}, Case{4, 0}, Case{50, 0}}) {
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
  EXPECT_EQ(BuildErrorListing("ab,cd\r\nef", 1).errorLine, 1);  // "cd" starts in line 1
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
  const auto early = BuildErrorListing(text, 10);  // position 91: the start of line 11
  EXPECT_EQ(early.errorLine, 11);
  // Listed up to the first line break beyond 91 + 15 500, short enough to stay whole.
  EXPECT_EQ(early.text.rfind("001   1234567\r\n", 0), 0u);
  EXPECT_EQ(early.text.substr(early.text.size() - 16), "1733   1234567\r\n");

  const auto late = BuildErrorListing(text, 30000);  // position 270 001: line 30 001
  EXPECT_EQ(late.errorLine, 30001);
  EXPECT_EQ(late.text.rfind("....... \r\n", 0), 0u);
  EXPECT_EQ(late.text.substr(late.text.size() - 10), "\r\n....... ");
  EXPECT_EQ(late.text.size(), 30021u);
  // The cut window shows the error line, however much longer the numbered lines are.
  EXPECT_NE(late.text.find("\r\n30001   1234567\r\n"), std::string::npos);
}

// Readers of several fields a line: the listing marks the line the fault stands in.
TEST(ErrorListing, ReadersMarkTheFailingLine) {
  using Read = std::function<bool(wafer&, test::ScriptedImportUi&)>;
  const std::string dir = TEST_DATA_DIR;
  struct Case {
    const char* name;
    Read read;
    int32_t line;
  };
  const Case cases[] = {
      // the second site, on line 10, lies outside the test circle
      {"rs100 site check", [&](wafer& w, auto& ui) { return ReadKla(dir + "/rs100/site_outside_test_circle.csv", w, ui); },
       10},
      // the site count 50 on line 3 is no pattern size
      {"prometrix site count",
       [&](wafer& w, auto& ui) { return ReadPrometrix(dir + "/prometrix/unsupported_50.txt", w, 190, 200, ui); }, 3},
      // a site count read whole but beyond 16 bits counts its field once
      {"4d site count",
       [](wafer& w, auto& ui) { return ReadFourDimensionsText("W1\r\nR\r\nx\r\ny\r\n40000\r\n1\r\n", "f", w, 190, 200, ui); },
       5},
  };
  for (const Case& c : cases) {
    wafer w;
    test::ScriptedImportUi ui;
    EXPECT_FALSE(c.read(w, ui)) << c.name;
    ASSERT_EQ(ui.listings.size(), 1u) << c.name;
    EXPECT_EQ(ui.listings[0].listing.errorLine, c.line) << c.name;
  }
}

TEST(ErrorListing, Label) {
  EXPECT_EQ(ErrorListingLabel("Bad thing", 12), "Bad thing\r\nError occured at line 12");
  EXPECT_EQ(ErrorListingLabel("Bad thing", 0), "Bad thing\r\nError occured at line 0");
}

}  // namespace
}  // namespace delvaris
