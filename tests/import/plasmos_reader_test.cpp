/*
 * Checks ReadPlasmosText on the two layouts it takes, a single wafer and a lot with several
 * wafers, and ReadPlasmos on fixture files. Texts are joined from kHead or lotHead() and lines
 * from data(), and read() runs them and keeps wafer, interface and outcome in a Result. The good
 * cases look at sites, file name and picker tiles. Failures are looked for in the interface's
 * listings, where the first line of the label holds the message.
 */
#include "import/plasmos_reader.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/scripted_import_ui.h"

namespace delvaris {
namespace {

using test::ScriptedImportUi;

const std::string kPath = "/data/pm.txt";

// A data line: the marker, x and y as written (the map shows them negated), the values;
// wide columns keep it beyond 50 characters.
std::string data(float x, float y, std::initializer_list<float> values) {
  // The marker and three cells of 18 make 1 + 54 = 55 characters, so even a line with one value is
  // past the limit of 50.
  char cell[32];
  std::string line = "0";
  for (float v : {x, y}) {
    std::snprintf(cell, sizeof cell, "%18.3f", static_cast<double>(v));
    line += cell;
  }
  for (float v : values) {
    std::snprintf(cell, sizeof cell, "%18.2f", static_cast<double>(v));
    line += cell;
  }
  return line + "\r\n";
}
const std::string kHead = "Title\r\nDate\r\nRecipe\r\nOperator\r\nLOT9\r\nOxide\r\n\r\n";
// The cells say slot by slot whether a wafer was measured: " 1 0 1" stands for slots 1 and 3. The
// number of sites applies to each wafer and is passed as text, so that a case can write a count
// the reader must refuse.
std::string lotHead(const std::string& cells, const std::string& n) {
  return "PLASMOS LOT MEASUREMENT #1#" + cells + "\r\nRecipe\r\nOperator\r\nDate\r\nLOT9\r\nOxide\r\n\r\n\r\nSites:\r\n" +
         n + "\r\n";
}

struct Result {
  bool ok = false;
  wafer w;
  ScriptedImportUi ui;
};
void read(Result& r, const std::string& text) {
  r.w.filename = "pm";
  r.ok = ReadPlasmosText(text, kPath, r.w, r.ui);
}

TEST(PlasmosReader, SingleWaferOneColumnNeedsNoPicker) {
  Result r;
  r.ui.flat = true;
  // The two extra lines fail for one reason each: the first is long enough but starts with "1",
  // the second starts with "0" but has only 7 characters.
  read(r, kHead + data(12.5f, -30.25f, {101.7f}) + data(0, 0, {99}) + "1" + std::string(60, ' ') + "5\r\n" +
              "0 1 2 3\r\n");
  ASSERT_TRUE(r.ok) << (r.ui.listings.empty() ? "" : r.ui.listings[0].label);
  ASSERT_EQ(r.w.siteCount(), 2);  // short lines and lines without the marker are no data
  EXPECT_EQ(r.w.siteX(1), -12.5f);
  EXPECT_EQ(r.w.siteY(1), 30.25f);
  EXPECT_EQ(r.w.siteValue(1), 101.7f);
  EXPECT_EQ(r.w.lot, "LOT9");
  EXPECT_EQ(r.w.special, "Oxide");
  EXPECT_EQ(r.w.meq, "Plasmos");
  EXPECT_EQ(r.w.filename, "pm_Col1");
  EXPECT_FLOAT_EQ(r.w.flat_ratio, 0.98f);
  EXPECT_EQ(r.w.test_diam, 194);
  EXPECT_TRUE(r.ui.pickerTitles.empty());
  ASSERT_EQ(r.ui.optionRequests.size(), 1u);
  EXPECT_EQ(r.ui.optionRequests[0].kind, ImportKind::Plasmos);
}

TEST(PlasmosReader, FiftyCharactersAreNoDataLine) {
  std::string fifty = "0" + std::string(49, ' ');
  // Five characters replace five, so the length stays 50. With the marker and numbers in place,
  // only the length keeps the line from being data.
  fifty.replace(10, 5, "1 2 3");
  ASSERT_EQ(fifty.size(), 50u);
  Result r;
  read(r, kHead + fifty + "\r\n");
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.ui.listings.size(), 1u);
  EXPECT_EQ(r.ui.listings[0].label.substr(0, r.ui.listings[0].label.find('\r')),
            "No number of sites specified in header information in file " + kPath);
}

TEST(PlasmosReader, ColumnTiles) {
  Result r;
  r.ui.picks = {3};
  read(r, kHead + data(1, 2, {10, 20, 30}) + data(3, 4, {11, 21, 31}));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.ui.pickerTitles[0], (std::vector<std::string>{" Col:1", " Col:2", " Col:3"}));
  EXPECT_EQ(r.w.siteValue(2), 31);
  EXPECT_EQ(r.w.filename, "pm_Col3");
}

TEST(PlasmosReader, LotTiles) {
  Result r;
  // Tiles run through the columns of one wafer before the next, so the fourth of 2 x 2 is slot 3,
  // column 2. With one site per wafer that is the second data line: x = 2 is shown as -2, and the
  // value is 40.
  r.ui.picks = {4};
  std::string text = lotHead(" 1 0 1", "1") + data(1, 1, {10, 20}) + data(2, 2, {30, 40});
  read(r, text);
  ASSERT_TRUE(r.ok) << (r.ui.listings.empty() ? "" : r.ui.listings[0].label);
  EXPECT_EQ(r.ui.pickerTitles[0], (std::vector<std::string>{"Lot:1 Col:1", "Lot:1 Col:2", "Lot:3 Col:1",
                                                            "Lot:3 Col:2"}));
  ASSERT_EQ(r.w.siteCount(), 1);
  EXPECT_EQ(r.w.siteX(1), -2);
  EXPECT_EQ(r.w.siteValue(1), 40);
  EXPECT_EQ(r.w.filename, "pm_Lot3_Col2");

  Result one;  // a lot of one wafer reads as a single wafer: every data line counts
  read(one, lotHead(" 0 1", "1") + data(1, 1, {10}) + data(2, 2, {30}));
  ASSERT_TRUE(one.ok);
  EXPECT_EQ(one.w.siteCount(), 2);
  EXPECT_EQ(one.w.filename, "pm_Col1");
}

struct FailCase {
  const char* name;
  std::string text;
  std::string message;
};

class PlasmosFailures : public ::testing::TestWithParam<FailCase> {};

TEST_P(PlasmosFailures, ReportByStage) {
  const auto& c = GetParam();
  Result r;
  read(r, c.text);
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.ui.listings.size(), 1u) << (r.ui.messages.shown.empty() ? "" : r.ui.messages.shown[0].text);
  // The label goes on after the message, so only the part before the first carriage return is
  // compared.
  EXPECT_EQ(r.ui.listings[0].label.substr(0, r.ui.listings[0].label.find('\r')), c.message);
}

const std::string kBadCount = "No valid number of sites specified in header information in file " + kPath;

// In two_words the line has x and y but no value. A lot of 50 or 40000 sites has a count that is
// refused, while 0 is reported as no count at all. In lot_more_lines_than_sites two wafers with
// one site each need two lines, and the third is too many. In short_line the second line has one
// value fewer than the first. With the test diameter of 194, y = 98 is beyond the radius of 97 but
// still on the wafer, and 120 is outside both.
INSTANTIATE_TEST_SUITE_P(
    Import, PlasmosFailures,
    ::testing::Values(
        FailCase{"no_data", kHead, "No number of sites specified in header information in file " + kPath},
        FailCase{"two_words", kHead + "0" + std::string(30, ' ') + "1" + std::string(30, ' ') + "2\r\n",
                 "File corrupt. Number of data columns not correct."},
        FailCase{"lot_of_fifty", lotHead(" 1 1", "50") + data(1, 1, {1}), kBadCount},
        FailCase{"lot_count_beyond_16_bits", lotHead(" 1 1", "40000") + data(1, 1, {1}), kBadCount},
        FailCase{"lot_of_zero", lotHead(" 1 1", "0") + data(1, 1, {1}),
                 "No number of sites specified in header information in file " + kPath},
        FailCase{"lot_more_lines_than_sites", lotHead(" 1 1", "1") + data(1, 1, {1}) + data(1, 1, {1}) +
                                                  data(1, 1, {1}),
                 "File corrupt. No valid x-position for site."},
        FailCase{"short_line", kHead + data(1, 2, {3, 4}) + data(1, 2, {3}) , "File corrupt. No valid value for site."},
        FailCase{"outside_test", kHead + data(0, 98, {1}), "Test diameter exceeded, x- y-position of site too high."},
        FailCase{"outside_both", kHead + data(0, 120, {1}),
                 "Wafer diameter and test diameter exceeded, x- y-position of site too high."}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes through the entry that takes a path, so opening and reading the file is covered too. The
// ASSERT on each call keeps the site checks from running on a map that was not read.
TEST(PlasmosReader, FixtureFiles) {
  const std::string dir = std::string(TEST_DATA_DIR) + "/plasmos/";
  Result single;
  single.ui.picks = {2};
  ASSERT_TRUE(ReadPlasmos(dir + "single_three_columns.txt", single.w, single.ui));
  EXPECT_EQ(single.w.siteCount(), 5);
  EXPECT_EQ(single.w.siteValue(1), 200);
  Result lot;
  lot.ui.picks = {4};
  ASSERT_TRUE(ReadPlasmos(dir + "lot_slots_1_and_3.txt", lot.w, lot.ui));
  EXPECT_EQ(lot.w.siteCount(), 9);
  EXPECT_EQ(lot.w.siteValue(1), 600);
}

}  // namespace
}  // namespace delvaris
