#pragma once

#include <string>

#include "model/number_locale.h"
#include "model/wafer.h"
#include "plots/plot_surface.h"

namespace delvaris {

enum class PlotKind { D2, D2Sigma };

struct PlotPictureOptions {
  PlotKind kind = PlotKind::D2;
  int size = 600;           // the plot square, pixels
  float resolution = 5;     // raster step, mm
  float sigmaRange = 0.5f;  // sigma plots: the range factor
  bool markSites = false;
  bool fullWafer = false;   // coloured plot over the whole wafer instead of the test circle
  bool plotOnly = false;    // just what the plot method draws on a size × size picture
  NumberLocale locale;
};

// Width and height of the whole picture for these options.
struct PictureSize {
  int width = 0;
  int height = 0;
};
PictureSize PlotPictureSize(const PlotPictureOptions& options);

// The plot of a map as a plot window shows it: the plot square on white with the
// flat/notch sketch, its caption, the unit and the legend beside it.
void DrawPlotPicture(wafer& w, PlotSurface& page, const PlotPictureOptions& options);

}  // namespace delvaris
