#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/number_locale.h"
#include "model/wafer.h"
#include "spc/file_set.h"
#include "model/progress.h"

namespace delvaris {

// The "View:" entries, numbered as the trend wafers.
enum SpcView : int { kViewMinimum = 1, kViewMaximum, kViewMean, kViewStdDev, kViewRange, kViewHighLow, kViewSites };
inline constexpr int kViewCount = 7;
extern const std::array<std::string_view, kViewCount + 1> kViewNames;  // [1..7]
// The summary list column that holds a view's value.
inline int ViewColumn(int view) { return view - 1; }
// Views with control limits: minimum, maximum and mean.
inline bool ViewHasLimits(int view) { return view >= kViewMinimum && view <= kViewMean; }

struct LimitCounts {
  int64_t aboveUcl = 0;  // strictly greater than UCL
  int64_t belowLcl = 0;  // strictly less than LCL
};

// One series per view, one entry per file in loading order, with the statistics of the
// series, and the limit counters of the minimum, maximum and mean series.
struct TrendStatistics {
  std::array<wafer, kViewCount + 1> series;  // [1..7]
  std::array<LimitCounts, kViewCount + 1> counts;  // [1..3] used
};
TrendStatistics MakeTrendStatistic(const std::vector<FileSummary>& files, float ucl, float lcl,
                                   ProgressReporter& progress);

// The statistics over every site of every file. Counted as it goes, so a set of any size
// is covered (a map holds at most 32767 sites) and no copy of the sites is made.
struct GlobalStatistics {
  int files = 0;
  int64_t sites = 0;
  int64_t sitesPerFile = 0;
  float mean = 0, StdDev = 0, maxi = 0, mini = 0, range = 0, HiLo = 0;
  LimitCounts counts;
};
GlobalStatistics MakeGlobalStatistic(const std::vector<std::unique_ptr<wafer>>& maps, float ucl, float lcl);

// The texts of a statistics frame of the information panel, as shown.
struct StatisticsTexts {
  std::string title;
  std::string mean, maximum, minimum, std_dev, rel_std_dev, range, hi_lo, ucl, lcl, above_ucl, below_lcl;
};
// The rows of a statistics frame: the key the command line's JSON uses, the caption, the
// ending of the panel's label names (lblGMean, lblLMean, …) and the text.
struct StatisticsField {
  const char* key;
  const char* caption;
  const char* labelSuffix;
  std::string StatisticsTexts::*text;
};
extern const std::array<StatisticsField, 11> kStatisticsFields;

struct GlobalPanel {
  StatisticsTexts statistics;  // "Global Statistics"
  std::string files, sites, sitesPerFile;
};
GlobalPanel GlobalPanelTexts(const GlobalStatistics& g, float ucl, float lcl, const NumberLocale& locale);
// The frame of one view (titled "Mean Statistics", "Std. Dev. Statistics", …).
StatisticsTexts ViewPanelTexts(const TrendStatistics& trend, int view, const NumberLocale& locale);

// StdDev / mean · 100 in "0.00" + " %"; empty for a zero mean.
std::string RelativeStdDevText(float stdDev, float mean, const NumberLocale& locale);

}  // namespace delvaris
