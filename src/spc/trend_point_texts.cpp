/*
 * Supplies the words around a trend chart: point labels and tips, rule marker tips, legend names
 * and the named tolerance lines. The point texts follow the order of the rows, so the caller has
 * to pass the same order the chart was made from.
 */
#include "spc/trend_point_texts.h"

#include <array>

#include "spc/trend_sort.h"
#include "spc/trend_statistics.h"

namespace delvaris {

std::vector<TrendPointText> TrendPointTexts(const std::vector<SpcRow>& rows, int view, int sortKey) {
  std::vector<TrendPointText> texts;
  texts.reserve(rows.size());
  const bool byTime = sortKey == kSortDateTime;
  const auto valueColumn = static_cast<std::size_t>(ViewColumn(view));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SpcRow& r = rows[i];
    TrendPointText t;
    t.label = byTime ? r.cells[kColDateTime] : std::to_string(i + 1);
    t.tip = r.cells[kColFileName];
    // View 3 reads cell 2, for example; a row without that cell keeps the file name alone as its
    // tip.
    if (valueColumn < r.cells.size()) t.tip += "\n" + std::string(kViewNames[static_cast<std::size_t>(view)]) + ": " +
                                               r.cells[valueColumn];
    texts.push_back(std::move(t));
  }
  return texts;
}

std::string RuleMarkerTip(const std::string& pointTip, const std::string& ruleText) {
  return pointTip.empty() ? ruleText : pointTip + "\n" + ruleText;
}

std::string TrendSeriesName(int series) {
  static const std::array<const char*, kChartSeries + 1> names = {
      "", "+3σ", "+2σ", "+1σ", "Mean", "−1σ", "−2σ", "−3σ", "", "Measured", "", "UCL", "LCL"};
  return series >= 1 && series <= kChartSeries ? names[static_cast<std::size_t>(series)] : std::string();
}

std::vector<ToleranceLine> ToleranceLines(const TrendChart& chart, int view, const ToleranceLimits& limits) {
  std::vector<ToleranceLine> lines;
  if (!ViewHasLimits(view)) return lines;
  auto add = [&](const char* name, const std::optional<float>& limit) {
    // An unset limit or one off the axis adds no line, while a limit exactly on an axis end still
    // does.
    if (limit && *limit >= chart.axisMin && *limit <= chart.axisMax) lines.push_back({name, *limit});
  };
  add("USL", limits.usl);
  add("LSL", limits.lsl);
  return lines;
}

}  // namespace delvaris
