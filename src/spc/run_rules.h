#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace delvaris {

inline constexpr int kRuleCount = 8;
// Which run rules are checked, [0] for rule 1 … [7] for rule 8.
using RuleSwitches = std::array<bool, kRuleCount>;
inline constexpr RuleSwitches kDefaultRules = {true, true, true, true, false, false, false, false};

// The rule texts as the options tab and the tool tips show them, [1..8].
extern const std::array<std::string_view, kRuleCount + 1> kRuleNames;

// A point of the series that completes at least one violated rule.
struct RuleViolation {
  int point = 0;           // index in chart order
  std::vector<int> rules;  // rule numbers, ascending
  bool operator==(const RuleViolation&) const = default;
};

// The points that complete a violated rule, judged against mean mu and deviation sigma.
// "Beyond k sigma" is strictly farther from mu than k sigma, "within 1 sigma" strictly
// closer; a point on
// mu is on neither side. Every point that ends a qualifying run or window is reported, so a
// run longer than the rule asks marks each point past its length. With sigma 0 the zone
// rules (1, 5–8) cannot apply.
std::vector<RuleViolation> FindRuleViolations(const std::vector<double>& points, double mu, double sigma,
                                              const RuleSwitches& rules);

// "Rule 1: One point beyond 3 sigma", one line per rule, for a tool tip.
std::string RuleViolationText(const RuleViolation& violation);

}  // namespace delvaris
