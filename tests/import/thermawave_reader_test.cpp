/*
 * Checks how Thermawave Optiprobe text is read in its two layouts, one with columns 19 characters
 * wide and an older one separated by commas. The helpers line and site write the fixed columns,
 * while the older layout is spelled out in the tests. As the reader finds columns by their
 * headings, tests can reorder or drop them, and read leaves the wafer and the scripted user
 * interface in a Result to be examined. Records are told apart by slot, and with several of them
 * the pick must be scripted before read is called.
 */
#include "import/thermawave_reader.h"

#include <gtest/gtest.h>

#include "support/reader_expect.h"
#include "support/scripted_import_ui.h"

namespace delvaris {
namespace {

using test::ScriptedImportUi;

const std::string kPath = "/data/tw.txt";

// A line of 19-character columns, as the fixed-column layout writes it.
std::string line(std::initializer_list<std::string> cells) {
  std::string text;
  for (const auto& c : cells) {
    std::string cell = c;
    // Pads a short cell and cuts a long one, so no cell can push the columns after it out of
    // place.
    cell.resize(19, ' ');
    text += cell;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // Only the blanks behind the last cell are gone by now: {"1", "1", "7.5"} gives 19 + 19 + 3 = 41
  // characters before the CR LF, and the columns still start at 0, 19 and 38.
  return text + "\r\n";
}
const std::string kHeader =
    line({"Slot", "Lot ID", "Wafer ID", "Operator", "Site", "X Pos", "Y Pos", "Parameter 1", "Thickness", "GOF"});
std::string site(const std::string& slot, const std::string& number, const std::string& x, const std::string& y,
                 const std::string& value, const std::string& parameter = "Thickness") {
  return line({slot, "LOT7", "W" + slot, "Anna", number, x, y, parameter, value, "1"});
}

using Result = test::ReaderRun;
void read(Result& r, const std::string& text, float testDiam = 194, float wafDiam = 200) {
  r.w.filename = "tw";
  r.ok = ReadThermawaveText(text, kPath, r.w, testDiam, wafDiam, r.ui);
}

TEST(ThermawaveReader, FixedColumnsRecordsOfDifferentLength) {
  Result r;
  r.ui.picks = {2};
  // Record 1 has three sites and record 2 only two. Picking the shorter one shows that the site
  // count comes from the longest record, not from the one chosen.
  read(r, kHeader + site("1", "1", "0", "0", "100") + site("1", "2", "10", "0", "101") + site("1", "3", "20", "0", "102") +
              site("2", "1", "0", "0", "200") + site("2", "2", "-10", "5", "201"));
  ASSERT_TRUE(r.ok) << (r.ui.listings.empty() ? "" : r.ui.listings[0].label);
  EXPECT_EQ(r.ui.pickerTitles[0], (std::vector<std::string>{"Record No. 1", "Record No. 2"}));
  ASSERT_EQ(r.w.siteCount(), 3);  // the longest record's count; the rest stays empty
  EXPECT_EQ(r.w.siteX(2), -10);
  EXPECT_EQ(r.w.siteY(2), 5);
  EXPECT_EQ(r.w.siteValue(2), 201);
  EXPECT_EQ(r.w.siteValue(3), 0);
  EXPECT_EQ(r.w.filename, "tw2");
  EXPECT_EQ(r.w.lot, "LOT7");
  EXPECT_EQ(r.w.wafer_, "W1");  // from the first data line
  EXPECT_EQ(r.w.operator_, "Anna");
  EXPECT_EQ(r.w.meq, "Thermawave Optiprobe");
  EXPECT_EQ(r.w.WaferOrigRad, 100);
}

TEST(ThermawaveReader, ValueColumnWithoutParameter) {
  Result r;
  // Without a Parameter 1 column the value is taken from the one headed Value. It stands before X
  // Pos here, so reading by a fixed column order would mix up 7.5, 3 and 4.
  read(r, line({"Slot", "Site", "Value", "X Pos", "Y Pos"}) + line({"1", "1", "7.5", "3", "4"}));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.w.siteValue(1), 7.5f);
  EXPECT_EQ(r.w.siteX(1), 3);
  EXPECT_EQ(r.w.filename, "tw1");
  EXPECT_TRUE(r.ui.pickerTitles.empty());
}

TEST(ThermawaveReader, OlderLayout) {
  // The heading line splits into six pieces but each data line into five. Once the two pieces of
  // the value's name are joined, it is the fifth column, where 9.5 and 10.5 stand. There is no
  // Site column, so the sites are numbered in line order.
  Result r;
  // "Val=" and "ue" are one name; "Lot=7" reads as "Lot7".
  read(r, "Slot,Lot ID,X Pos,Y Pos,Val=,ue\r\n4,Lot=7,1,2,9.5\r\n4,Lot=7,3,4,10.5\r\n");
  ASSERT_TRUE(r.ok) << (r.ui.listings.empty() ? "" : r.ui.listings[0].label);
  ASSERT_EQ(r.w.siteCount(), 2);
  EXPECT_EQ(r.w.siteValue(2), 10.5f);
  EXPECT_EQ(r.w.siteY(2), 4);
  EXPECT_EQ(r.w.lot, "Lot7");

  Result named;  // "Parameter 1" names the column holding the value
  // The value is looked up by name, not taken from the next column: Thk leads to the last column
  // and 55, past the 0.9 under GOF.
  read(named, "Slot,Site,X Pos,Y Pos,Parameter 1,GOF,Thk\r\n1,1,0,0,Thk,0.9,55\r\n");
  ASSERT_TRUE(named.ok);
  EXPECT_EQ(named.w.siteValue(1), 55);
}

TEST(ThermawaveReader, LayoutChoiceByTheFirstField) {
  // The length of the text before the first comma decides. With 19 characters the line is split at
  // its commas and the columns are found; with 20 it is taken as fixed columns, in which no X Pos
  // or Y Pos heading turns up.
  const std::string rest = ",X Pos,Y Pos,Value\r\n1,0,0,5\r\n";
  Result nineteen;
  read(nineteen, std::string(19, 'S') + rest);
  EXPECT_TRUE(nineteen.ok);
  Result twenty;
  read(twenty, std::string(20, 'S') + rest);
  EXPECT_FALSE(twenty.ok);
  ASSERT_EQ(twenty.ui.listings.size(), 1u);
  EXPECT_EQ(twenty.ui.listings[0].label.substr(0, twenty.ui.listings[0].label.find('\r')),
            "X -pos and y-pos columns are missing.");
}

std::string manyRecords(int n) {
  std::string text = kHeader;
  // A new slot number on each line makes each line a record of its own with one site, so n is the
  // number of records.
  for (int k = 1; k <= n; ++k) text += site(std::to_string(k), "1", "0", "0", "1");
  return text;
}

struct FailCase {
  const char* name;
  std::string text;
  // A name quoted from a fixed column keeps its padding: Refl is 4 characters long, so 15 blanks
  // follow it in the message to fill the 19.
  std::string message;
  // Half of each diameter is the limit: 97 and 100 by default, so y = 98 breaks only the first and
  // 120 both. With 200 and 190 the limits are 100 and 95, and 97 breaks only the second.
  float testDiam = 194, wafDiam = 200;
};

class ThermawaveFailures : public ::testing::TestWithParam<FailCase> {};

TEST_P(ThermawaveFailures, ReportByStage) {
  const auto& c = GetParam();
  Result r;
  read(r, c.text, c.testDiam, c.wafDiam);
  test::ExpectFailure(r, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Import, ThermawaveFailures,
    ::testing::Values(
        FailCase{"thirty_one_records", manyRecords(31), "No valid Thermawave Optiprobe file format."},
        FailCase{"header_only", kHeader, "Unexpected End-of-File. Number of sites read 0"},
        FailCase{"no_x", line({"Slot", "Site", "Value", "Y Pos"}) + line({"1", "1", "1", "0"}),
                 "X-pos column is missing."},
        FailCase{"no_y", line({"Slot", "Site", "Value", "X Pos"}) + line({"1", "1", "1", "0"}),
                 "Y-pos column is missing."},
        FailCase{"no_x_no_y", line({"Slot", "Site", "Value", "Other"}) + line({"1", "1", "1", "0"}),
                 "X -pos and y-pos columns are missing."},
        FailCase{"parameter_not_a_column", kHeader + site("1", "1", "0", "0", "5", "Refl"),
                 "No values for site, Refl" + std::string(15, ' ') + " column is missing."},
        FailCase{"site_out_of_sequence",
                 kHeader + site("1", "1", "0", "0", "5") + site("1", "2", "0", "0", "5") + site("1", "4", "0", "0", "5"),
                 "Sites missing. Expected number of sites: 4 number of sites read 3"},
        FailCase{"outside_test", kHeader + site("1", "1", "0", "98", "5"),
                 "Test diameter exceeded, x- y-position of site too high."},
        FailCase{"outside_both", kHeader + site("1", "1", "0", "120", "5"),
                 "Wafer diameter and test diameter exceeded, x- y-position of site too high."},
        FailCase{"outside_wafer_only", kHeader + site("1", "1", "0", "97", "5"),
                 "Wafer diameter exceeded, x- y-position of site too high.", 200, 190},
        FailCase{"old_layout_without_numbers", "Slot,X Pos,Y Pos\r\nend\r\n", "No valid Thermawave Optiprobe file format."},
        FailCase{"empty_file", "", "No valid Thermawave Optiprobe file format."},
        FailCase{"old_layout_no_x", "Slot,Y Pos,V\r\n1,2,3\r\n", "X-pos column is missing."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThermawaveReader, ThirtyRecordsAreAllowed) {
  Result r;
  // Thirty is the largest number of records accepted, as thirty-one are rejected among the
  // failures above; picking the last one shows it can be reached.
  r.ui.picks = {30};
  read(r, manyRecords(30));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.ui.pickerTitles[0].size(), 30u);
  EXPECT_EQ(r.w.filename, "tw30");
}

TEST(ThermawaveReader, FixtureFiles) {
  const std::string dir = std::string(TEST_DATA_DIR) + "/thermawave/";
  Result fixed;
  ASSERT_TRUE(ReadThermawave(dir + "fixed_two_records.txt", fixed.w, 194, 200, fixed.ui));
  EXPECT_EQ(fixed.w.siteCount(), 5);
  EXPECT_EQ(fixed.w.siteValue(1), 1000);
  Result old;
  ASSERT_TRUE(ReadThermawave(dir + "old_layout_lf.txt", old.w, 194, 200, old.ui));
  EXPECT_EQ(old.w.siteCount(), 4);
  Result noX;
  EXPECT_FALSE(ReadThermawave(dir + "fixed_no_x_pos.txt", noX.w, 194, 200, noX.ui));
}

}  // namespace
}  // namespace delvaris
