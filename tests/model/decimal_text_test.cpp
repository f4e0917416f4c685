/*
 * Checks three ways of turning a number into text: a short form with at most seven significant
 * digits, a fixed pattern, and a form that reads back to the same Single. Tables pair each input
 * with its exact text, for point and comma locales.
 */
#include "model/decimal_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace delvaris {
namespace {

TEST(DecimalText, PlainTextOfASingle) {
  struct Case {
    float v;
    const char* invariant;
    const char* comma;
  };
  // Exponents start at 1E+07 and at 1E-05, while 9999999 and .0001 stay plain. The invariant form
  // drops the zero before the point; the comma form keeps it.
  const Case cases[] = {
      {0.0f, "0", "0"},
      {-0.0f, "0", "0"},
      {0.5f, ".5", "0,5"},
      {-0.25f, "-.25", "-0,25"},
      {150.0f, "150", "150"},
      {1234.567f, "1234.567", "1234,567"},
      {0.0001f, ".0001", "0,0001"},
      {0.00001f, "1E-05", "1E-05"},
      {1234567.0f, "1234567", "1234567"},
      {12345678.0f, "1.234568E+07", "1,234568E+07"},
      {1e7f, "1E+07", "1E+07"},
      {9999999.0f, "9999999", "9999999"},
      {0.1f, ".1", "0,1"},
      {1.0f / 3.0f, ".3333333", "0,3333333"},
      {-1e-20f, "-1E-20", "-1E-20"},
      {3.4e38f, "3.4E+38", "3,4E+38"},
      {123456789.0f, "1.234568E+08", "1,234568E+08"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InvariantDecimalText(c.v), c.invariant) << c.v;
    EXPECT_EQ(LocaleDecimalText(c.v, NumberLocale::comma()), c.comma) << c.v;
  }
}

TEST(DecimalText, FixedPatternRoundsHalfAwayFromZero) {
  struct Case {
    double v;
    const char* pattern;
    const char* point;
  };
  // 0.125 is exact in binary, a true half, and must give 0.13 where rounding to even would give
  // 0.12. A result that rounds to zero loses its minus sign, as -0.001 does.
  const Case cases[] = {
      {0.125, "0.00", "0.13"},       {-0.125, "0.00", "-0.13"},     {2.5, "0.", "3."},
      {-2.5, "0.", "-3."},           {1.005f, "0.00", "1.00"},      // 1.00499999... as a Single
      {5.5, "00.00", "05.50"},       {123.456, "0.00", "123.46"},   {0.0004, "0.000", "0.000"},
      {-0.001, "0.00", "0.00"},      {9.9999999, "0.000000", "10.000000"},
      {12345678, "0.000000", "12345678.000000"},                   {1e-5f, "0.000000", "0.000010"},
      {99.995f, "0.00", "100.00"},    {0, "0.00", "0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatPattern(c.v, c.pattern, NumberLocale::point()), c.point) << c.v;
  EXPECT_EQ(FormatPattern(0.5, "0.000000", NumberLocale::comma()), "0,500000");
}

TEST(DecimalText, RoundTripTextReadsBackExactly) {
  // Seven digits would not do: -123456792 would come back as -123456800, a different Single.
  for (float v : {0.1f, 1e8f, -123456792.0f, 3.4028235e38f, 1.17549435e-38f, 0.0123456f}) {
    const std::string s = RoundTripText(v);
    EXPECT_EQ(std::stof(s), v) << s;
  }
  EXPECT_EQ(RoundTripText(1e8f), "1E+08");
  // Tested as text because NaN compares unequal even to itself.
  EXPECT_EQ(RoundTripText(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

}  // namespace
}  // namespace delvaris
