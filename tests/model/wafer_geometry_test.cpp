/*
 * Exercises the operations that turn, mirror, shift and zone-average the sites of a wafer map. The
 * tests build a small map, apply the operation in place and compare coordinates or values by site
 * number, which starts at 1. Expected figures come from worked cases, from symmetry, or from a
 * slower second implementation of the zone rule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "edit/ops_maps.h"
#include "model/wafer.h"

namespace delvaris {
namespace {

using test::mapWith;

struct Moved {
  float x, y;
};

// Returns copies, so the old places survive a later move of the map. Site i is at index i - 1.
std::vector<Moved> positions(const wafer& w) {
  std::vector<Moved> out;
  for (int i = 1; i <= w.siteCount(); ++i) out.push_back({w.siteX(i), w.siteY(i)});
  return out;
}

struct RotateCase {
  const char* name;
  float angle;
  Moved from, to;
};

class Rotate : public ::testing::TestWithParam<RotateCase> {};

// Clockwise by a means x' = x cos a + y sin a and y' = y cos a - x sin a. For (30, 0) and 359
// degrees, y' is -30 * -0.01745, about 0.5236. The value has to travel with its site.
TEST_P(Rotate, TurnsClockwiseAboutTheCentre) {
  const RotateCase& c = GetParam();
  wafer w = mapWith({{c.from.x, c.from.y, 7}, {0, 0, 3}});
  w.rotate(c.angle);
  EXPECT_NEAR(w.siteX(1), c.to.x, 1e-4);
  EXPECT_NEAR(w.siteY(1), c.to.y, 1e-4);
  EXPECT_EQ(w.siteValue(1), 7.0f);
  // The centre stays.
  EXPECT_EQ(w.siteX(2), 0.0f);
  EXPECT_EQ(w.siteY(2), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Wafer, Rotate,
                         ::testing::Values(RotateCase{"top_by_90", 90, {0, 30}, {30, 0}},
                                           RotateCase{"right_by_90", 90, {30, 0}, {0, -30}},
                                           RotateCase{"bottom_by_90", 90, {0, -30}, {-30, 0}},
                                           RotateCase{"left_by_270", 270, {-30, 0}, {0, -30}},
                                           RotateCase{"diagonal_by_45", 45, {10, 10}, {std::sqrt(200.0f), 0}},
                                           RotateCase{"by_359", 359, {30, 0}, {29.99543f, 0.5235714f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Wafer, MirrorsNegateOneCoordinate) {
  wafer w = mapWith({{10, 20, 1}, {-3, 0, 2}});
  w.mirror_X();
  EXPECT_EQ(w.siteX(1), 10.0f);
  EXPECT_EQ(w.siteY(1), -20.0f);
  // EXPECT_EQ treats -0 and 0 as equal, so the sign bit is tested itself.
  EXPECT_FALSE(std::signbit(w.siteY(2)));  // no "-0" on the axis
  w.mirror_Y();
  EXPECT_EQ(w.siteX(1), -10.0f);
  EXPECT_EQ(w.siteX(2), 3.0f);
  wafer empty;
  empty.mirror_X();
  empty.mirror_Y();
  EXPECT_EQ(empty.siteCount(), 0);
}

struct MoveCase {
  const char* name;
  float dx, dy;
  bool moved;
};

class MoveGrid : public ::testing::TestWithParam<MoveCase> {};

// A site on the test circle's edge (radius 95) and one inside.
TEST_P(MoveGrid, MovesEverySiteOrNone) {
  const MoveCase& c = GetParam();
  wafer w = mapWith({{0, 95, 1}, {-50, 0, 2}});
  const auto before = positions(w);
  EXPECT_EQ(w.MoveGrid(c.dx, c.dy), c.moved);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(w.siteX(i), before[i - 1].x + (c.moved ? c.dx : 0));
    EXPECT_EQ(w.siteY(i), before[i - 1].y + (c.moved ? c.dy : 0));
  }
}

// other_site_crosses brings the edge site inside, to (-46, 5), but would take the other to (-96,
// -90), outside the circle, so neither may move. A step of 1 along the edge fails too: (1, 95) has
// a radius of about 95.005.
INSTANTIATE_TEST_SUITE_P(Wafer, MoveGrid,
                         ::testing::Values(MoveCase{"outwards_by_1", 0, 1, false},
                                           MoveCase{"along_the_edge_outwards", 1, 0, false},
                                           MoveCase{"inwards", 0, -10, true},
                                           MoveCase{"other_site_crosses", -46, -90, false},
                                           MoveCase{"diagonal_inwards", 5, -5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Wafer, RadialZoneAverageOnNineSitesAveragesTheRing) {
  // The centre and a ring of 8 on the test circle.
  wafer w = test::circularMap(1, [](float x, float y) { return x > 0 ? 10.0f : (y > 0 ? 4.0f : 1.0f); });
  w.OverwriteGridValue(1, 0, 0, 100);
  float ringSum = 0;
  for (int i = 2; i <= 9; ++i) ringSum += w.siteValue(i);
  w.radial_zone_average();
  EXPECT_EQ(w.siteValue(1), 100.0f);
  for (int i = 2; i <= 9; ++i) EXPECT_FLOAT_EQ(w.siteValue(i), ringSum / 8) << i;
}

TEST(Wafer, RadialZonesOfACircularGridAreItsRings) {
  // 49 sites: b = 4 zones, the centre and three rings; a ring's mean is its radius.
  wafer w = test::circularMap(3, [](float x, float y) { return std::sqrt(x * x + y * y) + x; });
  w.radial_zone_average();
  EXPECT_EQ(w.siteValue(1), 0.0f);
  int i = 2;
  // The added x cancels over a symmetric ring, which leaves the radius 95 / 3 * d. Ring d has 8 *
  // d sites, numbered after the inner rings: 1 + 8 + 16 + 24 = 49.
  for (int d = 1; d <= 3; ++d)
    for (int k = 0; k < 8 * d; ++k, ++i) EXPECT_NEAR(w.siteValue(i), 95.0f / 3 * d, 1e-3) << i;
}

TEST(Wafer, RadialZoneAverageCollectsSitesBeyondTheTestCircleInTheLastZone) {
  // 4 sites: b = round(1.5 + 0.4999) = 2 zones of width 190/3; 31 mm is still inside the
  // centre zone, 200 mm beyond the test circle joins the outer one.
  wafer w = mapWith({{0, 0, 1}, {0, 31, 2}, {0, 40, 4}, {0, 200, 6}});
  w.radial_zone_average();
  EXPECT_FLOAT_EQ(w.siteValue(1), 1.5f);
  EXPECT_FLOAT_EQ(w.siteValue(2), 1.5f);
  EXPECT_FLOAT_EQ(w.siteValue(3), 5.0f);
  EXPECT_FLOAT_EQ(w.siteValue(4), 5.0f);
}

// The zone rule read literally: one pass over every site per zone.
std::vector<float> zonesByPasses(const wafer& w) {
  const float n = w.GetNop();
  const int b = static_cast<int>(std::nearbyint((std::sqrt(n) + 1.0f) / 2.0f + 0.4999f));
  // The centre zone is half a width deep and the others a full width, so 2b - 1 half widths make
  // up the test radius.
  const float width = w.test_diam / static_cast<float>(2 * b - 1);
  std::vector<float> v;
  for (int k = 1; k <= w.siteCount(); ++k) v.push_back(w.siteValue(k));
  for (int z = 0; z < b; ++z) {
    // Zone 0 starts below zero so that a site at the very centre passes the strict lower test. A
    // site on a bound belongs to the inner of the two zones, and the last zone has no outer bound.
    const float inner = (static_cast<float>(z) - 0.5f) * width, outer = (static_cast<float>(z) + 0.5f) * width;
    float sum = 0;
    int count = 0;
    std::vector<int> members;
    for (int k = 1; k <= w.siteCount(); ++k) {
      const float r = std::sqrt(w.siteX(k) * w.siteX(k) + w.siteY(k) * w.siteY(k));
      if (r > inner && (z == b - 1 || r <= outer)) sum += v[k - 1], ++count, members.push_back(k);
    }
    // Writing back here does not disturb later zones, because no site belongs to two. An empty
    // zone has no members, so there is no division by its count of 0.
    for (int k : members) v[k - 1] = sum / static_cast<float>(count);
  }
  return v;
}

TEST(Wafer, RadialZonesMatchTheLiteralRuleAlsoOnTheBounds) {
  std::vector<test::SiteSpec> sites;
  uint32_t state = 3;
  // The top 24 bits fit a float exactly, so dividing by 2^24 gives values from 0 to just below 1.
  auto unit = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  };
  const float width = 190.0f / 19.0f;  // 100 sites: 10 zones
  for (int z = 0; z < 10; ++z) sites.push_back({0, (static_cast<float>(z) + 0.5f) * width, unit()});
  while (sites.size() < 100) sites.push_back({240 * unit() - 120, 240 * unit() - 120, 100 * unit()});
  wafer w = mapWith(sites);
  // Must be computed first, since the averaging overwrites the values it reads.
  const auto expected = zonesByPasses(w);
  w.radial_zone_average();
  for (int k = 1; k <= 100; ++k) EXPECT_EQ(w.siteValue(k), expected[k - 1]) << k;
}

// By the zone formula three sites would still make two zones and turn the values 2 and 9 into 5.5;
// they must stay as they are instead.
TEST(Wafer, RadialZoneAverageNeedsMoreThanThreeSites) {
  wafer w = mapWith({{0, 0, 1}, {0, 50, 2}, {50, 0, 9}});
  w.radial_zone_average();
  EXPECT_EQ(w.siteValue(1), 1.0f);
  EXPECT_EQ(w.siteValue(2), 2.0f);
  EXPECT_EQ(w.siteValue(3), 9.0f);
}

}  // namespace
}  // namespace delvaris
