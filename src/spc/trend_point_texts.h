#pragma once

#include <string>
#include <vector>

#include "spc/capability.h"
#include "spc/file_set.h"
#include "spc/trend_chart.h"

namespace delvaris {

// What the chart writes beside each point: the x-axis label (the file time when the
// chart is sorted by date and time, otherwise the point's place in the list) and the
// tool tip (file name and the value as the list shows it). Texts are 8-bit, as the cells.
struct TrendPointText {
  std::string label;
  std::string tip;
};
std::vector<TrendPointText> TrendPointTexts(const std::vector<SpcRow>& rows, int view, int sortKey);

// The tool tip of a red rule marker: the point's tip, then the rules it completes.
std::string RuleMarkerTip(const std::string& pointTip, const std::string& ruleText);

// The legend's name of chart series k (1..12), UTF-8; empty for the two that carry nothing.
std::string TrendSeriesName(int series);

// A tolerance limit drawn as a line across the chart.
struct ToleranceLine {
  std::string name;  // "LSL" or "USL"
  double level = 0;
};
// The limits that are set, on the views that carry limits, where the value axis reaches them.
std::vector<ToleranceLine> ToleranceLines(const TrendChart& chart, int view, const ToleranceLimits& limits);

}  // namespace delvaris
