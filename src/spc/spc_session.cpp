/*
 * Keeps one loaded file set together with the settings and statistics derived from it. Loading
 * runs from reading through statistics and sorting to scaling, and later option changes repeat
 * only the step they affect. Charts, panels and capabilities are computed on request from the
 * current state, so they follow the present settings and list order.
 */
#include "spc/spc_session.h"

#include "spc/tile_layout.h"
#include "spc/trend_sort.h"

namespace delvaris {

bool SpcSession::load(const std::vector<std::string>& paths, Prompter& prompter, ProgressReporter& progress,
                      const FileTimeSource& times, const SpcSettings& settings) {
  settings_ = settings;
  clear();
  files_.load(paths, prompter, progress, times, locale_);
  if (files_.loaded()) {
    // The statistics must come before the scaling, which takes its automatic limits from the
    // trend. Sorting touches only the rows; maps and summaries stay in loading order.
    computeStatistics(progress);
    SortRows(files_.rows(), kSortFileName);
    applyScaling();
  }
  // Reached even when no file loaded, so the progress display is closed either way.
  progress.end();
  return files_.loaded();
}

void SpcSession::clear() {
  files_.clear();
  trend_ = TrendStatistics{};
  global_ = GlobalStatistics{};
}

void SpcSession::computeStatistics(ProgressReporter& progress) {
  trend_ = MakeTrendStatistic(files_.summaries(), settings_.StdUCL, settings_.StdLCL, progress);
  progress.setLabel("Set global Statistic ...");
  progress.setValue(files_.count());
  global_ = MakeGlobalStatistic(files_.maps(), settings_.StdUCL, settings_.StdLCL);
}

// The limits for the automatic scale are the highest value of the maximum series and the lowest of
// the minimum series.
void SpcSession::applyScaling() {
  ApplyBrowserScaling(files_.maps(), settings_.StdGlobalScale, settings_.StdMin, settings_.StdMax,
                      trend_.series[kViewMaximum].maxi, trend_.series[kViewMinimum].mini);
}

GlobalPanel SpcSession::globalPanel() const {
  return GlobalPanelTexts(global_, settings_.StdUCL, settings_.StdLCL, locale_);
}

TrendChart SpcSession::chart(int view) const {
  return MakeTrendChart(trend_.series.at(static_cast<std::size_t>(view)), view, files_.rows(), settings_.StdUCL,
                        settings_.StdLCL, settings_.rules);
}

Capability SpcSession::viewCapability(int view) const {
  // The values as read (not the list's rounded texts), taken in list order.
  std::vector<double> values;
  values.reserve(files_.rows().size());
  // The rows give the order and the summaries the values: a row with index 3 reads summary 2,
  // wherever the row now stands.
  for (const SpcRow& r : files_.rows())
    values.push_back(files_.summaries().at(static_cast<std::size_t>(r.index - 1)).value(ViewColumn(view)));
  return SeriesCapability(values, settings_.tolerance);
}

void SpcSession::limitsChanged(const SpcSettings& settings) {
  settings_ = settings;
  // The settings are kept even with nothing loaded.
  if (!loaded()) return;
  NoProgress quiet;
  computeStatistics(quiet);
}

void SpcSession::scalingChanged(const SpcSettings& settings) {
  settings_ = settings;
  if (loaded()) applyScaling();
}

}  // namespace delvaris
