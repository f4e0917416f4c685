/*
 * Tests the two readers that lay a plain list of values on concentric rings of sites, and the
 * exports that write a map as OPUS or Excel text. The readers take values in the visiting order of
 * the instrument, while the wafer numbers its sites ring by ring, so FourDimensionsRingOrder and
 * OpusRingOrder translate between the two. Consecutive numbers serve as input, so a site's value
 * tells at which place in the file it was read. The OPUS export samples a map at 121 ring sites,
 * and a round trip through ReadOpusText ties both halves together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plots/interpolation.h"

#include "import/fourd_opus_reader.h"
#include "import/map_export.h"
#include "import/polar_sites.h"
#include "support/scripted_import_ui.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

using test::ScriptedImportUi;

const std::string kPath = "/data/p.dat";

std::string numbers(int n, int from) {
  std::string text;
  for (int k = 0; k < n; ++k) text += std::to_string(from + k) + "\r\n";
  return text;
}
// Four header lines, the site count and then the values. The count is a text of its own so that a
// case can make it disagree with the number of values or carry more than digits.
std::string fourD(const std::string& n, int values) { return "W17\r\nOxide\r\nx\r\ny\r\n" + n + "\r\n" + numbers(values, 1); }

using Result = test::ReaderRun;

TEST(PolarOrders, VisitingOrders) {
  EXPECT_EQ(FourDimensionsRingOrder(1), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 9}));
  EXPECT_EQ(FourDimensionsRingOrder(2), (std::vector<int>{23, 24, 25, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                                          22}));
  EXPECT_EQ(OpusRingOrder(1), (std::vector<int>{6, 5, 4, 3, 2, 9, 8, 7}));
  // Ring m has 8m sites, numbered after the (2m - 1) squared sites inside it. Ring 2 thus follows
  // 9 sites and runs from 10 to 25.
  for (int m = 1; m <= 6; ++m) {  // each order visits every site of its ring once
    auto a = FourDimensionsRingOrder(m), b = OpusRingOrder(m);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    EXPECT_EQ(static_cast<int>(a.size()), 8 * m);
    EXPECT_EQ(a.front(), (2 * m - 1) * (2 * m - 1) + 1);
  }
}

TEST(FourDimensionsReader, SitesOnTheRings) {
  Result r;
  // 49 sites are the centre and three rings, 1 + 8 + 16 + 24. The count is accepted with a word
  // after the number.
  r.ok = ReadFourDimensionsText(fourD("49 sites", 49), kPath, r.w, 200, 210, r.ui);
  ASSERT_TRUE(r.ok) << r.message();
  ASSERT_EQ(r.w.siteCount(), 49);
  EXPECT_EQ(r.w.wafer_, "W17");
  EXPECT_EQ(r.w.special, "Oxide");
  EXPECT_EQ(r.w.meq, "4 Dimensions");
  EXPECT_EQ(r.w.WaferOrigRad, 105);
  EXPECT_EQ(r.w.siteValue(1), 1);
  // Value 2 is the first of ring 1: table site 8, left of the centre at 200 / 6.
  EXPECT_EQ(r.w.siteValue(8), 2);
  // The test radius 100 is shared by three rings, so ring 1 lies at 33.3.
  EXPECT_NEAR(r.w.siteX(8), -200.0f / 6, 1e-3);
  EXPECT_NEAR(r.w.siteY(8), 0, 1e-4);
  // The centre and ring 1 use up the values 1 to 9, so 10 goes to the first site in the order of
  // ring 2, which is 23.
  EXPECT_EQ(r.w.siteValue(23), 10);  // ring 2 starts one site after the leftmost

  Result one;
  // A count of 1 is the centre alone, with no ring to walk.
  one.ok = ReadFourDimensionsText(fourD("1", 1), kPath, one.w, 200, 200, one.ui);
  ASSERT_TRUE(one.ok);
  EXPECT_EQ(one.w.siteCount(), 1);
}

TEST(OpusReader, SitesOnTheRingsAndExtraFieldsIgnored) {
  Result r;
  // There is no header here: the first field is already the centre's value. The pattern takes 121
  // values, the centre and five rings (1 + 8 + 16 + 24 + 32 + 40), and the last nine of the 130
  // are left over.
  r.ok = ReadOpusText(numbers(130, 1), kPath, r.w, 200, 200, r.ui);
  ASSERT_TRUE(r.ok) << r.message();
  ASSERT_EQ(r.w.siteCount(), 121);
  EXPECT_EQ(r.w.meq, "OPUS");
  EXPECT_EQ(r.w.siteValue(6), 2);  // straight above the centre at 200 / 10
  EXPECT_NEAR(r.w.siteX(6), 0, 1e-4);
  EXPECT_NEAR(r.w.siteY(6), 20, 1e-4);
}

// opus chooses the reader, and message is compared whole with what the listing shows.
struct FailCase {
  const char* name;
  bool opus;
  std::string text;
  std::string message;
};

class FourDOpusFailures : public ::testing::TestWithParam<FailCase> {};

TEST_P(FourDOpusFailures, Report) {
  const auto& c = GetParam();
  Result r;
  r.ok = c.opus ? ReadOpusText(c.text, kPath, r.w, 200, 200, r.ui)
                : ReadFourDimensionsText(c.text, kPath, r.w, 200, 200, r.ui);
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.ui.listings.size(), 1u);
  EXPECT_EQ(r.message(), c.message);
}

// Replaces one field, counted from 1, in text with CRLF breaks. In fourD("49", 49) the header and
// the count are fields 1 to 5, so field 9 holds the value 4. The breaks before the field must
// exist, since npos + 2 would wrap round to the start of the text.
std::string withField(std::string text, int field, const std::string& replacement) {
  std::size_t at = 0;
  for (int k = 1; k < field; ++k) at = text.find("\r\n", at) + 2;
  return text.replace(at, text.find("\r\n", at) - at, replacement);
}

// A count of 40000 does not fit 16 bits and is reported as a missing header, unlike 48, which is
// read but unsupported. At field 50 a word is a format error, while an empty field counts as the
// end of the file after 49 sites.
INSTANTIATE_TEST_SUITE_P(
    Import, FourDOpusFailures,
    ::testing::Values(
        FailCase{"fourd_48", false, fourD("48", 48),
                 "The number of sites read(48) in file " + kPath + " is not supported."},
        FailCase{"fourd_0", false, fourD("0", 1), "The number of sites read(0) in file " + kPath + " is not supported."},
        FailCase{"fourd_beyond_16_bits", false, fourD("40000", 1),
                 "Unexpected End-of-File, no valid header information." + kPath},
        FailCase{"fourd_short_header", false, "W\r\nS\r\n", "Unexpected End-of-File, no valid header information." + kPath},
        FailCase{"fourd_ends_after_30", false, fourD("49", 30),
                 "Unexpected End-of-File. Expected number of sites: 49 number of sites read 30"},
        FailCase{"fourd_word", false, withField(fourD("49", 49), 9, "abc"), "No valid Four Dimensions file format"},
        FailCase{"opus_word_at_50", true, withField(numbers(121, 1), 50, "abc"), "No valid OPUS file format."},
        FailCase{"opus_empty_at_50", true, withField(numbers(121, 1), 50, ""),
                 "Unexpected End-of-File. Expected number of sites: 121 number of sites read: 49"},
        FailCase{"opus_short", true, numbers(49, 1),
                 "Unexpected End-of-File. Expected number of sites: 121 number of sites read: 49"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- export ---

wafer gradientMap() {
  wafer w;
  w.WafDiam = 200;
  w.WaferOrigRad = 100;
  w.test_diam = 190;
  w.flat_ratio = 1;
  w.SetNop(81);
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 9; ++j) {
      const float x = -80.0f + 20.0f * static_cast<float>(i), y = -80.0f + 20.0f * static_cast<float>(j);
      // A tilted plane, so that a swap of x and y or a wrong sign changes the value: the corner at
      // -80, -80 gets 100 - 40 + 20 = 80.
      w.SetGridValue(x, y, 100 + 0.5f * x - 0.25f * y);
    }
  w.MaxMin();
  return w;
}

TEST(OpusExport, NumberLayout) {
  EXPECT_EQ(FormatOpusNumber(1.5f), " 1.50000000000000E+0000");
  EXPECT_EQ(FormatOpusNumber(10), " 1.00000000000000E+0001");
  EXPECT_EQ(FormatOpusNumber(0), " 0.00000000000000E+0000");
  EXPECT_EQ(FormatOpusNumber(0.015625f), " 1.56250000000000E-0002");
  EXPECT_EQ(FormatOpusNumber(-1.5f), "-1.50000000000000E+0000");
  // The width is fixed at 23: a sign or blank, one digit, the point, 14 decimals, E, the
  // exponent's sign and four digits.
  EXPECT_EQ(FormatOpusNumber(-2.5e-5f).size(), 23u);
}

TEST(OpusExport, ConstantAndTooSmallMaps) {
  // A map of 10s on the pattern's own sites (an OPUS import) samples each site exactly.
  wafer tens;
  tens.test_diam = 190;
  tens.WafDiam = 200;
  tens.WaferOrigRad = 100;
  tens.SetNop(121);
  for (const PolarSite& s : BuildPolarSites(190, 121)) tens.SetGridValue(s.x, s.y, 10);
  tens.MaxMin();
  std::string expected;
  for (int k = 0; k < 121; ++k) expected += " 1.00000000000000E+0001\r\n";
  EXPECT_EQ(OpusText(tens), expected);

  // Three sites are too few to sample from, and the export still writes its 121 lines, filled with
  // zeros.
  wafer three;
  three.test_diam = 190;
  three.SetNop(3);
  for (float v : {1.0f, 2.0f, 3.0f}) three.SetGridValue(v, v, v);
  three.MaxMin();
  std::string zeros;
  for (int k = 0; k < 121; ++k) zeros += " 0.00000000000000E+0000\r\n";
  EXPECT_EQ(OpusText(three), zeros);
}

TEST(OpusExport, RoundTripThroughTheReader) {
  const wafer map = gradientMap();
  Result back;
  ASSERT_TRUE(ReadOpusText(OpusText(map), kPath, back.w, map.test_diam, 200, back.ui));
  const PolarSites sites = BuildPolarSites(map.test_diam, 121);
  for (int k = 1; k <= 121; ++k) {
    EXPECT_EQ(back.w.siteX(k), sites[static_cast<std::size_t>(k - 1)].x) << k;
    // Exact equality can be asked for because the text carries 15 significant digits and a float
    // needs no more than 9 to survive the trip.
    EXPECT_EQ(back.w.siteValue(k), Interpolation(map, back.w.siteX(k), back.w.siteY(k))) << k;
  }
}

TEST(ExcelExport, LinesInBothLocales) {
  wafer w;
  w.SetNop(1);
  w.SetGridValue(-45, 0, 101.5f);
  // Numbers get seven significant digits, with zero written to six decimals. The separator stays a
  // semicolon in both locales, so a decimal comma cannot split a field.
  EXPECT_EQ(ExcelText(w, NumberLocale::point()),
            "DELVARIS for Win95/NT;;\r\n\r\nX;Y;Value\r\n-45.0000;0.000000;101.5000\r\n");
  EXPECT_EQ(ExcelText(w, NumberLocale::comma()),
            "DELVARIS for Win95/NT;;\r\n\r\nX;Y;Value\r\n-45,0000;0,000000;101,5000\r\n");
}

TEST(MapExport, DialogCancelAndFailedWrite) {
  test::TempDir dir;
  const wafer map = gradientMap();
  test::ScriptedPrompter prompter;
  // No file name stands for a cancelled dialog, which must end the export without a message.
  prompter.fileAnswers.push_back(std::nullopt);
  ExportMap(map, 2, prompter, NumberLocale::point());
  ASSERT_EQ(prompter.dialogs.size(), 1u);
  EXPECT_EQ(prompter.dialogs[0].title, "Export Map-File");
  EXPECT_EQ(prompter.dialogs[0].filter, "All Files (*.*)|*.*");
  EXPECT_TRUE(prompter.dialogs[0].confirmOverwrite);
  EXPECT_TRUE(prompter.dialogs[0].confirmCreate);
  EXPECT_TRUE(prompter.shown.empty());

  // A missing folder: the message, and an earlier file elsewhere stays whole.
  prompter.fileAnswers.push_back(dir.file("no/such/folder/x.txt"));
  ExportMap(map, 10, prompter, NumberLocale::point());
  EXPECT_EQ(prompter.dialogs[1].filter, "Excel (Text Format) (*.txt)|*.txt");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Could not write export file");
  EXPECT_EQ(prompter.shown[0].title, "Export Error");

  const std::string good = dir.file("e.txt");
  prompter.fileAnswers.push_back(good);
  ExportMap(map, 7, prompter, NumberLocale::point());  // any other code writes Excel text
  // rfind from position 0 can match at the very start alone, so this checks the first line.
  EXPECT_EQ(test::readBytes(good).rfind("DELVARIS for Win95/NT;;\r\n", 0), 0u);
}

}  // namespace
}  // namespace delvaris
