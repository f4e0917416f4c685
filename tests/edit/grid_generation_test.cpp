/*
 * Checks the generators that lay out measuring sites on a wafer and the rules for the boxes where
 * their sizes are typed. Cartesian grids are rows of a lattice cut to the test circle, circular
 * grids are a centre with rings around it, and the site count must agree with the points actually
 * made. Besides positions, the tests pin the order of the points, since a site's number follows
 * from its place in the list.
 */
#include "edit/grid_generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace delvaris {
namespace {

TEST(CartesianGrid, LatticeInsideTheTestCircle) {
  const auto points = MakeCartesianGrid(20, 20, 190.0f);
  EXPECT_EQ(static_cast<int>(points.size()), CountCartesianSites(20, 20, 190.0f));
  std::set<float> xs;
  for (const GridPoint& p : points) {
    xs.insert(p.x);
    EXPECT_FALSE(std::abs(p.x) == 90.0f && std::abs(p.y) == 90.0f) << "corner kept";
    // The bound leaves one percent over the squared radius, 9115.25 against 9025. The site (90,
    // 30) with 9000 is kept, while (70, 70) with 9800 has to go.
    EXPECT_LT(p.x * p.x + p.y * p.y, 1.01f * 95.0f * 95.0f);
  }
  EXPECT_EQ(xs, (std::set<float>{-90, -70, -50, -30, -10, 10, 30, 50, 70, 90}));
  // Rows from the top, each from the largest x.
  EXPECT_EQ(points.front().y, 90.0f);
  EXPECT_EQ(points.back().y, -90.0f);
  EXPECT_GT(points[0].x, points[1].x);
  // Only y is compared, so equal values within a row pass and a later row may not lie higher.
  EXPECT_TRUE(std::is_sorted(points.begin(), points.end(), [](auto a, auto b) { return a.y > b.y; }));
}

TEST(CartesianGrid, CountsAndTheColumnCap) {
  struct Case {
    int resX, resY;
    float testDiam;
    float xStep;  // distance of neighbours within a row
  };
  const Case cases[] = {
      {20, 20, 190.0f, 20.0f},
      {20, 10, 190.0f, 20.0f},
      {1, 5, 300.0f, 2.0f},   // nx = 152 > 100: 100 columns, step round(300 / 196) = 2
      {3, 3, 999.0f, 5.0f},   // nx = 168 > 100: step round(999 / 196) = 5
  };
  for (const Case& c : cases) {
    const auto points = MakeCartesianGrid(c.resX, c.resY, c.testDiam);
    ASSERT_GT(points.size(), 1u);
    EXPECT_EQ(static_cast<int>(points.size()), CountCartesianSites(c.resX, c.resY, c.testDiam));
    // The first two points belong to the top row, so their distance is the column step. When the
    // columns are capped, this step is wider than the one asked for.
    EXPECT_EQ(points[0].x - points[1].x, c.xStep) << c.resX;
  }
  // The count is reported above the limit rather than cut to it, so a caller can compare the two.
  EXPECT_GT(CountCartesianSites(1, 1, 999.0f), kMaxCartesianSites);
}

TEST(CircularGrid, CentreAndRingsFromTheTop) {
  EXPECT_EQ(MakeCircularGrid(1, 190.0f).size(), 1u);
  const auto nine = MakeCircularGrid(9, 190.0f);
  ASSERT_EQ(nine.size(), 9u);
  EXPECT_EQ(nine[0].x, 0.0f);
  EXPECT_EQ(nine[0].y, 0.0f);
  EXPECT_NEAR(nine[1].x, 0.0f, 1e-4);
  EXPECT_FLOAT_EQ(nine[1].y, 95.0f);
  // Eight ring sites stand 45 degrees apart, which puts the second one at 95 / sqrt(2) = 67.175 on
  // both axes.
  EXPECT_NEAR(nine[2].x, -67.17514f, 1e-3);
  EXPECT_NEAR(nine[2].y, 67.17514f, 1e-3);
  EXPECT_NEAR(nine[3].x, -95.0f, 1e-3);  // counter-clockwise: top, left, bottom, right
  EXPECT_NEAR(nine[5].y, -95.0f, 1e-3);
  EXPECT_NEAR(nine[7].x, 95.0f, 1e-3);

  for (int n : kCircularGridCounts) {
    const auto points = MakeCircularGrid(n, 190.0f);
    ASSERT_EQ(static_cast<int>(points.size()), n);
    const GridPoint outer = points.back();
    if (n > 1) {
      EXPECT_NEAR(std::hypot(outer.x, outer.y), 95.0, 1e-3) << n;
    }
    for (const GridPoint& p : points) EXPECT_TRUE(InsideTestCircle(p.x, p.y, 190.0f)) << n;
  }
  // Ring k holds 8k sites, so 19 rings and the centre make 1 + 8 * 190 = 1521. Ring 1 takes
  // indexes 1 to 8, and index 9 opens ring 2.
  const auto big = MakeCircularGrid(1521, 190.0f);
  EXPECT_NEAR(big[1].y, 95.0f / 19.0f, 1e-4);  // ring 1 of 19
  EXPECT_NEAR(big[9].y, 2 * 95.0f / 19.0f, 1e-4);  // site 10 opens ring 2
}

TEST(GridBoxes, ResolutionAndUserBoxRules) {
  const NumberLocale locale = NumberLocale::comma();
  struct Case {
    const char* text;
    const char* replacement;  // null: the text stays
    int value;
  };
  // An empty box counts as 1 but stays empty, while zero, letters, fractions and exponents are
  // replaced by "1".
  const Case cases[] = {{"20", nullptr, 20}, {"", nullptr, 1}, {"0", "1", 1},  {"a", "1", 1},
                        {"1,5", "1", 1},     {"2e1", "1", 1},  {"99", nullptr, 99}};
  for (const Case& c : cases) {
    const ResolutionEntry e = ResolutionBoxRule(c.text, locale);
    EXPECT_EQ(e.value, c.value) << c.text;
    EXPECT_EQ(e.replacement.has_value(), c.replacement != nullptr) << c.text;
    if (c.replacement && e.replacement) {
      EXPECT_EQ(*e.replacement, c.replacement);
    }
  }
  // No result means the text may stay as typed.
  EXPECT_FALSE(UserBoxRule("", locale));
  EXPECT_FALSE(UserBoxRule("121", locale));
  EXPECT_EQ(UserBoxRule("x", locale), "1");
  EXPECT_EQ(MakeUserGrid(3).size(), 3u);
}

}  // namespace
}  // namespace delvaris
