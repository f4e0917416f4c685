#pragma once

#include <string>
#include <vector>

#include "model/number_locale.h"
#include "model/prompter.h"
#include "spc/capability.h"
#include "spc/file_set.h"
#include "spc/spc_options.h"
#include "spc/trend_chart.h"
#include "spc/trend_statistics.h"

namespace delvaris {

// The SPC state behind the window: the loaded set, its statistics and the panel texts.
// The window and the command-line tool both drive it.
class SpcSession {
 public:
  explicit SpcSession(const NumberLocale& locale) : locale_(locale) {}

  // Loads a new set (replacing the current one), computes the statistics, sorts the list
  // by file name and applies the browser scaling. True when at least one file loaded.
  bool load(const std::vector<std::string>& paths, Prompter& prompter, ProgressReporter& progress,
            const FileTimeSource& times, const SpcSettings& settings);
  void clear();

  bool loaded() const { return files_.loaded(); }
  SpcFileSet& files() { return files_; }
  const SpcFileSet& files() const { return files_; }
  const TrendStatistics& trend() const { return trend_; }
  const GlobalStatistics& global() const { return global_; }
  GlobalPanel globalPanel() const;
  StatisticsTexts viewPanel(int view) const { return ViewPanelTexts(trend_, view, locale_); }
  TrendChart chart(int view) const;
  // Capability against the tolerance limits: over every site, or over one view's
  // per-file series in the list's current order, the chart's order that the run rules
  // also use (the moving ranges depend on it).
  Capability globalCapability() const { return SiteCapability(files_.maps(), settings_.tolerance); }
  Capability viewCapability(int view) const;
  CapabilityTexts capabilityPanel(const Capability& c) const {
    return CapabilityPanelTexts(c, settings_.tolerance, locale_);
  }
  const SpcSettings& settings() const { return settings_; }

  // After the SPC Options: new limits recompute the statistics, a new scaling rescales
  // the maps.
  void limitsChanged(const SpcSettings& settings);
  void scalingChanged(const SpcSettings& settings);
  // Run rules and tolerance limits are read when asked; nothing to recompute.
  void analysisChanged(const SpcSettings& settings) { settings_ = settings; }

 private:
  void computeStatistics(ProgressReporter& progress);
  void applyScaling();

  NumberLocale locale_;
  SpcSettings settings_;
  SpcFileSet files_;
  TrendStatistics trend_;
  GlobalStatistics global_;
};

}  // namespace delvaris
