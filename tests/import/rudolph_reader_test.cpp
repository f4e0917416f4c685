/*
 * Checks how Rudolph ellipsometer text becomes a wafer map and how bad input is reported. Small
 * helpers build that text from the inside out, points into a record and records into a file, and
 * read hands it to the reader with a wafer and a scripted user interface. The outcome stays in one
 * Result, where the tests look up wafer fields, picker titles or the failure message. Picks have
 * to be scripted before read is called, since a choice between records is made during that call.
 */
#include "import/rudolph_reader.h"

#include <gtest/gtest.h>

#include "support/reader_expect.h"
#include "support/scripted_import_ui.h"

namespace delvaris {
namespace {

using test::ScriptedImportUi;

const std::string kPath = "/data/ox.txt";

std::string point(int number, float x, float y, float t) {
  char line[96];
  std::snprintf(line, sizeof line, "Point %d\r\nX: %.2f Y: %.2f T: %.1f\r\n", number, static_cast<double>(x),
                static_cast<double>(y), static_cast<double>(t));
  return line;
}
std::string points(std::initializer_list<int> numbers, float base) {
  std::string text;
  float x = 0;
  // x grows before it is passed on and follows the position in the list, not the point number: {1,
  // 2, 4} with base 0 gives x 10, 20, 30 and values 1, 2, 4.
  for (int n : numbers) text += point(n, x += 10, 0, base + static_cast<float>(n));
  return text;
}
std::string record(int no, const std::string& name, const std::string& pts, const std::string& lot = "L1") {
  return "Wafer number: " + std::to_string(no) + "\r\nLot ID: " + lot + "\r\nWaferID: " + name +
         "\r\nFilmstacks: 1\r\nLayer 1: Oxide\r\n" + pts;
}
// The step text can state the site count, as 3pt does; without such a number the reader goes by
// the largest point number.
std::string file(const std::string& step, const std::string& records) {
  return "Results\r\n" + std::string(kRudolphProcessKey) + ": OX-1000\r\nProcess step: " + step + "\r\nOperator: Anna\r\n" + records +
         "End\r\n";
}

using Result = test::ReaderRun;
void read(Result& r, const std::string& text, float testDiam = 194, float wafDiam = 200) {
  // The number of the record taken is appended to this name, so ox becomes ox2 when record 2 is
  // picked.
  r.w.filename = "ox";
  r.ok = ReadRudolphText(text, kPath, r.w, testDiam, wafDiam, r.ui);
}

TEST(RudolphReader, RecordsHeaderAndPicker) {
  Result r;
  r.ui.picks = {2};
  read(r, file("OX 3pt", record(1, "W01-OXIDE-XY", points({1, 2, 3}, 100)) +
                             record(2, "W2", points({1, 2, 3}, 200), "")));
  ASSERT_TRUE(r.ok) << (r.ui.listings.empty() ? "" : r.ui.listings[0].label);
  EXPECT_EQ(r.ui.pickerTitles[0], (std::vector<std::string>{"Record No. 1", "Record No. 2"}));
  EXPECT_EQ(r.w.siteCount(), 3);
  EXPECT_EQ(r.w.siteX(2), 20);
  EXPECT_EQ(r.w.siteValue(3), 203);
  EXPECT_EQ(r.w.wafer_, "W2        ");  // padded to 10
  EXPECT_EQ(r.w.lot, "L1");             // an empty Lot ID keeps the last value
  EXPECT_EQ(r.w.special, "OX-1000");
  EXPECT_EQ(r.w.equip, "OX 3pt");
  EXPECT_EQ(r.w.operator_, "Anna");
  EXPECT_EQ(r.w.meq, "Rudolph ellipsometer");
  EXPECT_EQ(r.w.filename, "ox2");
  EXPECT_EQ(r.w.WaferOrigRad, 100);

  Result one;
  read(one, file("OX", record(1, "W01-OXIDE-XY", points({1, 2, 3, 4}, 100))));
  ASSERT_TRUE(one.ok);
  EXPECT_EQ(one.w.siteCount(), 4);  // no "pt": the largest point number counts
  // The twelve characters of the WaferID are cut to ten, the same width the shorter name above is
  // padded to.
  EXPECT_EQ(one.w.wafer_, "W01-OXIDE-");
  EXPECT_EQ(one.w.filename, "ox1");
  EXPECT_TRUE(one.ui.pickerTitles.empty());
}

TEST(RudolphReader, FileMayEndAfterTheLastPoint) {
  Result r;
  // No End line follows, but 2pt matches the two points, so running out of text here is not an
  // error.
  read(r, "Process step: 2pt\r\n" + record(1, "W", points({1, 2}, 0)));
  EXPECT_TRUE(r.ok);
}

struct FailCase {
  // Used as the test's name suffix, for which GoogleTest accepts only letters, digits and
  // underscores and which must be unique in the suite.
  const char* name;
  std::string text;
  std::string message;
  // The limits are half of each diameter. With 194 and 200 they are 97 and 100, so y = -98 breaks
  // only the test circle and -120 both; with 200 and 190 they are 100 and 95, and -97 breaks only
  // the wafer's.
  float testDiam = 194, wafDiam = 200;
};

class RudolphFailures : public ::testing::TestWithParam<FailCase> {};

// A count of 40000pt, more than a signed 16-bit number holds, gets the message for a missing count
// even though point 1 is present: the largest point number does not step in for it.
TEST_P(RudolphFailures, ReportByStage) {
  const auto& c = GetParam();
  Result r;
  read(r, c.text, c.testDiam, c.wafDiam);
  test::ExpectFailure(r, c.message);
}

// Four header fields, five record header fields: point 1's field is the tenth.
INSTANTIATE_TEST_SUITE_P(
    Import, RudolphFailures,
    ::testing::Values(
        FailCase{"no_record", "Results\r\nPoint 1\r\nX: 0 Y: 0 T: 1\r\n", "No data record found."},
        FailCase{"empty_file", "", "No data record found."},
        FailCase{"no_count", file("OX", record(1, "W", "")) + "Wafer number: 2\r\n",
                 "No number of sites specified in header information in file " + kPath},
        FailCase{"record_header_ends", "Process step: 2pt\r\nWafer number: 1\r\nWaferID: W\r\nEnd\r\n",
                 "Unexpected End-of-File, no valid data record in file " + kPath},
        FailCase{"no_points", file("2pt", record(1, "W", "")), "No points found."},
        // Nine fields read when the values of point 2 are missing.
        FailCase{"cut_before_values", "Process step: 2pt\r\n" + record(1, "W", points({1}, 0) + "Point 2\r\n"),
                 "Unexpected End-of-File. Expected number of sites: 2 number of sites read 8"},
        FailCase{"out_of_sequence", file("3pt", record(1, "W", points({1, 2, 4}, 0))),
                 "File corrupt. Expected site: 4, but site 3 read."},
        FailCase{"count_from_pt_exceeds_points", file("OX 49pt", record(1, "W", points({1, 2}, 0))),
                 "File corrupt. Expected points:49, but only 2 points read."},
        FailCase{"outside_test_circle", file("1pt", record(1, "W", point(1, 0, -98, 5))),
                 "Test diameter exceeded, x- y-position of site too high. 11"},
        FailCase{"outside_both", file("1pt", record(1, "W", point(1, 0, -120, 5))),
                 "Wafer diameter and test diameter exceeded, x- y-position of site too high.11"},
        FailCase{"outside_wafer_only", file("1pt", record(1, "W", point(1, 0, -97, 5))),
                 "Wafer diameter exceeded, x- y-position of site too high.11", 200, 190},
        FailCase{"count_beyond_16_bits", file("40000pt", record(1, "W", points({1}, 0))),
                 "No number of sites specified in header information in file " + kPath}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RudolphReader, FixtureFiles) {
  const std::string dir = std::string(TEST_DATA_DIR) + "/rudolph/";
  Result r;
  r.ui.picks = {1};
  ASSERT_TRUE(ReadRudolph(dir + "two_records_9pt.txt", r.w, 194, 200, r.ui));
  EXPECT_EQ(r.w.siteCount(), 9);
  EXPECT_EQ(r.w.wafer_, "W01-OXIDE-");
  Result lf;
  ASSERT_TRUE(ReadRudolph(dir + "largest_point_lf.txt", lf.w, 194, 200, lf.ui));
  EXPECT_EQ(lf.w.siteCount(), 5);
}

}  // namespace
}  // namespace delvaris
