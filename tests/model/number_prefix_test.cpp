/*
 * Checks how a number is read from the front of a text, how paths and save filters are split, and
 * that a quick parser for fixed fields gives the same doubles as the general reader. Hand-picked
 * tables state the rules; pseudo-random loops then compare two routes for exact equality, with
 * fixed seeds so that a failure can be repeated.
 */
#include "model/number_prefix.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>

#include "model/file_names.h"

namespace delvaris {
namespace {

// Blanks, tabs and line breaks are skipped even between digits, while a comma or a second point
// ends the number. D is an exponent letter like E, and an exponent without digits is dropped. &H
// starts hexadecimal, &O or a bare & octal: &17 is 8 + 7 = 15. Text without a number gives 0.
TEST(NumberPrefix, ReadsTheLeadingNumberOnly) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"12.5 mm", 12.5},     {"-1.5E+02x", -150},  {"1,5", 1},          {"1 2 3", 123},
      {"", 0},               {"abc", 0},           {"  -45.0000 ", -45}, {".5000000", 0.5},
      {"-.500000", -0.5},    {"+7", 7},            {"1.5D3", 1500},     {"2e-3", 0.002},
      {"1.5E", 1.5},         {"1.5E+", 1.5},       {"3.", 3},           {"-", 0},
      {".", 0},              {"\t4\n2", 42},       {"&H1F", 31},        {"&hff", 255},
      {"&O17", 15},          {"&17", 15},          {"&H", 0},           {"1.2.3", 1.2},
      {"- 3", -3},           {"1e5e3", 1e5},       {"0.0123456", 0.0123456},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NumberPrefix(c.text), c.value) << '"' << c.text << '"';
}

// Short plain numbers take a quick route; it must round exactly as from_chars does.
TEST(NumberPrefix, QuickRouteRoundsLikeFromChars) {
  uint32_t state = 5;
  // Unsigned arithmetic wraps modulo 2^32. The lowest bits of such a generator repeat quickly, so
  // the digits below are drawn from bit 16 upwards.
  auto next = [&] { return state = state * 1664525u + 1013904223u; };
  for (int i = 0; i < 100000; ++i) {
    std::string s;
    const int digits = 1 + static_cast<int>(next() % 15);
    const int point = static_cast<int>(next() % (digits + 1));
    for (int k = 0; k < digits; ++k) {
      // When point equals digits, k never reaches it and the text is a plain integer; 0 puts the
      // point first.
      if (k == point) s.push_back('.');
      s.push_back(static_cast<char>('0' + (next() >> 16) % 10));
    }
    double expected = 0;
    std::from_chars(s.data(), s.data() + s.size(), expected);
    ASSERT_EQ(NumberPrefix(s), expected) << s;
    ASSERT_EQ(NumberPrefix("-" + s + " mm"), -expected) << s;
  }
}

TEST(NumberPrefix, HugeAndTinyExponentsDoNotFail) {
  EXPECT_TRUE(std::isinf(NumberPrefix("1e999")));
  EXPECT_TRUE(std::isinf(NumberPrefix("-1e999")));
  EXPECT_LT(NumberPrefix("-1e999"), 0);
  EXPECT_EQ(NumberPrefix("1e-999"), 0.0);
  EXPECT_EQ(NumberPrefix("0." + std::string(400, '0') + "1"), 0.0);
  // The 500 digits alone, about 1e500, overflow a double; only digits and exponent taken together
  // give 1e-100.
  EXPECT_DOUBLE_EQ(NumberPrefix(std::string(500, '9') + "e-600"), 1e-100);
  EXPECT_DOUBLE_EQ(NumberPrefix(std::string(100, '0') + "1.25"), 1.25);  // longer than any buffer
}

TEST(FileNames, PartAndBase) {
  struct Case {
    const char* path;
    const char* part;
    const char* base;
    const char* folder;
  };
  const Case cases[] = {
      {"C:\\maps\\a.b.map", "a.b.map", "a", "C:\\maps\\"},
      {"/home/u/lot1.w3.map", "lot1.w3.map", "lot1", "/home/u/"},
      {"plain", "plain", "plain", ""},
      {"dir\\", "", "", "dir\\"},
      {"", "", "", ""},
  };
  // Both kinds of separator count, the folder keeps its trailing one, and the base ends at the
  // first point, not the last.
  for (const Case& c : cases) {
    EXPECT_EQ(FileNamePart(c.path), c.part) << c.path;
    EXPECT_EQ(BaseName(c.path), c.base) << c.path;
    EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
  }
}

TEST(FileNames, SuffixOfASaveFilter) {
  EXPECT_EQ(FilterSuffix("DELVARIS (*.map)|*.map"), "map");
  EXPECT_EQ(FilterSuffix("Excel (Text Format) (*.txt)|*.txt"), "txt");
  EXPECT_EQ(FilterSuffix("All Files (*.*)|*.*"), "");
  EXPECT_EQ(FilterSuffix("Any|*"), "");
  EXPECT_EQ(FilterSuffix("no pattern"), "");
}

}  // namespace
}  // namespace delvaris

namespace delvaris {
namespace {

// The 8-character fast path must agree with the general reader bit for bit.
TEST(ParsePlainField8, AgreesWithNumberPrefix) {
  const char* accepted[] = {"12345678", "-1234567", ".1234567", "1234567.", "-.500000", "0.000000",
                            "-0.00001", "00000000", "99999999", "-45.0000", "12.50000", "-9999999"};
  for (const char* f : accepted) {
    double v = -1;
    ASSERT_TRUE(ParsePlainField8(f, v)) << f;
    EXPECT_EQ(v, NumberPrefix(f)) << f;
  }
  const char* refused[] = {"1.2.3456", "12 45678", "+1234567", "1e+05000", "--123456", "abcdefgh",
                           "1234567-", "-.......", "1,234567", "1234567\r"};
  for (const char* f : refused) {
    // The preset -1 shows that a refused field leaves the output untouched.
    double v = -1;
    EXPECT_FALSE(ParsePlainField8(f, v)) << f;
    EXPECT_EQ(v, -1) << f;
  }
  uint32_t state = 99;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1664525u + 1013904223u;
    char f[9];
    const char alphabet[] = "0123456789.-";
    for (int k = 0; k < 8; ++k) {
      state = state * 1664525u + 1013904223u;
      f[k] = alphabet[(state >> 16) % (k == 0 ? 12 : 11)];  // "-" only in front
    }
    f[8] = '\0';
    double v;
    // Two points can be drawn; such a field is refused, and v, still unset, is not read.
    if (ParsePlainField8(f, v)) {
      ASSERT_EQ(v, NumberPrefix(f)) << f;
    }
  }
}

}  // namespace
}  // namespace delvaris
