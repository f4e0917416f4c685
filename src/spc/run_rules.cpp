/*
 * Checks a series against eight run rules in a single pass and words the result for display. Run
 * lengths are carried from point to point, while the two window rules look back over the last few
 * points each time. A point is reported once, with the numbers of all switched-on rules it
 * completes.
 */
#include "spc/run_rules.h"

#include <cmath>

namespace delvaris {

// Entry 0 is empty so that a rule number is its own index.
const std::array<std::string_view, kRuleCount + 1> kRuleNames = {
    "",
    "One point beyond 3 sigma",
    "Nine in a row on one side of the mean",
    "Six in a row steadily rising or falling",
    "Fourteen in a row alternating up and down",
    "Two of three beyond 2 sigma on one side",
    "Four of five beyond 1 sigma on one side",
    "Fifteen in a row within 1 sigma",
    "Eight in a row with none within 1 sigma",
};

namespace {

int sideOf(double x, double mu) { return x > mu ? 1 : x < mu ? -1 : 0; }

// Beyond k sigma on side `side` (+1 above, -1 below).
bool beyond(double x, double mu, double sigma, double k, int side) {
  return side > 0 ? x - mu > k * sigma : mu - x > k * sigma;
}

// True when the point ends a window of `size` points (shorter at the series' start) of
// which at least `need` lie beyond k sigma on one side, the point itself among them.
bool windowMet(const std::vector<double>& x, std::size_t i, double mu, double sigma, double k, std::size_t size,
               int need) {
  for (int side : {1, -1}) {
    // The point itself must lie beyond the limit, so a window is not reported again by a later
    // point that has come back inside.
    if (!beyond(x[i], mu, sigma, k, side)) continue;
    int count = 0;
    // The test comes before the subtraction because the indices are unsigned. With size 3, point 1
    // starts at 0 and point 5 starts at 3, covering 3 to 5.
    for (std::size_t j = i + 1 > size ? i + 1 - size : 0; j <= i; ++j) count += beyond(x[j], mu, sigma, k, side);
    if (count >= need) return true;
  }
  return false;
}

}  // namespace

std::vector<RuleViolation> FindRuleViolations(const std::vector<double>& x, double mu, double sigma,
                                              const RuleSwitches& on) {
  std::vector<RuleViolation> out;
  const bool zones = sigma > 0.0;
  // Lengths of the runs ending at the current point.
  int sameSide = 0, rising = 0, falling = 0, alternating = 0, inside = 0, outside = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double v = x[i];
    const int side = sideOf(v, mu);
    // A point exactly on the mean ends the run with 0; a change of side starts a new run at 1.
    sameSide = side == 0 ? 0 : (i > 0 && sideOf(x[i - 1], mu) == side ? sameSide + 1 : 1);
    // Runs count points, not steps, so 1, 2, 3, 4, 5, 6 reaches 6 at its sixth point. An equal
    // neighbour restarts both counts at 1.
    rising = i > 0 && v > x[i - 1] ? rising + 1 : 1;
    falling = i > 0 && v < x[i - 1] ? falling + 1 : 1;
    if (i == 0) {
      alternating = 1;
    } else if (v == x[i - 1]) {
      alternating = 1;
    } else if (i >= 2 && x[i - 1] != x[i - 2] && (v > x[i - 1]) != (x[i - 1] > x[i - 2])) {
      // The direction has turned, so the run grows: 1, 3, 2, 4 counts 1, 2, 3, 4. Two steps the
      // same way leave only the latest pair, hence the restart at 2 below.
      ++alternating;
    } else {
      alternating = 2;
    }
    const double dist = std::fabs(v - mu);
    // A point exactly one sigma away resets both counters.
    inside = zones && dist < sigma ? inside + 1 : 0;
    outside = zones && dist > sigma ? outside + 1 : 0;

    // The order is fixed: entry r is rule r + 1, matching the switches and the names.
    const bool met[kRuleCount] = {
        zones && dist > 3.0 * sigma,
        sameSide >= 9,
        rising >= 6 || falling >= 6,
        alternating >= 14,
        zones && windowMet(x, i, mu, sigma, 2.0, 3, 2),
        zones && windowMet(x, i, mu, sigma, 1.0, 5, 4),
        inside >= 15,
        outside >= 8,
    };
    RuleViolation hit{static_cast<int>(i), {}};
    for (int r = 0; r < kRuleCount; ++r)
      if (on[r] && met[r]) hit.rules.push_back(r + 1);
    if (!hit.rules.empty()) out.push_back(std::move(hit));
  }
  return out;
}

std::string RuleViolationText(const RuleViolation& violation) {
  std::string text;
  for (int r : violation.rules) {
    if (!text.empty()) text += "\n";
    text += "Rule " + std::to_string(r) + ": ";
    text += kRuleNames[r];
  }
  return text;
}

}  // namespace delvaris
