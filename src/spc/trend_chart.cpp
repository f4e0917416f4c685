/*
 * Turns one view's trend wafer and the list rows into the value axis, line levels, visibility
 * flags, points and rule violations of a control chart. The axis is settled first, because the
 * sigma lines are shown or hidden against it, and the points are gathered before the run rules are
 * judged on them.
 */
#include "spc/trend_chart.h"

#include "model/rounding.h"
#include "spc/trend_statistics.h"

namespace delvaris {

TrendChart MakeTrendChart(const wafer& series, int view, const std::vector<SpcRow>& rows, float ucl, float lcl,
                          const RuleSwitches& rules) {
  TrendChart c;
  const double mu = series.mean, sigma = series.StdDev;
  // A rounded spread of 1 or less is too coarse for an axis, so hundredths take over: 4.213 to
  // 4.687 gives 4.21 to 4.69.
  if (sigma != 0.0 && roundHalfEven(series.maxi) - roundHalfEven(series.mini) > 1.0) {
    c.axisMin = roundHalfEven(series.mini);
    c.axisMax = roundHalfEven(series.maxi);
  } else if (sigma != 0.0) {
    c.axisMin = roundHalfEven(static_cast<double>(series.mini) * 100.0) / 100.0;
    c.axisMax = roundHalfEven(static_cast<double>(series.maxi) * 100.0) / 100.0;
  } else {
    c.axisMin = mu - 1.0;
    c.axisMax = mu + 1.0;
  }
  for (int k = 1; k <= 3; ++k) {
    c.level[4 - k] = mu + k * sigma;  // 3, 2, 1
    c.level[4 + k] = mu - k * sigma;  // 5, 6, 7
    c.shown[4 - k] = c.level[4 - k] <= c.axisMax;
    c.shown[4 + k] = c.level[4 + k] >= c.axisMin;
  }
  c.level[4] = mu;
  c.shown[4] = true;
  c.shown[kMeasuredSeries] = true;
  c.level[11] = ucl;
  c.level[12] = lcl;
  c.shown[11] = ViewHasLimits(view) && series.maxi >= ucl;
  c.shown[12] = ViewHasLimits(view) && series.mini <= lcl;
  c.points.reserve(rows.size());
  c.fileIndex.reserve(rows.size());
  for (const SpcRow& r : rows) {
    c.points.push_back(r.shown[ViewColumn(view)]);
    c.fileIndex.push_back(r.index);
  }
  c.violations = FindRuleViolations(c.points, mu, sigma, rules);
  return c;
}

}  // namespace delvaris
