/*
 * Checks that scale, colour classes and legend captions agree with one another. Each test builds a
 * small map from bare values and takes its scale from ComputeValueScale. Where classes are tested,
 * values become heights through heightOf before a class is asked for, so the class functions see
 * what a plot would hand them. The sigma legend is built from a factor alone, without a map.
 */
#include "plots/value_scale.h"

#include <gtest/gtest.h>

namespace delvaris {
namespace {

// All sites share the point (0, 0) because the scale depends on the values alone. MaxMin runs
// last, when every value is in, so the extremes cover them all.
wafer dataMap(std::initializer_list<float> values) {
  wafer w;
  w.SetNop(static_cast<float>(values.size()));
  for (float v : values) w.SetGridValue(0, 0, v);
  w.MaxMin();
  return w;
}

// Height of a value on a full scale Z, as the plots compute it.
float heightOf(float v, const ValueScale& s, float Z) { return (v - s.low) * Z / (s.top - s.low); }

TEST(ValueScale, DataScaleLabelsAndClasses) {
  const wafer w = dataMap({0, 10, 5});
  const ValueScale s = ComputeValueScale(w);
  EXPECT_FALSE(s.clipped);
  EXPECT_EQ(s.top, 10);
  EXPECT_EQ(s.bottom, 0);
  // The scale starts one band below the least value: 0 to 10 in ten bands gives a band of 1, so
  // low is -1. The value 0 then stands at 1 * 100 / 11 = 9.09 and not on the floor.
  EXPECT_FLOAT_EQ(s.low, -1);
  const Legend legend = scale_colored(w, NumberLocale::point());
  EXPECT_EQ(legend.rows[0].caption, "9.0 - 10.0");
  EXPECT_EQ(legend.rows[9].caption, "0.0 - 1.0");
  for (int k = 0; k < 10; ++k) {
    EXPECT_TRUE(legend.rows[k].visible);
    EXPECT_EQ(legend.rows[k].paletteIndex, ClassColours(k + 1));
    EXPECT_EQ(legend.rows[k].caption.find(">"), std::string::npos);
  }
  // Each band includes its lower edge.
  const float Z = 100;
  struct Case {
    float value;
    int cls;
  };
  for (const Case& c : {Case{10, 1}, Case{9.01f, 1}, Case{8.99f, 2}, Case{5.01f, 5}, Case{4.99f, 6}, Case{1.01f, 9},
                        Case{0.99f, 10}, Case{0, 10}})
    EXPECT_EQ(ClassOfHeight(heightOf(c.value, s, Z), Z, s), ClassColours(c.cls)) << c.value;
}

TEST(ValueScale, UserLimitsClipTheScale) {
  wafer w = dataMap({0, 12, 6});
  w.setMaximalMinial(10, 2);
  const ValueScale s = ComputeValueScale(w);
  EXPECT_TRUE(s.clipped);
  // The limits 10 and 2 span the eight inner classes, so a band is (10 - 2) / 8 = 1. One further
  // band at either end holds the clipped values, which gives top 11 and bottom 1.
  EXPECT_EQ(s.top, 11);
  EXPECT_EQ(s.bottom, 1);
  const Legend legend = scale_colored(w, NumberLocale::comma());
  EXPECT_EQ(legend.rows[0].caption, "10,0 > ");
  EXPECT_EQ(legend.rows[1].caption, "9,0 - 10,0");
  EXPECT_EQ(legend.rows[9].caption, " < 2,0");
  const float Z = 250;
  EXPECT_EQ(ClassOfHeight(heightOf(10.5f, s, Z), Z, s), ClassColours(1));
  EXPECT_EQ(ClassOfHeight(heightOf(1.5f, s, Z), Z, s), ClassColours(10));
  // 12 lies above top, so its height exceeds Z, and it must still get the end class.
  EXPECT_EQ(ClassOfHeight(heightOf(12, s, Z), Z, s), ClassColours(1));
  EXPECT_EQ(ClassOfHeight(heightOf(0, s, Z), Z, s), ClassColours(10));
}

TEST(ValueScale, FlatScaleIsGreenWithEqualLabels) {
  const wafer w = dataMap({4, 4, 4});
  const ValueScale s = ComputeValueScale(w);
  // Equal values leave no span. Low is moved to 4 * 0.9 - 0.001 = 3.599, since heightOf divides by
  // top - low.
  EXPECT_FLOAT_EQ(s.low, 4 * 0.9f - 0.001f);
  EXPECT_LT(s.low, 4);
  EXPECT_EQ(ClassOfHeight(heightOf(4, s, 100), 100, s), kGreen);
  const Legend legend = scale_colored(w, NumberLocale::point());
  for (const LegendRow& row : legend.rows) EXPECT_EQ(row.caption, "4.000 - 4.000");
  // A negative value needs the factor 1.1: with 0.9, -2 would become about -1.8 and low would lie
  // above the data.
  EXPECT_FLOAT_EQ(ComputeValueScale(dataMap({-2, -2})).low, static_cast<float>(-2 * 1.1 - 0.001));
}

TEST(ValueScale, LabelPrecisionFollowsTheBandWidth) {
  // A span of 0.05 has bands of 0.005 and needs three decimals; a span of 0.5 has bands of 0.05
  // and needs two.
  EXPECT_EQ(scale_colored(dataMap({1, 1.05f}), NumberLocale::point()).rows[0].caption, "1.045 - 1.050");
  EXPECT_EQ(scale_colored(dataMap({1, 1.5f}), NumberLocale::point()).rows[0].caption, "1.45 - 1.50");
}

TEST(ValueScale, SigmaClassesAndRows) {
  const wafer w = dataMap({0, 10, 5, 5});  // mean 5, StdDev ≈ 4.08
  const ValueScale s = ComputeValueScale(w);
  const float Z = 100;
  // One sigma about the mean reaches from 5 - 4.08 = 0.92 to 9.08, so 9.9 is above it and 0.1
  // below.
  EXPECT_EQ(SigmaClassOfHeight(heightOf(9.9f, s, Z), Z, s, w, 1, true), kRed);
  EXPECT_EQ(SigmaClassOfHeight(heightOf(0.1f, s, Z), Z, s, w, 1, true), kBlue);
  EXPECT_EQ(SigmaClassOfHeight(heightOf(5, s, Z), Z, s, w, 1, true), kGreen);
  EXPECT_EQ(SigmaClassOfHeight(heightOf(9.9f, s, Z), Z, s, w, 1, false), kGreen);

  const Legend legend = scale_sigma(0.5f, NumberLocale::point());
  EXPECT_TRUE(legend.sigmaMarks);
  EXPECT_EQ(legend.rows[0].caption, ">   0.5");
  EXPECT_EQ(legend.rows[0].paletteIndex, kRed);
  EXPECT_EQ(legend.rows[2].caption, "+-  0.5");
  EXPECT_EQ(legend.rows[2].paletteIndex, kGreen);
  EXPECT_EQ(legend.rows[4].caption, "< - 0.5");
  EXPECT_EQ(legend.rows[4].paletteIndex, kBlue);
  for (int k : {1, 3, 5, 6, 7, 8, 9}) EXPECT_FALSE(legend.rows[k].visible) << k;
}

}  // namespace
}  // namespace delvaris
