/*
 * Pins down how floats become text for map fields, exports, grids and labels, and how typed text
 * is judged as a number. Formatters are compared with exact strings, and map fields are also read
 * back through NumberPrefix to bound what they lose. The checks give either a verdict with
 * messages or a milder one for unfinished text.
 */
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/number_prefix.h"

namespace delvaris {
namespace {

const NumberLocale kPoint = NumberLocale::point();
const NumberLocale kComma = NumberLocale::comma();

TEST(FormatMapNumber, EightCharacterField) {
  struct Case {
    float v;
    const char* text;
  };
  // Digits beyond the field are cut, not rounded: 0.01234567 gives .0123456 although a 7 follows.
  // From about 1e-4 up to 1 the zero before the point is dropped to gain a digit. 1234567 still
  // gets its point, 12345678 has no room for one.
  const Case cases[] = {
      {0, "0.000000"},           {0.5f, ".5000000"},        {-0.5f, "-.500000"},      {100, "100.0000"},
      {-45, "-45.0000"},         {12.5f, "12.50000"},       {1234.5f, "1234.500"},    {1234.567f, "1234.567"},
      {12.34567f, "12.34567"},   {0.1234567f, ".1234567"},  {0.01234567f, ".0123456"}, {1234567, "1234567."},
      {0.0001f, ".0001000"},     {0.00001f, "0.000010"},    {-0.00001f, "-0.00001"},  {1e-8f, "0.000000"},
      {12345678, "12345678"},    {-9999999, "-9999999"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatMapNumber(c.v), c.text) << c.v;
}

// A minus sign takes one of the eight places, so negative values reach the limit earlier: -9999999
// fits, -1e7 does not.
TEST(FormatMapNumber, ValuesTooWideForTheFieldUseExponentForm) {
  // Cutting 123456792 to 8 characters would write another number.
  for (float v : {123456789.0f, 1e8f, -1e7f, -12345678.0f, 3.4e38f, -2.5e20f}) {
    const std::string s = FormatMapNumber(v);
    EXPECT_NE(s.find('E'), std::string::npos) << s;
    EXPECT_EQ(static_cast<float>(NumberPrefix(s)), v) << s;
  }
}

TEST(FormatMapNumber, EveryFieldReadsBackWithinItsPrecision) {
  // The field keeps 7 significant digits (6 for negative values) above 1e-4 and
  // 6 decimals (5 for negative values) below.
  uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1664525u + 1013904223u;
    const int exponent = static_cast<int>(state % 15) - 6;
    state = state * 1664525u + 1013904223u;
    const float mantissa = static_cast<float>(state % 2000000) / 100000.0f - 10.0f;
    const float v = mantissa * std::pow(10.0f, static_cast<float>(exponent));
    const std::string s = FormatMapNumber(v);
    const float back = static_cast<float>(NumberPrefix(s));
    // The worst relative loss is at negative values just beyond a power of ten: -1.00000 has
    // dropped less than 1e-5, and 1.2e-5 leaves room for float rounding. The floor of 1e-5 covers
    // tiny negative values, which have five decimals.
    const double tolerance = std::max(std::fabs(v) * 1.2e-5, 1e-5);
    ASSERT_LE(std::fabs(back - v), tolerance) << v << " -> " << s;
    if (std::fabs(v) < 1e7f) {
      ASSERT_EQ(s.size(), 8u) << v;
    }
  }
}

TEST(FormatExportAndGrid, LocaleFormPaddedWithZeros) {
  struct Case {
    float v;
    const NumberLocale& locale;
    const char* exported;
    const char* grid;
  };
  // Exports fill eight characters and keep the leading zero that the map field drops. Grid texts
  // have no common width, and 12345678 gets a separator only there.
  const Case cases[] = {
      {0.5f, kComma, "0,500000", "0,500000000"},
      {100, kComma, "100,0000", "100,00000000"},
      {100, kPoint, "100.0000", "100.00000000"},
      {-45.25f, kPoint, "-45.2500", "-45.2500000000"},
      {0.00001f, kComma, "0,000010", "0,00001000000000"},
      {12345678, kPoint, "12345678", "12345678.00000000000000"},
      {1234.567f, kComma, "1234,567", "1234,56700000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatExportNumber(c.v, c.locale), c.exported) << c.v;
    EXPECT_EQ(FormatGridNumber(c.v, c.locale), c.grid) << c.v;
  }
}

TEST(FormatSignificant, NeverShowsATinyValueAsZero) {
  struct Case {
    float v;
    const char* pattern;
    const NumberLocale& locale;
    const char* text;
  };
  // The pattern sets the decimals, with rounding. If that would show a nonzero value as zero,
  // decimals are added up to its first digit: -0.00004 gets five instead of two.
  const Case cases[] = {
      {0, "0.00", kPoint, "0.00"},
      {0.0004f, "0.000", kPoint, "0.0004"},
      {123.456f, "0.00", kPoint, "123.46"},
      {-0.00004f, "0.00", kPoint, "-0.00004"},
      {-0.00004f, "0.00", kComma, "-0,00004"},
      {1e-30f, "0.00", kPoint, "0.000000000000000000000000000001"},
      {7, "0", kPoint, "7"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatSignificant(c.v, c.pattern, c.locale), c.text) << c.v;
}

TEST(NumberChecks, FieldVerdictsAndMessages) {
  struct Case {
    const char* text;
    const NumberLocale& locale;
    bool accepted;
    const char* message;
  };
  // Both limits are excluded, so 49 and 1000 fail. A wrong decimal separator makes the whole text
  // non-numeric; 49.5 under the comma locale is not read as 49.
  const Case cases[] = {
      {"", kPoint, false, "Wafer diameter can not be empty\n"},
      {"49", kPoint, false, "Wafer diameter not valid\n"},
      {"1000", kPoint, false, "Wafer diameter not valid\n"},
      {"49.5", kPoint, true, ""},
      {" 200 ", kPoint, true, ""},
      {"49,5", kComma, true, ""},
      {"49,5", kPoint, false, "Wafer diameter must be numeric\n"},
      {"49.5", kComma, false, "Wafer diameter must be numeric\n"},
      {"2e2", kPoint, true, ""},
      {"2D2", kPoint, true, ""},
      {"abc", kPoint, false, "Wafer diameter must be numeric\n"},
      {"-", kPoint, false, "Wafer diameter must be numeric\n"},
  };
  for (const Case& c : cases) {
    std::string messages;
    EXPECT_EQ(CheckNumberField(c.text, 49, 1000, messages, "Wafer diameter ", c.locale), c.accepted) << c.text;
    EXPECT_EQ(messages, c.message) << c.text;
  }
  std::string messages = "first\n";
  CheckNumberField("", 0, 1, messages, "Lower Limit ", kPoint);
  EXPECT_EQ(messages, "first\nLower Limit can not be empty\n");
}

TEST(NumberChecks, TypingVerdicts) {
  struct Case {
    const char* text;
    bool inRange, whole, plain, plainNoMinus;
  };
  // Range 0 < v < 100, point locale.
  const Case cases[] = {
      {"", true, true, true, true},        {"-", true, false, true, false},   {"120", false, true, true, true},
      {"12.0", true, false, true, true},   {"1e3", false, false, false, false}, {"50", true, true, true, true},
      {"abc", true, false, false, false},  {"-5", false, true, true, true},    {"1d1", true, false, false, false},
  };
  // Only a readable number can be out of range, so an empty text, a lone minus and even abc pass;
  // 1e3 is 1000 and fails, 1d1 is 10 and passes. In the plain check the flag matters here for the
  // lone minus alone: -5 is accepted either way.
  for (const Case& c : cases) {
    EXPECT_EQ(InRangeText(c.text, 0, 100, kPoint), c.inRange) << c.text;
    EXPECT_EQ(IsWholeNumberText(c.text, kPoint), c.whole) << c.text;
    EXPECT_EQ(IsPlainNumberText(c.text, false, kPoint), c.plain) << c.text;
    EXPECT_EQ(IsPlainNumberText(c.text, true, kPoint), c.plainNoMinus) << c.text;
  }
  EXPECT_FALSE(IsWholeNumberText("12,0", kComma));
  EXPECT_TRUE(IsPlainNumberText("12,5", true, kComma));
}

}  // namespace
}  // namespace delvaris
