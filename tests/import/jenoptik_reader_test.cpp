/*
 * Builds small Jenoptik texts by hand, feeds them to ReadJenoptikText and checks the resulting map
 * fields, the requests made to the scripted user interface and the error texts. A text is put
 * together from header() and a column block; read() then presets a few wafer fields and keeps
 * wafer, interface and outcome together in one Result. The good cases compare these field by
 * field, while the failure table runs through one parameterised test that compares the message.
 */
#include "import/jenoptik_reader.h"

#include <gtest/gtest.h>

#include "support/reader_expect.h"
#include "support/scripted_import_ui.h"

namespace delvaris {
namespace {

using test::ScriptedImportUi;

const std::string kPath = "/data/j.txt";
const std::string kSignature = "JENOPTIK - Thermal Wave Inspection System";

// The number in front of "mm-Delvaris" is the wafer diameter, so the default comment gives 150.
// The failure cases pass another comment to leave the diameter out, spoil it or make it too large.
std::string header(const std::string& comment = "150mm-Delvaris") {
  return kSignature + " 2.0\r\nOperator:\r\nSample: S1\r\nRecipe Comment: " + comment +
         "\r\nImplant check\r\n\r\nData File Comment: note\r\nData File: W9\r\nMapping    Frequ.: 1\r\n";
}
const std::string kOneColumn = "# |    X-Pos. |    Y-Pos. |     Signal |\r\n  |  [mm]  |  [mm]  |  [a.u.]\r\n";
const std::string kTwoColumns =
    "# |    X-Pos. |    Y-Pos. |     Signal |     Phase |\r\n  |  [mm]  |  [mm]  |  [a.u.] |  [deg]\r\n";

using Result = test::ReaderRun;
// The fields are set before the call because the reader builds on them: everything from the dot in
// "j.v2" gives way to the column name, as in "jSignal".
void read(Result& r, const std::string& text) {
  r.w.filename = "j.v2";
  r.w.operator_ = "before";
  r.ok = ReadJenoptikText(text, kPath, r.w, r.ui);
}

TEST(JenoptikReader, CornerPositionsAndOneColumn) {
  Result r;
  read(r, header() + kOneColumn + "  7|  75.000|  75.000|  123.4\r\n  8|  85.000|  75.000|  124.4");
  ASSERT_TRUE(r.ok) << r.message();
  ASSERT_EQ(r.ui.optionRequests.size(), 1u);
  EXPECT_EQ(r.ui.optionRequests[0].kind, ImportKind::Jenoptik);
  EXPECT_EQ(r.ui.optionRequests[0].fixedWafDiam, 150);
  ASSERT_EQ(r.w.siteCount(), 2);  // the last line of the file is a site too
  // File positions count from a corner, so half the diameter comes off: 75 - 75 = 0 here and 85 -
  // 75 = 10 for the second site.
  EXPECT_EQ(r.w.siteX(1), 0);
  EXPECT_EQ(r.w.siteY(1), 0);
  EXPECT_EQ(r.w.siteValue(1), 123.4f);
  EXPECT_EQ(r.w.siteX(2), 10);
  EXPECT_TRUE(r.ui.pickerTitles.empty());
  EXPECT_EQ(r.w.equip, "150mm-Delvaris, Implant check");
  EXPECT_EQ(r.w.operator_, "before");  // "Operator:" without a value
  EXPECT_EQ(r.w.lot, "S1");
  EXPECT_EQ(r.w.wafer_, "W9");
  EXPECT_EQ(r.w.special, "note");
  EXPECT_EQ(r.w.test_diam, 150);
  EXPECT_EQ(r.w.WafDiam, 150);
  EXPECT_EQ(r.w.WaferOrigRad, 75);
  EXPECT_EQ(r.w.Meas_unit, "Signal");
  EXPECT_EQ(r.w.filename, "jSignal");
  EXPECT_EQ(r.w.meq, "Jenoptik TWIN");
}

TEST(JenoptikReader, TwoColumnsPicker) {
  Result r;
  // Picks count from 1, so 2 takes Phase and its value 30.
  r.ui.picks = {2};
  read(r, header() + kTwoColumns + "  1|  75.0|  75.0|  1.5|  30\r\n");
  ASSERT_TRUE(r.ok) << r.message();
  EXPECT_EQ(r.ui.pickerTitles[0], (std::vector<std::string>{"Signal", "Phase"}));
  EXPECT_EQ(r.w.siteValue(1), 30);
  EXPECT_EQ(r.w.Meas_unit, "Phase");
  EXPECT_EQ(r.w.filename, "jPhase");
}

using test::FailCase;

class JenoptikFailures : public ::testing::TestWithParam<FailCase> {};

TEST_P(JenoptikFailures, Report) {
  const auto& c = GetParam();
  Result r;
  read(r, c.text);
  test::ExpectFailure(r, c.message);
}

const std::string kEof = "Unexpected End-of-File, no valid header information in file " + kPath;

// In the_corner, 0, 0 becomes -75, -75, about 106 mm from the centre of a wafer with radius 75. In
// diameter_1000 the site sits at the centre, 500 - 500 = 0, so the diameter alone causes the
// refusal. The param names become test names and must be unique, with letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(
    Import, JenoptikFailures,
    ::testing::Values(
        FailCase{"lower_case_signature", "Jenoptik - Thermal Wave Inspection System\r\n", "No valid Jenoptik TWIN file format."},
        FailCase{"header_ends", kSignature + "\r\nOperator: A\r\n", kEof},
        FailCase{"no_diameter", header("no size") + kOneColumn + "  1|75|75|1\r\n",
                 "No Wafer diameter specified in file header."},
        FailCase{"unreadable_diameter", header("large mm-Delvaris") + kOneColumn + "  1|75|75|1\r\n", kEof},
        FailCase{"no_data_line", header() + kOneColumn, kEof},
        FailCase{"no_x_no_y", header() + "# |  A  |  B  |  C |\r\n | | |\r\n  1|75|75|1\r\n",
                 "File corrupt. No x- and y-position for site."},
        FailCase{"no_x", header() + "# |  A  |    Y-Pos. |  C |\r\n | | |\r\n  1|75|75|1\r\n",
                 "File corrupt. No x-position for site."},
        FailCase{"no_y", header() + "# |    X-Pos. |  B  |  C |\r\n | | |\r\n  1|75|75|1\r\n",
                 "File corrupt. No y-position for site."},
        FailCase{"two_bars", header() + "# |    X-Pos. |    Y-Pos. |\r\n | |\r\n  1|75|75\r\n",
                 "File corrupt. No columns with values."},
        FailCase{"the_corner", header() + kOneColumn + "  1|   0.0|   0.0| 5\r\n",
                 "Wafer diameter exceeded, X- Y- Position of Sites too high."},
        FailCase{"diameter_1000", header("1000mm-Delvaris") + kOneColumn + "  1|500|500|1\r\n",
                 "Wafer diameter not valid (1000 mm) in file " + kPath}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace delvaris
