/*
 * Runs ReadAsciiText over tables held in memory and checks the sites it puts in a wafer or the
 * single message it shows. A parameterised test takes one Case at a time, and an empty list of
 * sites sends it down the failure branch. A separate test fills a wafer to kMaxSites and then
 * offers one line too many.
 */
#include "import/ascii_reader.h"

#include <gtest/gtest.h>

#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

struct Site {
  float x, y, value;
  // The comparison has no tolerance, so a number must be read to the very float that the case's
  // literal gives.
  bool operator==(const Site&) const = default;
};

struct Case {
  const char* name;
  std::string text;
  std::string delimiter;
  bool comma;
  std::vector<Site> sites;  // empty: the read fails
  const char* message;      // the failure's message, after "Could not open " when not "No points specified."
};

class AsciiReader : public ::testing::TestWithParam<Case> {};

TEST_P(AsciiReader, ReadsOrRefusesTheTable) {
  const Case& c = GetParam();
  test::ScriptedPrompter prompter;
  wafer w;
  const bool ok = ReadAsciiText(c.text, "/data/t.txt", w, c.delimiter, 190, 200, prompter,
                                c.comma ? NumberLocale::comma() : NumberLocale::point());
  if (c.sites.empty()) {
    EXPECT_FALSE(ok);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, c.message);
    EXPECT_EQ(prompter.shown[0].title, "Import Error");
    EXPECT_TRUE(prompter.shown[0].systemModal);
    return;
  }
  // The prompter may have shown nothing, and shown[0] would then index past the end.
  ASSERT_TRUE(ok) << (prompter.shown.empty() ? "" : prompter.shown[0].text);
  ASSERT_EQ(w.siteCount(), static_cast<int>(c.sites.size()));
  // Sites count from 1 and the vector from 0, hence k - 1.
  for (int k = 1; k <= w.siteCount(); ++k)
    EXPECT_EQ((Site{w.siteX(k), w.siteY(k), w.siteValue(k)}), c.sites[k - 1]) << k;
  EXPECT_EQ(w.meq, "ASCII");
  EXPECT_EQ(w.test_diam, 190);
  EXPECT_EQ(w.WafDiam, 200);
  EXPECT_EQ(w.WaferOrigRad, 100);
  EXPECT_TRUE(w.NewFile);
  EXPECT_FALSE(w.Save);
}

const char* kCouldNot = "Could not open /data/t.txt";

// Neighbouring cases differ in one point: a run of blanks is one break when the delimiter is a
// blank but fails with a comma, the last line break may be missing while a further blank line
// fails the read, and 1.5 is no number in the comma locale.
INSTANTIATE_TEST_SUITE_P(
    Import, AsciiReader,
    ::testing::Values(
        Case{"semicolon", "1;2;3\r\n4;5;6\r\n", ";", false, {{1, 2, 3}, {4, 5, 6}}, ""},
        Case{"no_final_break", "1;2;3\r\n4;5;6", ";", false, {{1, 2, 3}, {4, 5, 6}}, ""},
        Case{"blank_runs", "1   2 3\r\n", " ", false, {{1, 2, 3}}, ""},
        Case{"blank_runs_with_comma", "1   2 3\r\n", ",", false, {}, kCouldNot},
        Case{"tab", "-1.5\t2e1\t 7 \r\n", "\t", false, {{-1.5f, 20, 7}}, ""},
        Case{"other_text", "1::2::3\r\n", "::", false, {{1, 2, 3}}, ""},
        Case{"comma_locale", "1,5;2,5;3,5\r\n", ";", true, {{1.5f, 2.5f, 3.5f}}, ""},
        Case{"point_in_comma_locale", "1.5;2.5;3.5\r\n", ";", true, {}, kCouldNot},
        Case{"four_characters", "1;23", ";", false, {}, "No points specified."},
        Case{"empty", "", ";", false, {}, "No points specified."},
        Case{"blank_line_at_end", "1;2;3\r\n4;5;6\r\n\r\n", ";", false, {}, kCouldNot},
        Case{"one_delimiter", "1;2\r\n4;5;6\r\n", ";", false, {}, kCouldNot},
        Case{"leading_blanks", "  1 2 3\r\n", " ", false, {}, kCouldNot},
        Case{"not_a_number", "1;x;3\r\n", ";", false, {}, kCouldNot},
        Case{"zero_value", "1;2;0\r\n3;4;5\r\n", ";", false, {{1, 2, 0}, {3, 4, 5}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AsciiReaderFile, LargestTableAndTheZeroMark) {
  std::string text;
  // No two lines share a position: i = 205 gives x 5, y 2 and value 2. i % 7 puts a zero in the
  // first line and in every seventh after it, which is what FW_NUll is checked for.
  for (int i = 0; i < wafer::kMaxSites; ++i) text += std::to_string(i % 100) + " " + std::to_string(i / 100) + " " + std::to_string(i % 7) + "\r\n";
  test::ScriptedPrompter prompter;
  wafer w;
  ASSERT_TRUE(ReadAsciiText(text, "big.txt", w, " ", 190, 200, prompter, NumberLocale::point()));
  EXPECT_EQ(w.siteCount(), wafer::kMaxSites);
  EXPECT_TRUE(w.FW_NUll);
  // One line more than a map holds is refused, not cut short.
  text += "1 1 1\r\n";
  wafer over;
  EXPECT_FALSE(ReadAsciiText(text, "big.txt", over, " ", 190, 200, prompter, NumberLocale::point()));
  EXPECT_EQ(prompter.shown.back().text, "Could not open big.txt");
}

}  // namespace
}  // namespace delvaris
