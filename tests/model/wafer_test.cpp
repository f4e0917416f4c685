/*
 * Checks the site store of a wafer map and the figures derived from it. SetNop fixes the site
 * count, SetGridValue appends sites from 1 upwards, and MaxMin then computes the statistics, so
 * the calls have to come in that order. The limits of the data (maxi, mini) are kept apart from
 * those of the scale (maximal, minimal), which can be set separately.
 */
#include "model/wafer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace delvaris {
namespace {

wafer withValues(const std::vector<float>& values) {
  wafer w;
  // Has to come before the loop: it clears the sites and sets how many can be appended.
  w.SetNop(static_cast<float>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) w.SetGridValue(static_cast<float>(i), 0.0f, values[i]);
  w.MaxMin();
  return w;
}

struct StatisticsCase {
  const char* name;
  std::vector<float> values;
  float mean, stdDev, maxi, mini, range, low;
  bool hiLoIsInteger;
  float hiLo;
};

class Statistics : public ::testing::TestWithParam<StatisticsCase> {};

TEST_P(Statistics, MaxMinGivesTheStatedFigures) {
  const StatisticsCase& c = GetParam();
  const wafer w = withValues(c.values);
  EXPECT_FLOAT_EQ(w.mean, c.mean);
  EXPECT_NEAR(w.StdDev, c.stdDev, 1e-4);
  EXPECT_EQ(w.maxi, c.maxi);
  EXPECT_EQ(w.mini, c.mini);
  // MaxMin also sets the scale limits to those of the data.
  EXPECT_EQ(w.maximal, c.maxi);
  EXPECT_EQ(w.minimal, c.mini);
  EXPECT_FLOAT_EQ(w.range, c.range);
  EXPECT_FLOAT_EQ(w.low, c.low);
  EXPECT_EQ(w.HiLo.isInteger(), c.hiLoIsInteger);
  EXPECT_FLOAT_EQ(w.HiLo.toSingle(), c.hiLo);
}

// Without spread, low is put below the value: 5 * 0.9 - 0.001 = 4.499, but -2 * 1.1 - 0.001 =
// -2.201, since a factor of 0.9 would raise a negative value. HiLo is 100 * (maxi - mini) / (maxi
// + mini), so 1 to 4 gives 100 * 3 / 5 = 60; a sum of 0 gives an integer 0 instead. StdDev divides
// by n - 1, yet is 0 for one site.
INSTANTIATE_TEST_SUITE_P(
    Wafer, Statistics,
    ::testing::Values(
        StatisticsCase{"one_positive", {5}, 5, 0, 5, 5, 0, 4.499f, false, 0},
        StatisticsCase{"one_negative", {-2}, -2, 0, -2, -2, 0, -2.201f, false, 0},
        StatisticsCase{"symmetric", {-1, 1}, 0, std::sqrt(2.0f), 1, -1, 2, -1, true, 0},
        StatisticsCase{"sample_not_population", {1, 2, 3, 4}, 2.5f, std::sqrt(5.0f / 3.0f), 4, 1, 3, 1, false, 60},
        StatisticsCase{"all_equal", {7, 7, 7}, 7, 0, 7, 7, 0, static_cast<float>(7 * 0.9 - 0.001), false, 0},
        StatisticsCase{"all_zero", {0, 0}, 0, 0, 0, 0, 0, -0.001f, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Wafer, OneSiteHiLoIsASingleZero) {
  // maxi + mini = 10, not 0: a Single, although its value is 0.
  const wafer w = withValues({5});
  EXPECT_FALSE(w.HiLo.isInteger());
}

TEST(Wafer, ZeroTestReplacesTinyValuesAndFlagsThem) {
  struct Case {
    float stored;
    float kept;
    bool zero, negative;
  };
  // Magnitudes below 1e-15 become 0, while 1e-15 itself is kept. A replaced value sets the zero
  // flag only, so -5e-16 does not count as negative.
  const Case cases[] = {
      {1e-16f, 0.0f, true, false},  {-5e-16f, 0.0f, true, false}, {0.0f, 0.0f, true, false},
      {1e-15f, 1e-15f, false, false}, {-1e-15f, -1e-15f, false, true}, {-3.0f, -3.0f, false, true},
      {2.0f, 2.0f, false, false},
  };
  for (const Case& c : cases) {
    wafer w;
    w.SetNop(1);
    w.SetGridValue(1, 2, c.stored);
    std::array<float, 3> xy{};
    EXPECT_EQ(w.GetGridValue(1, xy), c.kept) << c.stored;
    EXPECT_EQ(xy[1], 1.0f);
    EXPECT_EQ(xy[2], 2.0f);
    EXPECT_EQ(w.FW_NUll, c.zero) << c.stored;
    EXPECT_EQ(w.FW_Negativ, c.negative) << c.stored;
  }
}

TEST(Wafer, AppendingBeyondTheCountIsIgnored) {
  wafer w;
  w.SetNop(3);
  for (int i = 1; i <= 4; ++i) w.SetGridValue(static_cast<float>(i), 0, static_cast<float>(10 * i));
  // The append position stops at count + 1. SetGridValueD addresses a site by number and leaves
  // that position alone.
  EXPECT_EQ(w.nextPoint(), 4.0f);
  EXPECT_EQ(w.siteCount(), 3);
  EXPECT_EQ(w.siteValue(3), 30.0f);
  w.SetGridValueD(4, 0, 0, 99);  // above the count: ignored
  w.SetGridValueD(2, 5, 6, 77);
  EXPECT_EQ(w.siteValue(2), 77.0f);
  EXPECT_EQ(w.nextPoint(), 4.0f);
}

TEST(Wafer, SetNopRoundsHalfToEvenAndClearsSites) {
  wafer w;
  w.SetNop(12.5f);
  EXPECT_EQ(w.siteCount(), 12);
  // Halves go to the even neighbour, 12.5 to 12 and 13.5 to 14, while GetNop still returns the
  // unrounded figure.
  w.SetNop(13.5f);
  EXPECT_EQ(w.siteCount(), 14);
  EXPECT_EQ(w.GetNop(), 13.5f);
  w.SetGridValue(1, 1, 1);
  w.SetNop(2);
  EXPECT_EQ(w.siteValue(1), 0.0f);
}

TEST(Wafer, ResetClearsStatisticsButKeepsTextsAndGeometry) {
  wafer w = withValues({1, 2, 3});
  w.WafDiam = 200;
  w.lot = "L1";
  w.Save = true;
  w.setContourMsgPending(false);
  w.SetGridValue(0, 0, -1);  // beyond the count, ignored
  w.reset();
  EXPECT_EQ(w.GetNop(), 0.0f);
  EXPECT_EQ(w.siteCount(), 0);  // no site may be read, though the position tables stay
  EXPECT_EQ(w.nextPoint(), 1.0f);
  EXPECT_TRUE(w.contourMsgPending());
  EXPECT_EQ(w.WafDiam, 200.0f);
  EXPECT_EQ(w.lot, "L1");
  EXPECT_TRUE(w.Save);
  // With no sites MaxMin must give zeros; low then follows the rule for a map without spread, 0 -
  // 0.001.
  w.MaxMin();
  EXPECT_EQ(w.mean, 0.0f);
  EXPECT_EQ(w.StdDev, 0.0f);
  EXPECT_EQ(w.maxi, 0.0f);
  EXPECT_EQ(w.range, 0.0f);
  EXPECT_TRUE(w.HiLo.isInteger());
  EXPECT_FLOAT_EQ(w.low, -0.001f);
  // Storing after reset without SetNop must not write anywhere.
  w.SetGridValue(1, 1, 1);
  EXPECT_EQ(w.nextPoint(), 1.0f);
}

TEST(Wafer, UserScaleLeavesDataStatisticsAlone) {
  struct Case {
    float upper, lower, range, low;
    bool hiLoInteger;
    float hiLo;
  };
  const Case cases[] = {
      {10, 10, 0, 8.999f, false, 0},
      {0, 0, 0, -0.001f, true, 0},
      {150, 50, 100, 50, false, 50},
      {-5, -5, 0, -5.501f, false, 0},
      {4, -4, 8, -4, true, 0},
  };
  // Range, low and HiLo follow the scale by the same rules as for data: 150 and 50 give 100 * 100
  // / 200 = 50, while 4 and -4 add up to 0, hence the integer.
  for (const Case& c : cases) {
    wafer w = withValues({1, 2, 3, 4});
    w.setMaximalMinial(c.upper, c.lower);
    EXPECT_EQ(w.maximal, c.upper);
    EXPECT_EQ(w.minimal, c.lower);
    EXPECT_FLOAT_EQ(w.range, c.range);
    EXPECT_FLOAT_EQ(w.low, c.low);
    EXPECT_EQ(w.HiLo.isInteger(), c.hiLoInteger);
    EXPECT_FLOAT_EQ(w.HiLo.toSingle(), c.hiLo);
    EXPECT_EQ(w.maxi, 4.0f);
    EXPECT_EQ(w.mini, 1.0f);
    EXPECT_FLOAT_EQ(w.mean, 2.5f);
  }
}

TEST(Wafer, OutOfRangeIndicesNeverTouchMemory) {
  wafer w;
  w.SetNop(2);
  w.OverwriteGridValue(5, 1, 1, 1);
  w.OverwriteGridValue(-1, 1, 1, 1);
  w.SetGridValueD(-3, 1, 1, 1);
  // Preset to 9 to show that a read beyond the count clears the coordinates.
  std::array<float, 3> xy{9, 9, 9};
  EXPECT_EQ(w.GetGridValue(7, xy), 0.0f);
  EXPECT_EQ(xy[1], 0.0f);
  EXPECT_EQ(w.GetGridValue(-2, xy), 0.0f);
}

TEST(Wafer, LargestMapStatisticsUseDoubleSums) {
  // 32 767 sites of 1e6 + 0.5 alternating: a Single running sum would drift visibly.
  wafer w;
  w.SetNop(wafer::kMaxSites);
  for (int i = 1; i <= wafer::kMaxSites; ++i) w.SetGridValue(0, 0, i % 2 ? 1000000.5f : 999999.5f);
  w.MaxMin();
  // Floats near 1e6 are 0.0625 apart, so 0.07 allows one step. The sum reaches about 3.3e10, where
  // neighbouring floats are 2048 apart.
  EXPECT_NEAR(w.mean, 1000000.0f, 0.07);
  EXPECT_NEAR(w.StdDev, 0.5f, 1e-3);
}

}  // namespace
}  // namespace delvaris
