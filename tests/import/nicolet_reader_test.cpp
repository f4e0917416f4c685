/*
 * Runs ReadNicoletText on texts made of a fixed head, an optional line of column names and data
 * lines from row(). read() presets the file name and the unit, calls the reader and leaves wafer,
 * interface and outcome in a Result. The tests then check the conversion from radius and angle to
 * x and y, the choice of a column, the lines that are left out and the error messages.
 */
#include "import/nicolet_reader.h"

#include <gtest/gtest.h>

#include "support/reader_expect.h"
#include "support/scripted_import_ui.h"

namespace delvaris {
namespace {

using test::ScriptedImportUi;

const std::string kPath = "/data/n.txt";
const std::string kHead = "Report\r\nOperator: Anna\r\nApplication: Epi\r\nMethod: M3\r\nLot Title: L7\r\nWafer Title: \r\n";

// A data line: key "01", the values, radius and angle, each followed by a tab.
std::string row(std::initializer_list<std::string> cells) {
  // One value makes four tabs in the line, two values make five. The three_tabs case below writes
  // its line by hand to fall short of that.
  std::string line = "01";
  for (const auto& c : cells) line += "\t" + c;
  return line + "\t\r\n";
}

using Result = test::ReaderRun;
// The unit is preset so that a test can tell a unit taken from the names line from one that was
// left alone.
void read(Result& r, const std::string& text) {
  r.w.filename = "n";
  r.w.Meas_unit = "Ohm";
  r.ok = ReadNicoletText(text, kPath, r.w, r.ui);
}

TEST(NicoletReader, OneColumnPolarPositions) {
  Result r;
  read(r, kHead + "Thk \tradius\tangle\r\n" + row({"1.5", "50", "90"}) + row({"2.5", "50", "0"}) +
              row({"3.5", "50", "180"}) + "Mean\t2.5\r\n" + row({"4.5", "0", "0"}));
  ASSERT_TRUE(r.ok) << r.message();
  ASSERT_EQ(r.w.siteCount(), 4);  // the last line counts too
  // Angle 0 points down the y axis: x is radius * sin(angle) and y is -radius * cos(angle). Radius
  // 50 thus gives 50, 0 at 90 degrees, 0, -50 at 0 and 0, 50 at 180.
  EXPECT_EQ(r.w.siteX(1), 50);
  EXPECT_NEAR(r.w.siteY(1), 0, 1e-5);
  EXPECT_EQ(r.w.siteX(2), 0);
  EXPECT_EQ(r.w.siteY(2), -50);
  EXPECT_NEAR(r.w.siteX(3), -4.37e-6, 1e-7);  // the single-precision pi leaves a trace
  EXPECT_EQ(r.w.siteY(3), 50);
  EXPECT_EQ(r.w.siteValue(4), 4.5f);
  EXPECT_TRUE(r.ui.pickerTitles.empty());
  EXPECT_EQ(r.w.Meas_unit, "Thk");
  EXPECT_EQ(r.w.filename, "n_Thk");
  EXPECT_EQ(r.w.operator_, "Anna");
  EXPECT_EQ(r.w.equip, "Epi");
  EXPECT_EQ(r.w.special, "M3");
  EXPECT_EQ(r.w.lot, "L7");
  EXPECT_EQ(r.w.wafer_, "");  // an empty value leaves the field
  EXPECT_EQ(r.w.meq, "Nicolet");
  EXPECT_EQ(r.ui.optionRequests.size(), 1u);
}

TEST(NicoletReader, ColumnPickerAndDroppedLines) {
  Result r;
  r.ui.picks = {2};
  read(r, kHead + "Thickness \tGOF \tradius\tangle\r\n" + row({"1", "0.9", "10", "0"}) +
              row({"2", "n/a", "20", "0"}) + row({"3", "0.8", "30", "0"}));
  ASSERT_TRUE(r.ok) << r.message();
  EXPECT_EQ(r.ui.pickerTitles[0], (std::vector<std::string>{"Thickness", "GOF"}));
  // The second line goes because of "n/a", so site 2 is the third line, with radius 30 and value
  // 0.8.
  ASSERT_EQ(r.w.siteCount(), 2);  // the line with a text value is left out
  EXPECT_EQ(r.w.siteY(2), -30);
  EXPECT_EQ(r.w.siteValue(2), 0.8f);
  EXPECT_EQ(r.w.Meas_unit, "GOF");
  EXPECT_EQ(r.w.filename, "n_GOF");
}

TEST(NicoletReader, WithoutNamesLineColumnsAreNumbered) {
  Result r;
  r.ui.picks = {2};
  read(r, kHead + row({"1", "2", "10", "0"}));
  ASSERT_TRUE(r.ok) << r.message();
  EXPECT_EQ(r.ui.pickerTitles[0], (std::vector<std::string>{"Colomn No. 1", "Colomn No. 2"}));
  EXPECT_EQ(r.w.Meas_unit, "Ohm");  // kept
  EXPECT_EQ(r.w.filename, "n_2");
}

using test::FailCase;

class NicoletFailures : public ::testing::TestWithParam<FailCase> {};

TEST_P(NicoletFailures, Report) {
  const auto& c = GetParam();
  Result r;
  // These diameters give radii of 97 and 100. Radius 98 therefore breaks the test diameter alone
  // and 101 breaks both, which have different messages.
  r.ui.testDiam = 194;
  r.ui.wafDiam = 200;
  read(r, c.text);
  test::ExpectFailure(r, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Import, NicoletFailures,
    ::testing::Values(
        FailCase{"no_table", kHead + "x\ty\r\n", "Unexpected End-of-File" + kPath},
        FailCase{"empty", "", "Unexpected End-of-File" + kPath},
        FailCase{"three_tabs", kHead + "01\t1\t2\t3\r\n", "File corrupt. Wrong number of columns."},
        FailCase{"radius_97_4_passes_98_fails", kHead + row({"1", "97.4", "0"}) + row({"1", "98", "0"}),
                 "Test diameter exceeded, x- y-position of site too high."},
        FailCase{"radius_101", kHead + row({"1", "101", "0"}),
                 "Wafer diameter and test diameter exceeded, x- y-position of site too high."},
        FailCase{"every_line_dropped", kHead + row({"1", "r", "0"}) + row({"2", "10", "x"}),
                 "Unexpected End-of-File. Number of sites read 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace delvaris
