/*
 * Checks CompareMaps, which combines two wafer maps site by site, and CarriedValues, which brings
 * one map's values onto another map's grid. Maps on equal grids are combined directly. If site
 * counts or coordinates differ, the prompter is asked first, and after a yes the values of one map
 * are interpolated at the sites of the other. A ScriptedPrompter supplies the answers and records
 * the messages shown, so the tests can check both the result and the dialogue. Interpolation
 * called for a single site serves as the reference that carried values must match exactly.
 */
#include "edit/map_compare.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "edit/ops_maps.h"
#include "plots/interpolation.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

using test::circularMap;
using test::mapWith;
using test::ScriptedPrompter;

const std::string kDifferentCount = "Different number of sites, perform grid transformation ?";
const std::string kDifferentCoordinates = "Grid coordinates are different, perform grid transformation ?";

// Holds the value expected at site 1 and the file name expected for the result, which is built
// from the two names passed in.
struct OperationCase {
  CompareOperation op;
  float value;
  std::string name;
};

TEST(Compare, EveryOperationOnEqualGrids) {
  // The values 3 and 4 give whole or simple results: the root of 9 + 16 is 5, and |9 - 16| leaves
  // the root of 7. With Y smaller than X this last case would not show that the absolute value is
  // taken.
  const wafer X = mapWith({{0, 0, 3}, {10, 0, -3}}, "a.map");
  const wafer Y = mapWith({{0, 0, 4}, {10, 0, 4}}, "b.map");
  for (const OperationCase& c : std::vector<OperationCase>{
           {CompareOperation::Add, 7, "a+b"},
           {CompareOperation::Subtract, -1, "a-b"},
           {CompareOperation::Multiply, 12, "a*b"},
           {CompareOperation::Divide, 0.75f, "a/b"},
           {CompareOperation::Mean, 3.5f, "(a+b)/2"},
           {CompareOperation::RootSumSquares, 5, "SQR(a^2+b^2)"},
           {CompareOperation::RootDiffSquares, std::sqrt(7.0f), "SQR(|a^2-b^2|)"},
       }) {
    ScriptedPrompter prompter;
    const auto r = CompareMaps(X, Y, c.op, "a", "b", prompter);
    ASSERT_TRUE(r) << c.name;
    EXPECT_TRUE(prompter.shown.empty()) << c.name;  // equal grids: no question
    EXPECT_EQ(r->filename, c.name);
    EXPECT_FLOAT_EQ(r->siteValue(1), c.value) << c.name;
    EXPECT_EQ(r->GetNop(), 2.0f);
    EXPECT_EQ(r->siteX(2), 10.0f);
  }
}

TEST(Compare, AMapMinusItselfIsZeros) {
  const wafer X = circularMap(2, [](float x, float y) { return 100 + x - y; }, "s.map");
  ScriptedPrompter prompter;
  // The same object is passed as both operands, so the comparison must not change its inputs while
  // it works.
  const auto r = CompareMaps(X, X, CompareOperation::Subtract, "s.map", "s.map", prompter);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->filename, "s.map-s.map");
  for (int i = 1; i <= 25; ++i) EXPECT_EQ(r->siteValue(i), 0.0f);
  EXPECT_TRUE(r->FW_NUll);
  EXPECT_EQ(r->maxi, 0.0f);
}

// The interpolated values of a carried map are those of the reference scan, bit for bit.
void expectCarried(const wafer& result, const wafer& grid, const wafer& carried, const wafer& other, bool carriedIsX) {
  // The counts are compared first because the loop reads both maps by the same index. A failed
  // ASSERT only leaves this helper; the calling test goes on.
  ASSERT_EQ(result.siteCount(), grid.siteCount());
  for (int i = 1; i <= grid.siteCount(); ++i) {
    const float x = grid.siteX(i), y = grid.siteY(i);
    ASSERT_EQ(result.siteX(i), x);
    ASSERT_EQ(result.siteY(i), y);
    const float t = Interpolation(carried, x, y);
    // The difference is X minus Y whichever map was carried, so the interpolated value stands on
    // the left only when X is the carried one.
    const float expected = carriedIsX ? t - other.siteValue(i) : other.siteValue(i) - t;
    // Comparing the bits is stricter than comparing floats, which would take 0.0 and -0.0 as
    // equal.
    EXPECT_EQ(std::bit_cast<uint32_t>(result.siteValue(i)), std::bit_cast<uint32_t>(expected)) << i;
  }
}

TEST(Compare, DifferentCountsCarryTheSmallerMapEitherWay) {
  // This map has 9 sites and the large one 121. The larger grid is kept in both orders of the
  // arguments, and only the sign of the difference changes.
  const wafer small = circularMap(1, [](float x, float y) { return 50 + x + y; }, "small.map");
  const wafer large = circularMap(5, [](float x, float) { return 60 - x; }, "large.map");
  ASSERT_EQ(large.GetNop(), 121.0f);
  {
    ScriptedPrompter prompter;
    prompter.answers = {MessageAnswer::Yes};
    const auto r = CompareMaps(small, large, CompareOperation::Subtract, "s", "l", prompter);
    ASSERT_TRUE(r);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, kDifferentCount);
    EXPECT_EQ(prompter.shown[0].title, "Attention");
    EXPECT_EQ(prompter.shown[0].buttons, MessageButtons::YesNo);
    expectCarried(*r, large, small, large, true);
  }
  {
    ScriptedPrompter prompter;
    prompter.answers = {MessageAnswer::Yes};
    const auto r = CompareMaps(large, small, CompareOperation::Subtract, "l", "s", prompter);
    ASSERT_TRUE(r);
    expectCarried(*r, large, small, large, false);
  }
}

TEST(Compare, NoToTheQuestionMakesNothing) {
  const wafer small = circularMap(1, [](float, float) { return 1.0f; });
  const wafer large = circularMap(2, [](float, float) { return 2.0f; });
  ScriptedPrompter prompter;
  prompter.answers = {MessageAnswer::No};
  // A refusal gives an empty result, and no further message follows the question.
  EXPECT_FALSE(CompareMaps(small, large, CompareOperation::Add, "x", "y", prompter));
  EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST(Compare, OneMovedSiteUsesYsGrid) {
  const wafer X = circularMap(2, [](float x, float) { return 10 + x; }, "x.map");
  wafer Y = X;
  // Only the x of site 7 moves, by 1. The count stays the same, so the second question is asked
  // instead of the one about the number of sites.
  Y.OverwriteGridValue(7, Y.siteX(7) + 1, Y.siteY(7), Y.siteValue(7));
  ScriptedPrompter prompter;
  prompter.answers = {MessageAnswer::Yes};
  const auto r = CompareMaps(X, Y, CompareOperation::Subtract, "x", "y", prompter);
  ASSERT_TRUE(r);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, kDifferentCoordinates);
  expectCarried(*r, Y, X, Y, true);
}

TEST(Compare, AThreeSiteMapContributesZeros) {
  const wafer three = mapWith({{0, 0, 5}, {10, 0, 6}, {0, 10, 7}});
  const wafer Y = circularMap(1, [](float x, float) { return 20 + x; });
  ScriptedPrompter prompter;
  prompter.answers = {MessageAnswer::Yes};
  const auto r = CompareMaps(three, Y, CompareOperation::Subtract, "t", "y", prompter);
  ASSERT_TRUE(r);
  // Interpolating from three sites yields 0 at all nine sites of Y, so the difference is 0 minus
  // Y.
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(r->siteValue(i), -Y.siteValue(i));
}

TEST(Compare, RefusalsWithTheirMessages) {
  const wafer X = circularMap(1, [](float, float) { return 2.0f; });
  // Zeros stand only at sites with x above 0, so a divisor of zero at some of the sites is enough
  // to refuse the whole operation.
  const wafer zeroY = circularMap(1, [](float x, float) { return x > 0 ? 0.0f : -1.0f; });
  const wafer negativeY = circularMap(1, [](float, float) { return -4.0f; });
  const wafer three = mapWith({{0, 0, 5}, {10, 0, 6}, {0, 10, 7}});
  const wafer X300 = mapWith({{0, 0, 1}}, "big.map", 300, 290);
  // The maps are held by reference, so they have to be declared before the cases and outlive them.
  struct Case {
    const char* name;
    const wafer& x;
    const wafer& y;
    CompareOperation op;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {"division_by_zero", X, zeroY, CompareOperation::Divide, "Operation not possible, division by zero"},
           // The zeros a carried three-site Y brings in are divisors as well.
           {"division_by_carried_zeros", X, three, CompareOperation::Divide, "Operation not possible, division by zero"},
           {"different_diameters", X, X300, CompareOperation::Add, "No comparison possible, different wafer diameter."},
       }) {
    ScriptedPrompter prompter;
    // The three-site case asks about the grids before it can find a zero divisor, so it needs a
    // yes. For the same reason the refusal is looked for as the last message, not the only one.
    prompter.answers = {MessageAnswer::Yes};
    EXPECT_FALSE(CompareMaps(c.x, c.y, c.op, "x", "y", prompter)) << c.name;
    ASSERT_FALSE(prompter.shown.empty()) << c.name;
    EXPECT_EQ(prompter.shown.back().text, c.message) << c.name;
    EXPECT_EQ(prompter.shown.back().title, "Operation Error") << c.name;
  }
  // Negative values of Y are divided by as they are.
  ScriptedPrompter prompter;
  const auto r = CompareMaps(X, negativeY, CompareOperation::Divide, "x", "y", prompter);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->siteValue(1), -0.5f);
}

TEST(Compare, ResultGeometry) {
  wafer X = circularMap(1, [](float, float) { return 1.0f; }, "x", 180);
  wafer Y = circularMap(1, [](float, float) { return 2.0f; }, "y", 180);
  // Equal site positions keep the maps on the direct path although their test circles differ. The
  // result takes the larger circle, 196.
  Y.test_diam = 196;  // same grid, a larger test circle
  X.flat_ratio = Y.flat_ratio = 0.98f;
  // A radius that does not fit the diameter shows that the result works it out again as 200 / 2 =
  // 100 instead of taking over X's value.
  X.WaferOrigRad = 1;
  ScriptedPrompter prompter;
  auto r = CompareMaps(X, Y, CompareOperation::Add, "x", "y", prompter);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->flat_ratio, 0.98f);
  EXPECT_EQ(r->WafDiam, 200.0f);
  EXPECT_EQ(r->WaferOrigRad, 100.0f);
  EXPECT_EQ(r->test_diam, 196.0f);
  EXPECT_EQ(r->mean, 3.0f);
  Y.flat_ratio = 1;
  r = CompareMaps(X, Y, CompareOperation::Add, "x", "y", prompter);
  EXPECT_EQ(r->flat_ratio, 1.0f);  // different flats: a notch
}

TEST(Compare, CarriedValuesAreThoseOfTheScanOnRandomAndTiedGrids) {
  // The fixed seed repeats the same numbers on each run. Values inside braces are evaluated from
  // left to right, so x, y and value are drawn in that order.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> coord(-95, 95), value(-5, 5);
  std::vector<test::SiteSpec> sites;
  for (int i = 0; i < 600; ++i) sites.push_back({coord(rng), coord(rng), value(rng)});
  // Ties: a regular lattice whose points lie at equal distances from many others.
  for (int x = -90; x <= 90; x += 15)
    for (int y = -90; y <= 90; y += 15) sites.push_back({static_cast<float>(x), static_cast<float>(y), value(rng)});
  const wafer S = mapWith(sites);
  const wafer G = circularMap(12, [](float, float) { return 0.0f; });
  NoProgress none;
  const std::vector<float> carried = CarriedValues(S, G, none);
  // Sites are numbered from 1, so the vector has one slot more than the grid has sites, and slot 0
  // is not compared.
  ASSERT_EQ(static_cast<int>(carried.size()), G.siteCount() + 1);
  for (int i = 1; i <= G.siteCount(); ++i)
    ASSERT_EQ(std::bit_cast<uint32_t>(carried[i]), std::bit_cast<uint32_t>(Interpolation(S, G.siteX(i), G.siteY(i))))
        << i;
}

}  // namespace
}  // namespace delvaris
