#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "plots/plot_picture.h"

namespace delvaris {

// A plot kind by its word (2d, 2ds, 3d, 3ds, contour, 1d, histogram) and the option names
// it takes: switches ("--marks") and options with a value ("--res").
struct PlotKindWords {
  PlotKind kind;
  std::set<std::string> switches;
  std::set<std::string> valued;
};
const PlotKindWords* PlotKindByName(std::string_view name);

// Options every kind takes: --plot-only; --size PX and --locale C|de with a value.
inline const std::set<std::string> kCommonPlotSwitches = {"--plot-only"};
inline const std::set<std::string> kCommonPlotValued = {"--size", "--locale"};

// Fills the options of o.kind from the switches given and the values by option name,
// each number in the plain "." form and in its range. The first refusal, or nothing.
std::optional<std::string> ReadPlotOptionWords(const std::set<std::string>& switches,
                                               const std::map<std::string, std::string>& values,
                                               PlotPictureOptions& o);

}  // namespace delvaris
