#include "model/number_prefix.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/file_names.h"

namespace delvaris {
namespace {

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

TEST(NumberPrefix, HugeAndTinyExponentsDoNotFail) {
  EXPECT_TRUE(std::isinf(NumberPrefix("1e999")));
  EXPECT_TRUE(std::isinf(NumberPrefix("-1e999")));
  EXPECT_LT(NumberPrefix("-1e999"), 0);
  EXPECT_EQ(NumberPrefix("1e-999"), 0.0);
  EXPECT_EQ(NumberPrefix("0." + std::string(400, '0') + "1"), 0.0);
  EXPECT_DOUBLE_EQ(NumberPrefix(std::string(500, '9') + "e-600"), 1e-100);
  EXPECT_DOUBLE_EQ(NumberPrefix(std::string(100, '0') + "1.25"), 1.25);  // longer than any buffer
}

TEST(FileNames, PartAndBase) {
  struct Case {
    const char* path;
    const char* part;
    const char* base;
  };
  const Case cases[] = {
      {"C:\\maps\\a.b.map", "a.b.map", "a"},
      {"/home/u/lot1.w3.map", "lot1.w3.map", "lot1"},
      {"plain", "plain", "plain"},
      {"dir\\", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileNamePart(c.path), c.part) << c.path;
    EXPECT_EQ(BaseName(c.path), c.base) << c.path;
  }
}

}  // namespace
}  // namespace delvaris
