/*
 * Feeds the reader texts in which each line carries its values first and their names in angle
 * brackets at the end. The read helper presets the wafer, runs the reader with a scripted UI and
 * leaves both in the result for the checks. The tests cover the header names, the rounding of the
 * site count, the wafer size and the choice of a value column; the table at the end ties each kind
 * of broken text to its message.
 */
#include "import/resmap_reader.h"

#include <gtest/gtest.h>

#include "support/reader_expect.h"
#include "support/scripted_import_ui.h"

namespace delvaris {
namespace {

using test::ScriptedImportUi;

const std::string kPath = "/data/r.txt";

using Result = test::ReaderRun;
void read(Result& r, const std::string& text) {
  r.w.filename = "r";
  r.w.Meas_unit = "Ohm/sq";
  r.ok = ReadCdeResMapText(text, kPath, r.w, r.ui);
}

TEST(ResMapReader, HeaderByNamesAndOneColumn) {
  // The names may be separated by commas or by blanks, and two blanks in a row must not count as
  // an empty name.
  for (const char* list : {"<Operator,Proj,Rcpe>", "<Operator Proj  Rcpe>"}) {
    Result r;
    read(r, std::string("Smith P12 R7 ") + list + "\r\n1 <#ActPrbPts>\r\n0 0 12.5 <X,Y,Rs>\r\n");
    ASSERT_TRUE(r.ok) << r.message();
    EXPECT_EQ(r.w.operator_, "Smith");
    // Proj and Rcpe are both added to this field with a blank in front, hence the leading one.
    EXPECT_EQ(r.w.special, " P12 R7");
    ASSERT_EQ(r.w.siteCount(), 1);
    EXPECT_EQ(r.w.siteValue(1), 12.5f);
    EXPECT_EQ(r.w.filename, "rRs");
    EXPECT_EQ(r.w.meq, "CDE ResMap");
    EXPECT_EQ(r.w.Meas_unit, "Ohm/sq");
    EXPECT_TRUE(r.ui.pickerTitles.empty());
    EXPECT_EQ(r.w.test_diam, 194);  // no wafer size: the options' diameters
    // 0 means that the header set no wafer size, while the test below expects the 150 it gives.
    EXPECT_EQ(r.ui.optionRequests[0].fixedWafDiam, 0);
  }
}

TEST(ResMapReader, SiteCountRoundsHalfToEven) {
  for (const auto& [word, sites] : {std::pair{"49.5", 50}, std::pair{"48.5", 48}, std::pair{"49", 49}}) {
    std::string text = "op <operator>\r\n" + std::string(word) + " <#actprbpts>\r\n0 0 1 <x,y,v>\r\n";
    // Starts at 1 because the first site already stands on the line with the names. The rows must
    // match the rounded count, 50 for 49.5 and 48 for 48.5.
    for (int i = 1; i < sites; ++i) text += "0 0 1\r\n";
    Result r;
    read(r, text);
    ASSERT_TRUE(r.ok) << word << ": " << r.message();
    EXPECT_EQ(r.w.siteCount(), sites) << word;
  }
}

TEST(ResMapReader, WaferSizeFixesTheDialogAndColumnsArePicked) {
  Result r;
  r.ui.picks = {2};
  read(r, "L1 W2 150 <LotID,WfrID,WaferSize>\r\n2 <#ActPrbPts>\r\n1 2 0.5 3 <Rs,X,Y,Tc>\r\n9 1 2 4\r\n");
  ASSERT_TRUE(r.ok) << r.message();
  EXPECT_EQ(r.ui.optionRequests[0].fixedWafDiam, 150);
  EXPECT_EQ(r.w.WafDiam, 150);
  EXPECT_EQ(r.w.test_diam, 150);
  EXPECT_EQ(r.w.WaferOrigRad, 75);
  EXPECT_EQ(r.w.lot, "L1");
  EXPECT_EQ(r.w.wafer_, "W2");
  // X and Y are found by name wherever they stand, and just the other columns are offered. Pick 2
  // is therefore Tc, the fourth word of the line.
  EXPECT_EQ(r.ui.pickerTitles[0], (std::vector<std::string>{"Rs", "Tc"}));
  EXPECT_EQ(r.w.siteX(1), 2);
  EXPECT_EQ(r.w.siteY(1), 0.5f);
  EXPECT_EQ(r.w.siteValue(2), 4);
  EXPECT_EQ(r.w.filename, "rTc");
}

using test::FailCase;

class ResMapFailures : public ::testing::TestWithParam<FailCase> {};

TEST_P(ResMapFailures, Report) {
  const auto& c = GetParam();
  Result r;
  read(r, c.text);
  test::ExpectFailure(r, c.message);
}

const std::string kHeaderFault = "Could not read header information in file " + kPath;

// Without any name list the file counts as not openable; once names are found, faults get messages
// of their own. X must come before Y, a line needs at least as many words as names, and at least
// one column besides X and Y has to be there.
INSTANTIATE_TEST_SUITE_P(
    Import, ResMapFailures,
    ::testing::Values(
        FailCase{"no_names_at_all", "a b c\r\n1 2 3\r\n", "Could not open " + kPath},
        FailCase{"y_before_x", "2 <#ActPrbPts>\r\n0 0 1 <Y,X,Rs>\r\n1 1 2\r\n", kHeaderFault},
        FailCase{"no_site_count", "Smith <Operator>\r\n0 0 1 <X,Y,Rs>\r\n",
                 "No valid number of sites specified in header information in file " + kPath},
        FailCase{"zero_sites", "0 <#ActPrbPts>\r\n0 0 1 <X,Y,Rs>\r\n",
                 "No valid number of sites specified in header information in file " + kPath},
        FailCase{"count_beyond_16_bits", "40000 <#ActPrbPts>\r\n0 0 1 <X,Y,Rs>\r\n", kHeaderFault},
        FailCase{"count_not_a_number", "many <#ActPrbPts>\r\n0 0 1 <X,Y,Rs>\r\n", kHeaderFault},
        FailCase{"two_names", "1 <#ActPrbPts>\r\n0 0 <X,Y>\r\n", "No data record found."},
        FailCase{"fewer_words_than_names", "Smith <Proj,Operator>\r\n", kHeaderFault},
        FailCase{"data_ends_early", "3 <#ActPrbPts>\r\n0 0 1 <X,Y,Rs>\r\n1 1 1\r\n", kHeaderFault},
        FailCase{"wafer_size_too_large", "1000 <WaferSize>\r\n1 <#ActPrbPts>\r\n0 0 1 <X,Y,Rs>\r\n",
                 "Wafer diameter not valid (1000 mm) in file " + kPath},
        FailCase{"wafer_size_zero", "0 <WaferSize>\r\n1 <#ActPrbPts>\r\n0 0 1 <X,Y,Rs>\r\n",
                 "Wafer diameter not valid (0 mm) in file " + kPath}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace delvaris
