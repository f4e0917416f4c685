#include <gtest/gtest.h>

#include "spc/run_rules.h"

namespace delvaris {
namespace {

constexpr RuleSwitches kAll = {true, true, true, true, true, true, true, true};

RuleSwitches Only(int rule) {
  RuleSwitches on{};
  on[rule - 1] = true;
  return on;
}

// The indices of the points reported for one rule alone.
std::vector<int> Points(const std::vector<double>& x, int rule, double mu = 0, double sigma = 1) {
  std::vector<int> out;
  for (const RuleViolation& v : FindRuleViolations(x, mu, sigma, Only(rule))) out.push_back(v.point);
  return out;
}

std::vector<double> Repeat(double v, int n) { return std::vector<double>(static_cast<std::size_t>(n), v); }
std::vector<double> Join(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// n points alternating about 0 (0.5, -0.5, …): no side run, no zone run beyond 1 sigma.
std::vector<double> Zigzag(int n, double a = 0.5) {
  std::vector<double> x;
  for (int i = 0; i < n; ++i) x.push_back(i % 2 ? -a : a);
  return x;
}
std::vector<double> Ramp(int n, double step) {
  std::vector<double> x;
  for (int i = 0; i < n; ++i) x.push_back(-1.25 + step * i);
  return x;
}

// Each rule with a series that just meets it and one that just misses it (mu 0, sigma 1).
TEST(RunRules, JustMeetsAndJustMisses) {
  const struct {
    int rule;
    std::vector<double> meets;
    std::vector<int> meetsAt;
    std::vector<double> misses;
  } cases[] = {
      {1, {0.2, 3.01, -0.4}, {1}, {0.2, 3.0, -3.0}},  // exactly 3 sigma is not beyond
      {1, {-3.5}, {0}, {2.99}},
      {2, Repeat(0.1, 9), {8}, Repeat(0.1, 8)},
      {2, Join({0.5}, Repeat(-0.1, 9)), {9}, Join(Repeat(-0.1, 4), Join({0.0}, Repeat(-0.1, 4)))},  // on mu breaks
      {3, Ramp(6, 0.1), {5}, Ramp(5, 0.1)},
      {3, Ramp(6, -0.1), {5}, {0, 0.1, 0.2, 0.2, 0.3, 0.4}},  // a flat step breaks the rise
      {4, Zigzag(14), {13}, Zigzag(13)},
      {4, Join({0.9}, Zigzag(14)), {14}, Join(Zigzag(7), Join({0.7}, Zigzag(7, -0.5)))},  // two rises in a row
      {5, {2.1, 0, 2.1}, {2}, {2.1, 0, 0, 2.1}},
      {5, {-2.5, -2.1}, {1}, {2.1, 0, -2.1}},  // beyond on opposite sides
      {6, {1.1, 1.1, 0, 1.1, 1.1}, {4}, {1.1, 1.1, 0, 0, 1.1, 1.1}},
      {6, {-1.5, -1.5, -1.5, -1.5}, {3}, {1.0, 1.1, 1.1, 1.1, 0.2}},  // exactly 1 sigma is not beyond
      {7, Zigzag(15), {14}, Zigzag(14)},
      {7, Join({1.5}, Zigzag(15)), {15}, Join(Zigzag(7), Join({1.0}, Zigzag(7)))},
      {8, Zigzag(8, 1.5), {7}, Zigzag(7, 1.5)},
      {8, Join({0.5}, Zigzag(8, -2)), {8}, Join(Zigzag(4, 2), Join({1.0}, Zigzag(4, 2)))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("rule " + std::to_string(c.rule));
    EXPECT_EQ(Points(c.meets, c.rule), c.meetsAt);
    EXPECT_EQ(Points(c.misses, c.rule), std::vector<int>{});
  }
}

TEST(RunRules, OverlappingWindowsMarkEveryCompletingPoint) {
  // A run of eleven above the mean completes rule 2 at its 9th, 10th and 11th point.
  EXPECT_EQ(Points(Repeat(0.3, 11), 2), (std::vector<int>{8, 9, 10}));
  // Three beyond 2 sigma in a row: the second and the third each complete a window.
  EXPECT_EQ(Points({0, 2.2, 2.2, 2.2, 0}, 5), (std::vector<int>{2, 3}));
  // A point inside 2 sigma never completes rule 5 itself.
  EXPECT_EQ(Points({2.2, 2.2, 1.0}, 5), (std::vector<int>{1}));
  // A rise of eight points completes rule 3 at the 6th, 7th and 8th.
  EXPECT_EQ(Points(Ramp(8, 0.1), 3), (std::vector<int>{5, 6, 7}));
}

TEST(RunRules, SeveralRulesOnOnePointAndSwitchedOff) {
  // Nine rising points far above the mean, the last beyond 3 sigma.
  const std::vector<double> x = {1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 3.5};
  const auto all = FindRuleViolations(x, 0, 1, kAll);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back(), (RuleViolation{8, {1, 2, 3, 6, 8}}));
  EXPECT_EQ(RuleViolationText(RuleViolation{8, {1, 3}}),
            "Rule 1: One point beyond 3 sigma\nRule 3: Six in a row steadily rising or falling");
  const auto defaults = FindRuleViolations(x, 0, 1, kDefaultRules);
  EXPECT_EQ(defaults.back(), (RuleViolation{8, {1, 2, 3}}));
  EXPECT_TRUE(FindRuleViolations(x, 0, 1, RuleSwitches{}).empty());
}

TEST(RunRules, ZeroSigmaAndEmptySeries) {
  // All equal: every point on the mean, no zones; nothing is reported.
  EXPECT_TRUE(FindRuleViolations(Repeat(5, 20), 5, 0, kAll).empty());
  // With sigma 0 the zone rules stay silent but a run on one side still counts.
  EXPECT_EQ(FindRuleViolations(Repeat(6, 9), 5, 0, kAll), (std::vector<RuleViolation>{{8, {2}}}));
  EXPECT_TRUE(FindRuleViolations({}, 0, 1, kAll).empty());
}

}  // namespace
}  // namespace delvaris
