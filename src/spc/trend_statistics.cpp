/*
 * Computes trend and global statistics and turns them into the texts of the information panel.
 * MakeTrendStatistic feeds one value per file into each view's trend wafer and lets MaxMin work
 * out the figures; MakeGlobalStatistic walks the sites of the maps themselves, without collecting
 * them. GlobalPanelTexts and ViewPanelTexts then format the results, and kStatisticsFields ties
 * each text to its key, caption and label so that callers can loop over a frame.
 */
#include "spc/trend_statistics.h"

#include <cmath>

#include "model/decimal_text.h"

namespace delvaris {

const std::array<std::string_view, kViewCount + 1> kViewNames = {
    "", "Minimum", "Maximum", "Mean", "Standard Deviation", "Range", "High-Low", "Number of sites"};

// Each entry points at a StatisticsTexts member, so a new text needs the member, an entry here and
// a larger array size in both declarations.
const std::array<StatisticsField, 11> kStatisticsFields = {{
    {"mean", "Mean:", "Mean", &StatisticsTexts::mean},
    {"maximum", "Maximum:", "Max", &StatisticsTexts::maximum},
    {"minimum", "Minimum:", "Min", &StatisticsTexts::minimum},
    {"std_dev", "Std. Dev:", "StdDev1", &StatisticsTexts::std_dev},
    {"rel_std_dev", "", "StdDev2", &StatisticsTexts::rel_std_dev},
    {"range", "Range:", "Range", &StatisticsTexts::range},
    {"hi_lo", "Hi/Lo Var:", "HiLo", &StatisticsTexts::hi_lo},
    {"ucl", "UCL:", "UCL", &StatisticsTexts::ucl},
    {"lcl", "LCL:", "LCL", &StatisticsTexts::lcl},
    {"above_ucl", "Values > UCL:", "OverUCL", &StatisticsTexts::above_ucl},
    {"below_lcl", "Values < LCL:", "UnderLCL", &StatisticsTexts::below_lcl},
}};

namespace {

void countLimits(LimitCounts& c, float v, float ucl, float lcl) {
  if (v > ucl) ++c.aboveUcl;
  if (v < lcl) ++c.belowLcl;
}

// Half the spread over the midpoint, in percent: 12 and 8 give 4 / 20 · 100 = 20. A zero sum, as
// from 3 and -3, yields 0 instead of a division by zero.
float hiLoOf(float upper, float lower) {
  const float sum = upper + lower;
  return sum == 0.0f ? 0.0f : std::fabs((upper - lower) / sum) * 100.0f;
}

}  // namespace

TrendStatistics MakeTrendStatistic(const std::vector<FileSummary>& files, float ucl, float lcl,
                                   ProgressReporter& progress) {
  TrendStatistics t;
  const int n = static_cast<int>(files.size());
  progress.begin("Make Trend Statistic ...", 0, n);
  for (int v = 1; v <= kViewCount; ++v) {
    t.series[v].reset();
    t.series[v].SetNop(static_cast<float>(n));
  }
  for (int k = 0; k < n; ++k) {
    const FileSummary& f = files[static_cast<std::size_t>(k)];
    for (int v = 1; v <= kViewCount; ++v) t.series[v].SetGridValue(0, 0, f.value(ViewColumn(v)));
    countLimits(t.counts[kViewMinimum], f.mini, ucl, lcl);
    countLimits(t.counts[kViewMaximum], f.maxi, ucl, lcl);
    countLimits(t.counts[kViewMean], f.mean, ucl, lcl);
    progress.setValue(k + 1);
  }
  // The figures come from the finished series, so this has to wait until the last file's value is
  // in.
  for (int v = 1; v <= kViewCount; ++v) t.series[v].MaxMin();
  return t;
}

GlobalStatistics MakeGlobalStatistic(const std::vector<std::unique_ptr<wafer>>& maps, float ucl, float lcl) {
  GlobalStatistics g;
  g.files = static_cast<int>(maps.size());
  for (const auto& m : maps) g.sites += m->siteCount();
  // Whole-number division: 100 sites in 3 files show as 33.
  if (g.files > 0) g.sitesPerFile = g.sites / g.files;
  // Without sites there is no mean to divide for; the file count stays and the figures keep their
  // zeros.
  if (g.sites == 0) return g;
  // The arithmetic of MaxMin: a double sum, the mean as a Single, the sample deviation.
  double sum = 0.0;
  // The first site sets both extremes, otherwise the zeros they start with would win as the
  // maximum of an all-negative set.
  bool first = true;
  for (const auto& m : maps) {
    for (int i = 1; i <= m->siteCount(); ++i) {
      const float v = m->siteValue(i);
      if (first) {
        g.maxi = g.mini = v;
        first = false;
      }
      sum += v;
      if (v > g.maxi) g.maxi = v;
      if (v < g.mini) g.mini = v;
      countLimits(g.counts, v, ucl, lcl);
    }
  }
  const double n = static_cast<double>(g.sites);
  g.mean = static_cast<float>(sum / n);
  g.range = g.maxi - g.mini;
  g.HiLo = hiLoOf(g.maxi, g.mini);
  // The deviations need the finished mean, hence a second pass. A single site keeps a deviation of
  // 0, since n - 1 would be 0.
  if (g.sites >= 2) {
    double q = 0.0;
    for (const auto& m : maps)
      for (int i = 1; i <= m->siteCount(); ++i) {
        const double d = static_cast<double>(m->siteValue(i)) - static_cast<double>(g.mean);
        q += d * d;
      }
    g.StdDev = static_cast<float>(std::sqrt(q / (n - 1.0)));
  }
  return g;
}

std::string RelativeStdDevText(float stdDev, float mean, const NumberLocale& locale) {
  // A deviation of 0.5 on a mean of 25 gives 2 percent; a negative mean gives a negative
  // percentage.
  if (mean == 0.0f) return {};
  return FormatPattern(stdDev / mean * 100.0f, "0.00", locale) + " %";
}

GlobalPanel GlobalPanelTexts(const GlobalStatistics& g, float ucl, float lcl, const NumberLocale& locale) {
  GlobalPanel p;
  StatisticsTexts& s = p.statistics;
  s.title = "Global Statistics";
  s.mean = FormatPattern(g.mean, "00.00", locale);
  s.maximum = FormatPattern(g.maxi, "00.00", locale);
  s.minimum = FormatPattern(g.mini, "00.00", locale);
  s.range = FormatPattern(g.range, "0.00", locale);
  s.hi_lo = FormatPattern(g.HiLo, "0.00", locale) + " %";
  s.std_dev = FormatPattern(g.StdDev, "0.00", locale);
  s.rel_std_dev = RelativeStdDevText(g.StdDev, g.mean, locale);
  s.ucl = FormatPattern(ucl, "0.00", locale);
  s.lcl = FormatPattern(lcl, "0.00", locale);
  s.above_ucl = std::to_string(g.counts.aboveUcl);
  s.below_lcl = std::to_string(g.counts.belowLcl);
  p.files = std::to_string(g.files);
  p.sites = std::to_string(g.sites);
  p.sitesPerFile = std::to_string(g.sitesPerFile);
  return p;
}

StatisticsTexts ViewPanelTexts(const TrendStatistics& trend, int view, const NumberLocale& locale) {
  StatisticsTexts s;
  // A view above kViewCount throws std::out_of_range here.
  const wafer& w = trend.series.at(static_cast<std::size_t>(view));
  s.title = view == kViewStdDev ? "Std. Dev. Statistics" : std::string(kViewNames.at(view)) + " Statistics";
  // A series spread over at most 1 gets a third decimal for mean, maximum and minimum, so that
  // close values stay apart; the range itself keeps two.
  const char* p = w.maxi - w.mini <= 1.0f ? "0.000" : "0.00";
  s.mean = FormatPattern(w.mean, p, locale);
  s.maximum = FormatPattern(w.maxi, p, locale);
  s.minimum = FormatPattern(w.mini, p, locale);
  s.range = FormatPattern(w.range, "0.00", locale);
  s.hi_lo = FormatPattern(w.HiLo.toSingle(), "0.00", locale) + " %";
  s.std_dev = FormatPattern(w.StdDev, "0.00", locale);
  s.rel_std_dev = RelativeStdDevText(w.StdDev, w.mean, locale);
  // The other views have no counts, and their two texts stay empty.
  if (ViewHasLimits(view)) {
    s.above_ucl = std::to_string(trend.counts[view].aboveUcl);
    s.below_lcl = std::to_string(trend.counts[view].belowLcl);
  }
  return s;
}

}  // namespace delvaris
