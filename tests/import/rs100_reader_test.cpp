/*
 * Runs the reader on comma-separated reports: header pairs of key and value, a line of column
 * names, then one line per site. A scripted UI supplies diameters, flat and column pick and
 * records each dialog, and sitesOf turns the wafer into a list that can be compared as a whole.
 * One table checks where valid records end up, another which message and line a fault gives.
 * Separate tests cover the position margin, leaving the picker, and files on disk.
 */
#include "import/rs100_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/scripted_import_ui.h"

namespace delvaris {
namespace {

using test::ScriptedImportUi;

// The defaulted comparison lets whole lists of sites be checked with one EXPECT_EQ. It compares
// floats exactly, so it suits positions taken straight from the text and not computed ones.
struct Site {
  float x, y, value;
  bool operator==(const Site&) const = default;
};

// The wafer numbers its sites from 1, the returned list from 0.
std::vector<Site> sitesOf(const wafer& w) {
  std::vector<Site> s;
  for (int k = 1; k <= w.siteCount(); ++k) s.push_back({w.siteX(k), w.siteY(k), w.siteValue(k)});
  return s;
}

const std::string kPath = "/data/run.csv";

// Each line gets its line end here, including the last record, so a case that needs an unfinished
// last line has to write out its own text.
std::string fileWith(const std::string& count, const std::string& columns, const std::vector<std::string>& records) {
  std::string text = "Report\r\nOperator:,Anna\r\n";
  if (!count.empty()) text += "Good Data Points:," + count + "\r\n";
  text += columns + "\r\n";
  for (const auto& r : records) text += r + "\r\n";
  return text;
}

struct ReadResult {
  bool ok;
  wafer w;
  ScriptedImportUi ui;
};

// The name is preset to show the column name that the reader appends to it. The text comes from
// memory, and kPath serves for the messages.
void read(ReadResult& r, const std::string& text) {
  r.w.filename = "run";
  r.ok = ReadKlaText(text, kPath, r.w, r.ui);
}

TEST(Rs100Reader, HeaderColumnsAndPickedColumn) {
  ReadResult r;
  r.ui.picks = {2};
  r.ui.flat = true;
  // Also covers what the reader has to pass over or accept: a title without a key, a line with
  // just a comma, an unknown key, and a quoted number in the Y column.
  read(r, "Title line\r\n,\r\nOperator:,Anna Berg\r\nEquipment:,RS100-02\r\nUnits:,ohm/sq\r\nLotID:,L1\r\n"
          "WaferID:,W07\r\nIgnored:,x\r\nGood Data Points:,3\r\nSite,X,Y,Processed,Raw Rs,Status\r\n"
          "Site 1:,0,0,1.5,2.5,Valid Measurement\r\nSite 2:,10,0,3.5,4.5,Valid Measurement\r\n"
          "Site 3:,0,\"10\",5.5,6.5,Valid Measurement\r\n");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.w.operator_, "Anna Berg");
  EXPECT_EQ(r.w.equip, "RS100-02");
  EXPECT_EQ(r.w.Meas_unit, "ohm/sq");
  EXPECT_EQ(r.w.lot, "L1");
  EXPECT_EQ(r.w.wafer_, "W07");
  EXPECT_EQ(r.w.filename, "runRaw Rs");
  EXPECT_EQ(r.w.meq, "KLA Tencor RS-100");
  EXPECT_TRUE(r.w.NewFile);
  EXPECT_FALSE(r.w.Save);
  // The flat switched on in the UI above arrives in the wafer as this ratio.
  EXPECT_FLOAT_EQ(r.w.flat_ratio, 0.98f);
  EXPECT_EQ(r.w.test_diam, 194);
  EXPECT_EQ(r.w.WafDiam, 200);
  EXPECT_EQ(r.w.WaferOrigRad, 100);
  EXPECT_EQ(sitesOf(r.w), (std::vector<Site>{{0, 0, 2.5}, {10, 0, 4.5}, {0, 10, 6.5}}));
  EXPECT_FLOAT_EQ(r.w.mean, 4.5f);  // MaxMin ran on the chosen column

  ASSERT_EQ(r.ui.optionRequests.size(), 1u);
  EXPECT_EQ(r.ui.optionRequests[0].kind, ImportKind::Rs100);
  EXPECT_EQ(r.ui.optionRequests[0].fixedWafDiam, 0);
  ASSERT_EQ(r.ui.pickerTitles.size(), 1u);
  EXPECT_EQ(r.ui.pickerTitles[0], (std::vector<std::string>{"Processed", "Raw Rs"}));
  // The captions need the mean of each column before one is chosen: 1.5, 3.5 and 5.5 give 3.50,
  // and 2.5, 4.5 and 6.5 give 4.50. So the reader has to hold the values of both columns until the
  // pick.
  EXPECT_EQ(r.ui.pickerCaptions[0], (std::vector<std::string>{"Mean: 3.50", "Mean: 4.50"}));
  // The selection counts from 1 and in value columns only; Site, X, Y and Status are not part of
  // it.
  EXPECT_EQ(r.ui.importState.selection.index, 2);
  EXPECT_EQ(r.ui.importState.selection.caption, "Mean: 4.50");
  EXPECT_TRUE(r.ui.messages.shown.empty());
}

struct SitesCase {
  const char* name;
  std::string text;
  std::vector<Site> sites;
  std::string suffix;
};

class Rs100Sites : public ::testing::TestWithParam<SitesCase> {};

TEST_P(Rs100Sites, PlacesTheValidRecords) {
  const auto& c = GetParam();
  ReadResult r;
  read(r, c.text);
  // When the read fails, the listing's label is printed so that the reason shows in the test
  // output.
  ASSERT_TRUE(r.ok) << (r.ui.listings.empty() ? "" : r.ui.listings[0].label);
  // Polar positions carry the single-precision pi's residue (about 4e-7 at 10 mm).
  const auto sites = sitesOf(r.w);
  // Must stop the test on a mismatch, because the loop uses the same index for both lists.
  ASSERT_EQ(sites.size(), c.sites.size());
  for (std::size_t k = 0; k < sites.size(); ++k) {
    EXPECT_NEAR(sites[k].x, c.sites[k].x, 1e-6) << k;
    EXPECT_NEAR(sites[k].y, c.sites[k].y, 1e-6) << k;
    EXPECT_EQ(sites[k].value, c.sites[k].value) << k;
  }
  EXPECT_EQ(r.w.filename, "run" + c.suffix);
  EXPECT_TRUE(r.ui.pickerTitles.empty());  // one value column: no picker
  EXPECT_EQ(r.ui.importState.selection.index, 1);
}

// The count in the header fixes the number of sites. An invalid record leaves its slot to the next
// one, so sites 1 and 3 fill a count of 2, and records past the count are ignored. With too few
// records the remaining sites stay at 0, 0 with value 0. Theta is in degrees from straight down:
// radius 10 gives (10, 0) at 90 and (0, -10) at 0.
INSTANTIATE_TEST_SUITE_P(
    Import, Rs100Sites,
    ::testing::Values(
        SitesCase{"invalid_record_gives_up_its_slot",
                  fileWith("2", "Site,X,Y,Processed,Status",
                           {"Site 1:,1,1,10,Valid Measurement", "Site 2:,2,2,20,Invalid",
                            "Site 3:,3,3,30,Valid Measurement"}),
                  {{1, 1, 10}, {3, 3, 30}},
                  "Processed"},
        SitesCase{"invalid_last_record_is_dropped",
                  fileWith("2", "Site,X,Y,Processed,Status",
                           {"Site 1:,1,1,10,Valid Measurement", "Site 2:,2,2,20,Valid Measurement",
                            "Site 3:,3,3,30,Invalid"}),
                  {{1, 1, 10}, {2, 2, 20}},
                  "Processed"},
        SitesCase{"records_beyond_the_count_are_left",
                  fileWith("2", "Site,X,Y,Processed",
                           {"Site 1:,1,1,10", "Site 2:,2,2,20", "Site 3:,3,3,30", "Site 4:,4,4,40"}),
                  {{1, 1, 10}, {2, 2, 20}},
                  "Processed"},
        SitesCase{"radius_and_theta",
                  fileWith("3", "Site,Radius,Theta,Raw Rs", {"Site 1:,0,0,1", "Site 2:,10,90,2", "Site 3:,10,0,3"}),
                  {{0, 0, 1}, {10, 0, 2}, {0, -10, 3}},
                  "Raw Rs"},
        SitesCase{"x_y_win_over_radius_theta",
                  fileWith("1", "Site,Radius,Theta,X,Y,Processed", {"Site 1:,10,90,5,6,7"}),
                  {{5, 6, 7}},
                  "Processed"},
        SitesCase{"last_record_without_line_end",
                  "Good Data Points:,2\r\nSite,X,Y,Raw Rs\r\nSite 1:,1,1,10\r\nSite 2:,2,2,20",
                  {{1, 1, 10}, {2, 2, 20}},
                  "Raw Rs"},
        SitesCase{"fewer_records_than_the_count_leave_empty_sites",
                  fileWith("3", "Site,X,Y,Processed", {"Site 1:,1,1,10"}),
                  {{1, 1, 10}, {0, 0, 0}, {0, 0, 0}},
                  "Processed"}),
    [](const auto& info) { return std::string(info.param.name); });

// The diameters are part of the case because the same site can pass or fail depending on them. In
// cases that expect the message box the line is not compared.
struct FailCase {
  const char* name;
  std::string text;
  float testDiam, wafDiam;
  std::string listingMessage;  // empty: a message box "Could not open <path>"
  int32_t line;                // the line the listing marks
};

class Rs100Failures : public ::testing::TestWithParam<FailCase> {};

TEST_P(Rs100Failures, ReportsByStage) {
  const auto& c = GetParam();
  ReadResult r;
  // Set before the read, which takes the diameters from the UI and checks the sites against them.
  r.ui.testDiam = c.testDiam;
  r.ui.wafDiam = c.wafDiam;
  read(r, c.text);
  EXPECT_FALSE(r.ok);
  if (c.listingMessage.empty()) {
    ASSERT_EQ(r.ui.messages.shown.size(), 1u);
    EXPECT_EQ(r.ui.messages.shown[0].text, "Could not open " + kPath);
    EXPECT_EQ(r.ui.messages.shown[0].title, "Import Error");
    EXPECT_TRUE(r.ui.listings.empty());
    return;
  }
  EXPECT_TRUE(r.ui.messages.shown.empty());
  ASSERT_EQ(r.ui.listings.size(), 1u);
  const auto& shown = r.ui.listings[0];
  // The label must repeat the line number held in the listing itself; the check after it compares
  // that number with the case.
  EXPECT_EQ(shown.label, c.listingMessage + "\r\nError occured at line " + std::to_string(shown.listing.errorLine));
  EXPECT_EQ(shown.listing.errorLine, c.line);
}

const std::string kHeaderFault = "Could not read header information in file " + kPath;
// Three header pairs (Operator, Good Data Points, one more) make the count 3.
std::string oneSite(const std::string& x, const std::string& y) {
  return "Operator:,A\r\nUnits:,um\r\nGood Data Points:,1\r\nSite,X,Y,Processed\r\nSite 1:," + x + "," + y +
         ",5\r\n";
}
// 97 mm test radius: 1.01 times further out fails, 1.004 times passes.
const std::string kFar = std::to_string(97.0 * 1.01), kNear = std::to_string(97.0 * 1.004);

// Before any key is found the file counts as not openable; after that, faults are shown in a
// listing. A count that cannot be used as a 16-bit number is a header fault, while a missing or
// zero count has its own message. In the position cases the margin lets a site lie about 0.5 %
// outside: with 194 and 200 the limits are about 97.48 and 100.5, so 98 breaks just the first and
// 120 both.
INSTANTIATE_TEST_SUITE_P(
    Import, Rs100Failures,
    ::testing::Values(
        FailCase{"no_key_at_all", "Site,X,Y\r\n1,2,3\r\n", 194, 200, "", 0},
        FailCase{"empty_file", "", 194, 200, "", 0},
        FailCase{"ends_after_the_first_key", "Report\r\nOperator:", 194, 200, kHeaderFault, 0},
        FailCase{"ends_in_the_column_names", "Operator:,A\r\nGood Data Points:,1\r\nSite,X,Y,Processed\r\n", 194,
                 200, kHeaderFault, 3},
        FailCase{"no_value_column", "Operator:,A\r\nGood Data Points:,1\r\nSite,X,Y,Status\r\nSite 1:,0,0,Valid\r\n",
                 194, 200, kHeaderFault, 4},
        FailCase{"count_beyond_16_bits", "Good Data Points:,40000\r\nSite,X,Y,Processed\r\nSite 1:,0,0,1\r\n",
                 194, 200, kHeaderFault, 1},
        FailCase{"negative_count", "Good Data Points:,-2\r\nSite,X,Y,Processed\r\nSite 1:,0,0,1\r\n", 194, 200,
                 kHeaderFault, 1},
        FailCase{"no_count", "Operator:,A\r\nSite,X,Y,Processed\r\nSite 1:,0,0,1\r\n", 194, 200,
                 "No valid number of sites specified in header information in file " + kPath, 2},
        // A refused count is marked on its own line, not on the column names after it.
        FailCase{"zero_count", "Operator:,A\r\nGood Data Points:,0\r\nSite,X,Y,Processed\r\nSite 1:,0,0,1\r\n", 194,
                 200, "No valid number of sites specified in header information in file " + kPath, 2},
        FailCase{"zero_count_far_above_the_columns",
                 "Title\r\n,\r\nOperator:,A\r\nGood Data Points:,0\r\nUnits:,um\r\nLotID:,L\r\nWaferID:,W\r\n"
                 "Site,X,Y,Processed\r\nSite 1:,0,0,1\r\n",
                 194, 200, "No valid number of sites specified in header information in file " + kPath, 4},
        FailCase{"outside_test_circle_on_the_wafer", oneSite("0", "-98"), 194, 200,
                 "Test diameter exceeded, x- y-position of site too high. 4", 5},
        FailCase{"outside_both_circles", oneSite("0", "-120"), 194, 200,
                 "Wafer diameter and test diameter exceeded, x- y-position of site too high.4", 5},
        FailCase{"inside_test_outside_wafer", oneSite("0", "97"), 200, 190,
                 "Wafer diameter and test diameter exceeded, x- y-position of site too high.4", 5},
        FailCase{"one_percent_further_out", oneSite(kFar, "0"), 194, 200,
                 "Test diameter exceeded, x- y-position of site too high. 4", 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rs100Reader, ToleranceLetsAlmostInsideSitesPass) {
  ReadResult r;
  // The site lies at 97 * 1.004 = 97.388, outside the test radius of 97 but inside the limit of
  // about 97.48.
  read(r, oneSite(kNear, "0"));
  EXPECT_TRUE(r.ok);
}

TEST(Rs100Reader, LeavingThePickerStopsWithoutAMessage) {
  ReadResult r;
  // A pick of 0 stands for leaving the picker. The text needs two value columns, since with one
  // the picker does not open and the pick would not be used.
  r.ui.picks = {0};
  read(r, fileWith("1", "Site,X,Y,Processed,Raw Rs", {"Site 1:,0,0,1,2"}));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.ui.messages.shown.empty());
  EXPECT_TRUE(r.ui.listings.empty());
}

// Goes through the function that takes a path, so opening the file is part of the test. No pick is
// scripted, and the first value column is the one that comes back.
TEST(Rs100Reader, FixtureFiles) {
  const std::string dir = std::string(TEST_DATA_DIR) + "/rs100/";
  ReadResult both;
  both.w.filename = "xy_two_columns";
  ASSERT_TRUE(ReadKla(dir + "xy_two_columns.csv", both.w, both.ui));
  EXPECT_EQ(sitesOf(both.w), (std::vector<Site>{{0, 0, 50.25f}, {30, 0, 51.5f}, {-30, 0, 49.75f}, {0, -60, 52}}));
  EXPECT_EQ(both.w.filename, "xy_two_columnsProcessed");

  ReadResult missing;
  EXPECT_FALSE(ReadKla(dir + "no_such_file.csv", missing.w, missing.ui));
  // A missing file gives the same box as a text without any key, here with the full path that was
  // passed in.
  ASSERT_EQ(missing.ui.messages.shown.size(), 1u);
  EXPECT_EQ(missing.ui.messages.shown[0].text, "Could not open " + dir + "no_such_file.csv");
}

}  // namespace
}  // namespace delvaris
