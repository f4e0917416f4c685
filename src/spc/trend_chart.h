#pragma once

#include <array>
#include <vector>

#include "model/wafer.h"
#include "spc/file_set.h"
#include "spc/run_rules.h"

namespace delvaris {

inline constexpr int kChartSeries = 12;
inline constexpr int kMeasuredSeries = 9;

// What the control chart of one view shows: the value axis, the level of each line
// (series 1..12; 8 and 10 carry nothing), which are drawn, and the measured points in
// list order.
struct TrendChart {
  double axisMin = 0, axisMax = 0;
  std::array<double, kChartSeries + 1> level{};  // [1..12]
  std::array<bool, kChartSeries + 1> shown{};    // [1..12]
  std::vector<double> points;                    // series 9
  std::vector<int> fileIndex;                    // the map behind each point
  std::vector<RuleViolation> violations;         // points completing a run rule
};
// series: the trend wafer of the view; rows: the list in its current order.
// The run rules are judged on the points in that order against the series' mean and σ.
TrendChart MakeTrendChart(const wafer& series, int view, const std::vector<SpcRow>& rows, float ucl, float lcl,
                          const RuleSwitches& rules = {});

}  // namespace delvaris
