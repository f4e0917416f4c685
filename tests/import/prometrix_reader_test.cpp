/*
 * Runs the two text readers on files built in memory and compares the filled wafer and the
 * recorded dialogs with what the text must give. Small builders put together headers, records and
 * value lists, and readPrometrix or readUv hands the text over with a scripted UI. Picks and
 * locale have to be set in Result before the read, since they steer it while it runs. The failure
 * tables check which message comes up, and the last test reads real files from disk.
 */
#include "import/prometrix_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/scripted_import_ui.h"

namespace delvaris {
namespace {

using test::ScriptedImportUi;

const std::string kPath = "/data/lot.txt";
const std::string kDir = std::string(TEST_DATA_DIR);

// Gives n consecutive numbers from base, seven to a line, and one more line end after the last.
// values(9, 100) puts 100 to 106 on one line, then "107,108," and the line end; with 49 values the
// seventh line is full, so an empty line follows.
std::string values(int n, int base) {
  std::string v;
  for (int k = 0; k < n; ++k) v += std::to_string(base + k) + (k % 7 == 6 ? "\r\n" : ",");
  return v + "\r\n";
}
// A record has eight fields ahead of its values: the dashes, two names, the exponent number and
// four headings. The failure cases below show that the reader needs both the dashes and the
// exponent number to accept a record.
std::string prometrixRecord(int n, int base) {
  return "----------\r\nRecipe,Run\r\n1.5e+01\r\nMean,Std,Min,Max\r\n" + values(n, base);
}
// The site count n in the header and the number of values written, count, are separate, so a case
// can make them disagree. Record r starts at 100 * (r + 1), so a first value of 200 proves that
// the second record was read.
std::string prometrixFile(const std::string& n, int records, int count) {
  std::string text = "Title\r\nVersion\r\n" + n + "\r\nDate\r\nW07\r\nAnna\r\n";
  for (int r = 0; r < records; ++r) text += prometrixRecord(count, 100 * (r + 1));
  return text;
}

struct Result {
  bool ok = false;
  wafer w;
  ScriptedImportUi ui;
};

void readPrometrix(Result& r, const std::string& text) {
  r.w.filename = "lot";
  r.ok = ReadPrometrixText(text, kPath, r.w, 120, 200, r.ui);
}

TEST(PrometrixReader, FortyNineSitesOnThreeRings) {
  Result r;
  readPrometrix(r, prometrixFile("49", 1, 49));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.w.siteCount(), 49);
  EXPECT_TRUE(r.ui.pickerTitles.empty());
  // The record number goes onto the name even when there is one record and no picker was shown.
  EXPECT_EQ(r.w.filename, "lot1");
  EXPECT_EQ(r.w.wafer_, "W07");
  EXPECT_EQ(r.w.operator_, "Anna");
  EXPECT_EQ(r.w.meq, "Prometrix");
  EXPECT_EQ(r.w.test_diam, 120);
  EXPECT_EQ(r.w.WaferOrigRad, 100);
  EXPECT_TRUE(r.w.NewFile);
  // Site k holds the value of its place in the value order; find each value's site.
  const auto at = [&](float value) {
    for (int k = 1; k <= r.w.siteCount(); ++k)
      if (r.w.siteValue(k) == value) return std::pair<float, float>{r.w.siteX(k), r.w.siteY(k)};
    // NaN for a value that no site holds makes the EXPECT_NEAR on it fail, since no comparison
    // with NaN is true.
    return std::pair<float, float>{NAN, NAN};
  };
  // Three rings share the test radius of 60, so the first lies at 20 and its diagonal sites at
  // about 14.14 in x and y.
  const float ring1 = 120.0f / 6, h = 0.70710678f * ring1;
  // The centre comes first, then the ring from the top by way of the left side, in steps of 45
  // degrees.
  const std::pair<float, float> expected[] = {{0, 0},    {0, ring1}, {-h, h},   {-ring1, 0}, {-h, -h},
                                              {0, -ring1}, {h, -h},   {ring1, 0}, {h, h}};
  for (int i = 0; i < 9; ++i) {
    const auto [x, y] = at(static_cast<float>(100 + i));
    EXPECT_NEAR(x, expected[i].first, 1e-4) << "value " << i + 1;
    EXPECT_NEAR(y, expected[i].second, 1e-4) << "value " << i + 1;
  }
  // Value 10 starts ring 2 straight above the centre; value 49 ends on the outer ring.
  EXPECT_NEAR(at(109).second, 2 * ring1, 1e-4);
  EXPECT_NEAR(std::hypot(at(148).first, at(148).second), 60, 1e-3);
}

TEST(PrometrixReader, RecordPickerAndSingleSite) {
  Result r;
  r.ui.picks = {2};
  readPrometrix(r, prometrixFile("9", 3, 9));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.ui.pickerTitles.size(), 1u);
  EXPECT_EQ(r.ui.pickerTitles[0], (std::vector<std::string>{"Record No. 1", "Record No. 2", "Record No. 3"}));
  EXPECT_EQ(r.w.filename, "lot2");
  EXPECT_EQ(r.w.siteValue(1), 200);
  // The mean of 200 to 208, so the statistics cover just the picked record.
  EXPECT_FLOAT_EQ(r.w.mean, 204);

  Result one;
  readPrometrix(one, prometrixFile("1", 1, 1));
  ASSERT_TRUE(one.ok);
  EXPECT_EQ(one.w.siteCount(), 1);
  EXPECT_EQ(one.w.siteX(1), 0);
  EXPECT_EQ(one.w.siteValue(1), 100);
}

// The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
struct FailCase {
  const char* name;
  std::string text;
  std::string message;  // empty: the "Could not open" box
};

class PrometrixFailures : public ::testing::TestWithParam<FailCase> {};

// An empty expected message stands for the box with the path; otherwise one listing must have been
// shown. Its label is compared up to the first CR, because further text may follow the message
// there.
TEST_P(PrometrixFailures, ReportByStage) {
  const auto& c = GetParam();
  Result r;
  readPrometrix(r, c.text);
  EXPECT_FALSE(r.ok);
  if (c.message.empty()) {
    ASSERT_EQ(r.ui.messages.shown.size(), 1u);
    EXPECT_EQ(r.ui.messages.shown[0].text, "Could not open " + kPath);
    return;
  }
  ASSERT_EQ(r.ui.listings.size(), 1u) << (r.ui.messages.shown.empty() ? "" : r.ui.messages.shown[0].text);
  EXPECT_EQ(r.ui.listings[0].label.substr(0, r.ui.listings[0].label.find('\r')), c.message);
}

// These texts are built from kPath during start-up, in the order they are written, so they must
// stay below it.
const std::string kNoHeader = "Unexpected End-of-File, no valid header information in file " + kPath;
const std::string kBadCount = "No valid number of sites specified in header information in file " + kPath;
const std::string kFull = prometrixFile("9", 1, 9);

// A count that is missing or does not fit 16 bits (40000) ends in the box. Counts of 0 and 50 are
// readable numbers but not valid ones, and go to the listing, as do faults found later in the
// text.
INSTANTIATE_TEST_SUITE_P(
    Import, PrometrixFailures,
    ::testing::Values(
        FailCase{"ends_in_the_first_fields", "Title\r\nVersion\r\n", ""},
        FailCase{"count_beyond_16_bits", prometrixFile("40000", 1, 9), ""},
        FailCase{"fifty_sites", prometrixFile("50", 1, 50), kBadCount},
        FailCase{"zero_sites", prometrixFile("0", 1, 9), kBadCount},
        FailCase{"no_separator", "Title\r\nVersion\r\n9\r\nDate\r\nW\r\nA\r\n1.5e+01\r\n" + values(9, 1), kNoHeader},
        FailCase{"ends_in_the_header", "Title\r\nVersion\r\n9\r\nDate\r\n", kNoHeader},
        FailCase{"no_exponent_number", "Title\r\nVersion\r\n9\r\nDate\r\nW\r\nA\r\n-------\r\n" + values(9, 1),
                 kNoHeader},
        // Fourteen fields come before the values; cut after the fourth value the counter
        // stands at 18, and the message gives it minus 1.
        FailCase{"cut_in_the_values", kFull.substr(0, kFull.find("103,") + 4),
                 "Unexpected End-of-File. Expected number of sites: 9 number of sites read 17"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the UV table ---

void readUv(Result& r, const std::string& text) {
  // The name, unit, path and flat ratio are filled in beforehand so that a test can show they
  // survive the read unchanged.
  r.w.filename = "uv";
  r.w.Meas_unit = "A";
  r.w.DirFileName = "/data/uv.txt";
  r.w.flat_ratio = 0.98f;
  r.ok = ReadPrometrixUVText(text, kPath, r.w, 120, 200, r.ui);
}

const std::string kUvHead = "UV\r\nCassette,Slot,LOT ID,WAFER ID,RECIPE,\r\nUnits\r\n";
// The site field is passed as whole text, "9 sites", so that failure cases can also spell it
// differently. Five fields stand before it, and the values follow it on the same line.
std::string uvRecord(const std::string& waferId, const std::string& sites, const std::string& valueList) {
  return "1,1,LOT7," + waferId + ",OX," + sites + "," + valueList + ",\r\n";
}

TEST(PrometrixUvReader, RecordsWithAMissingSite) {
  Result r;
  r.ui.picks = {2};
  readUv(r, kUvHead + uvRecord("W01", "9 sites", "1,2,3,4,5,6,7,8,9") +
                uvRecord("W02", "9 sites", "11,-,13,14,15,16,17,18,19"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.ui.pickerTitles[0], (std::vector<std::string>{"Record No. 1", "Record No. 2"}));
  EXPECT_EQ(r.w.siteCount(), 8);  // the dash is left out
  EXPECT_EQ(r.w.wafer_, "W02");
  EXPECT_EQ(r.w.lot, "LOT7");
  EXPECT_EQ(r.w.special, "OX");
  EXPECT_EQ(r.w.meq, "Prometrix UV-1250");
  EXPECT_EQ(r.w.filename, "uv");
  EXPECT_EQ(r.w.Meas_unit, "A");
  EXPECT_EQ(r.w.DirFileName, "/data/uv.txt");
  EXPECT_FLOAT_EQ(r.w.flat_ratio, 0.98f);
  EXPECT_EQ(r.w.test_diam, 120);
  EXPECT_EQ(r.w.siteValue(1), 11);
  // The dash takes no site number, so 13 moves up to site 2. It still keeps the position of the
  // third value, diagonally left of the top at x = -42.43, because places are counted with the
  // dash included.
  EXPECT_EQ(r.w.siteValue(2), 13);
  EXPECT_NEAR(r.w.siteX(2), -0.70710678f * 60, 1e-4);  // value 3's site
}

// Lines may end with or without a trailing comma; either way every record is reachable.
TEST(PrometrixUvReader, LaterRecordsWithAndWithoutTrailingCommas) {
  for (const std::string end : {",\r\n", "\r\n"}) {
    std::string text = kUvHead;
    for (const char* id : {"W01", "W02", "W03"})
      text += std::string("1,1,LOT7,") + id + ",OX,1 sites," + std::string(id).substr(1) + end;  // value 1, 2, 3
    // Both later records are tried, since a reader that is off by one field per skipped record
    // would drift further with each one. The values tell them apart: "W03" without its first
    // letter is "03", read as 3.
    for (int pick : {2, 3}) {
      Result r;
      r.ui.picks = {pick};
      readUv(r, text);
      ASSERT_TRUE(r.ok);
      EXPECT_EQ(r.ui.pickerTitles[0].size(), 3u);
      EXPECT_EQ(r.w.wafer_, "W0" + std::to_string(pick));
      EXPECT_EQ(r.w.siteValue(1), static_cast<float>(pick));
    }
  }
}

TEST(PrometrixUvReader, CommaLocaleStillReadsPointNumbers) {
  Result r;
  // In this locale LocaleToNumber refuses "1.25", so file values have to be converted without
  // regard to the user's separator.
  r.ui.locale = NumberLocale::comma();
  readUv(r, kUvHead + uvRecord("W01", "1 sites", "12.5"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.w.siteCount(), 1);
  EXPECT_EQ(r.w.siteValue(1), 12.5f);
}

class PrometrixUvFailures : public ::testing::TestWithParam<FailCase> {};

TEST_P(PrometrixUvFailures, ReportByStage) {
  const auto& c = GetParam();
  Result r;
  readUv(r, c.text);
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.ui.listings.size(), 1u);
  EXPECT_EQ(r.ui.listings[0].label.substr(0, r.ui.listings[0].label.find('\r')), c.message);
}

// A readable but unsupported count is named in the message, while 40000 and the word "site" make
// the field itself invalid. The cut case holds three values and reports 4, one more than are
// there.
INSTANTIATE_TEST_SUITE_P(
    Import, PrometrixUvFailures,
    ::testing::Values(
        FailCase{"no_cassette", "UV\r\nSlot,LOT ID\r\n", kNoHeader},
        FailCase{"header_ends_early", "UV\r\nCassette,Slot,LOT ID", kNoHeader},
        FailCase{"no_record", kUvHead, kNoHeader},
        FailCase{"fifty_sites", kUvHead + uvRecord("W", "50 sites", "1"), "Number of sites not supported:50"},
        FailCase{"zero_sites", kUvHead + uvRecord("W", "0 sites", "1"), "Number of sites not supported:0"},
        FailCase{"count_beyond_16_bits", kUvHead + uvRecord("W", "40000 sites", "1"), kBadCount},
        FailCase{"not_sites", kUvHead + uvRecord("W", "9 site", "1"), kBadCount},
        FailCase{"cut_in_the_values", kUvHead + "1,1,LOT7,W,OX,9 sites,1,2,3",
                 "Unexpected End-of-File. Expected number of sites: 9 number of sites read 4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrometrixReaders, FixtureFiles) {
  Result p;
  p.ui.picks = {3};
  p.w.filename = "three";
  // No text is passed here: the reader opens the file itself, and the suffix 3 follows from the
  // third pick.
  ASSERT_TRUE(ReadPrometrix(kDir + "/prometrix/three_records_9.txt", p.w, 194, 200, p.ui));
  EXPECT_EQ(p.w.filename, "three3");
  EXPECT_EQ(p.w.siteValue(1), 30);

  Result uv;
  ASSERT_TRUE(ReadPrometrixUV(kDir + "/prometrix-uv/two_records_missing_site.txt", uv.w, 194, 200, uv.ui));
  EXPECT_EQ(uv.w.siteCount(), 9);  // record 1, the first tile
  EXPECT_EQ(uv.w.wafer_, "W01");
}

}  // namespace
}  // namespace delvaris
