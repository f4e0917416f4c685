#include "edit/site_paste.h"

#include <gtest/gtest.h>

#include "edit/site_editor.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

using Lines = std::vector<std::vector<std::string>>;

TEST(PreparePasteText, HeaderTrailingLineEndsAndCells) {
  const NumberLocale point = NumberLocale::point();
  struct Case {
    const char* text;
    Lines lines;
  };
  const Case cases[] = {
      {"1\t2\t3\r\n\r\n", {{"1", "2", "3"}}},
      {"X\tY\tValue\r\n1\t2\t3\r\n4\t5\t6\r\n", {{"1", "2", "3"}, {"4", "5", "6"}}},
      {"1\t2\r\n4\t5", {{"1", "2"}, {"4", "5"}}},
      {"x\r\n7\r\n", {{"7"}}},                     // no tab: the first CR decides
      {"\t2\r\n3\t4", {{"3", "4"}}},               // an empty first cell is no number
      {"1\t\t3", {{"1", "", "3"}}},
      {"header", {{"header"}}},                    // nothing to split off
  };
  for (const Case& c : cases) EXPECT_EQ(PreparePasteText(c.text, point), c.lines) << c.text;
  EXPECT_EQ(PreparePasteText("1,5\t2\r\n", NumberLocale::comma()), (Lines{{"1,5", "2"}}));
  EXPECT_EQ(PreparePasteText("1.5\t2\r\n3\t4", NumberLocale::comma()), (Lines{{"3", "4"}}));
}

class SitePasteTest : public ::testing::Test {
 protected:
  SitePasteTest() {
    wafer w;
    w.WafDiam = 200.0f;
    w.test_diam = 100.0f;
    w.flat_ratio = 1.0f;
    w.SetNop(5);
    for (int i = 1; i <= 5; ++i) w.SetGridValue(static_cast<float>(i), 0.0f, static_cast<float>(i * 10));
    w.MaxMin();
    editor.SetActWaferInfo(w);
  }
  test::ScriptedPrompter prompter;
  SiteEditor editor{prompter, NumberLocale::point(), WaferDefaults{}};
};

TEST_F(SitePasteTest, BlockClipsTheTextAndEmptyCellsKeepTheirContent) {
  // Three numbers into a one-cell selection: only the first is written.
  EXPECT_EQ(editor.paste("7\t8\t9", {0, 0, kColumnX, kColumnX}), "");
  EXPECT_EQ(editor.rows()[0].x, 7.0f);
  EXPECT_EQ(editor.rows()[0].y, 0.0f);
  EXPECT_EQ(editor.rows()[0].value, 10.0f);

  // A header line, two rows of which the second has an empty X cell.
  EXPECT_EQ(editor.paste("X\tY\tV\r\n1\t2\t3\r\n\t4\t5\r\n", {1, 4, kColumnX, kColumnValue}), "");
  EXPECT_EQ(editor.rows()[1].x, 1.0f);
  EXPECT_EQ(editor.rows()[1].y, 2.0f);
  EXPECT_EQ(editor.rows()[1].value, 3.0f);
  EXPECT_EQ(editor.rows()[2].x, 3.0f);  // kept
  EXPECT_EQ(editor.rows()[2].y, 4.0f);
  EXPECT_EQ(editor.rows()[3].value, 40.0f);  // below the pasted lines: untouched
  EXPECT_TRUE(prompter.shown.empty());
}

// One selected cell takes a column of lines downwards, up to the table's end; the cells
// of a line beyond the first need a wider selection.
TEST_F(SitePasteTest, OneSelectedCellFillsDownwards) {
  const PasteBlock one{1, 1, kColumnValue, kColumnValue};
  EXPECT_EQ(editor.pasteBlock("7\r\n8\r\n9\r\n", one).bottom, 3u);
  EXPECT_EQ(editor.paste("7\r\n8\r\n9\r\n", one), "");
  const float values[] = {10, 7, 8, 9, 50};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(editor.rows()[i].value, values[i]) << i;

  EXPECT_EQ(editor.paste("1\t2\r\n3\t4\r\n5\r\n6", {3, 3, kColumnX, kColumnX}), "");
  EXPECT_EQ(editor.rows()[3].x, 1.0f);
  EXPECT_EQ(editor.rows()[4].x, 3.0f);  // the last row: 5 and 6 fall off the table
  EXPECT_EQ(editor.rows()[3].y, 0.0f);
  EXPECT_EQ(editor.rows()[2].x, 3.0f);

  // A selected block keeps its size: the lines below it are not written.
  EXPECT_EQ(editor.pasteBlock("1\r\n2\r\n3", {0, 1, kColumnX, kColumnY}).bottom, 1u);
}

// A number beyond a Single's range is no number for a site: it would be stored endless.
TEST_F(SitePasteTest, NumbersNoSingleHoldsAreNotNumeric) {
  EXPECT_EQ(editor.paste("1e39\t1\t-1e39\r\n2\t-4e38\t3.5e38", {0, 1, kColumnX, kColumnValue}),
            "\rX coordinate not numeric in row 1\rValue not numeric in row 1"
            "\rY coordinate not numeric in row 2\rValue to high in row 2");
  for (std::size_t i : {0u, 1u}) EXPECT_EQ(editor.rows()[i].value, 0.0f) << i;
  EXPECT_EQ(editor.rows()[0].x, 0.0f);
  EXPECT_EQ(editor.rows()[0].y, 1.0f);
  EXPECT_EQ(editor.rows()[1].x, 2.0f);
  EXPECT_EQ(editor.rows()[1].y, 0.0f);
}

TEST_F(SitePasteTest, RowChecksStoreZeroAndReportPositions) {
  ASSERT_TRUE(editor.deletePoint(1));  // row position 2 stays counted
  const std::string text =
      "1\t1\t10000000\r\n"        // row 1: 1e7 itself is accepted
      "9\t9\t9\r\n"                // row 2: deleted, left alone
      "a\tb\t10000001\r\n"         // row 3: x and y not numeric, value too high
      "60\t0\tz\r\n";              // row 4: outside the test circle, value not numeric
  const std::string expected =
      "\rX coordinate not numeric in row 3"
      "\rY coordinate not numeric in row 3\rValue to high in row 3"
      "\rTest diameter exceeded in row 4\rValue not numeric in row 4";
  EXPECT_EQ(editor.paste(text, {0, 4, kColumnX, kColumnValue}), expected);
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_EQ(prompter.shown.back().text, expected);
  EXPECT_EQ(prompter.shown.back().title, "Input Error");
  const auto& r = editor.rows();
  EXPECT_EQ(r[0].x, 1.0f);
  EXPECT_EQ(r[0].y, 1.0f);
  EXPECT_EQ(r[0].value, 1e7f);
  EXPECT_EQ(r[1].x, 2.0f);  // the deleted row keeps its site
  EXPECT_EQ(r[2].x, 0.0f);
  EXPECT_EQ(r[2].y, 0.0f);
  EXPECT_EQ(r[2].value, 0.0f);
  EXPECT_EQ(r[3].x, 0.0f);
  EXPECT_EQ(r[3].value, 0.0f);
  EXPECT_EQ(r[4].value, 50.0f);
}

}  // namespace
}  // namespace delvaris
