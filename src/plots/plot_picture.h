#pragma once

#include <cstdint>
#include <string>

#include "model/number_locale.h"
#include "model/prompter.h"
#include "model/wafer.h"
#include "plots/plot_surface.h"

namespace delvaris {

enum class PlotKind { D2, D2Sigma, D3, D3Sigma, Contour, D1, Histogram };

// What a plot window would show, with the program's first-run options as defaults.
struct PlotPictureOptions {
  PlotKind kind = PlotKind::D2;
  int size = 600;            // the plot square of the 2D, 3D and contour plots, pixels
  bool plotOnly = false;     // just what the plot method draws, on white
  NumberLocale locale;
  // 2D and 3D
  float resX = 5;            // raster step, mm
  float resY = 5;            // 3D: step along the grid's second axis
  float sigmaRange = 0.5f;   // sigma plots
  bool markSites = false;    // 2D: plus/minus at every site
  bool fullWafer = false;    // 2D: cover the whole wafer instead of the test circle
  int16_t alp = 40, phi = 40, thet = 35, scale = 40;  // 3D view
  int16_t style3D = 2;       // 2 polygons, 3 hidden wireframe, 4 wireframe
  // contour
  float interval = 1;        // percent of the mean
  int16_t contourMarks = 2;  // 1 converted, 2 exact, 0 none
  int16_t reso = 0;          // 0 low, 1 high, 2 auto
  bool blackWhite = false;
  // 1D
  int16_t angle = 0;
  // histogram
  float statResol = 0.1f;    // classes per pixel
};

struct PictureSize {
  int width = 0;
  int height = 0;
};
PictureSize PlotPictureSize(const PlotPictureOptions& options);

// Draws the picture of one plot kind onto a page of PlotPictureSize: the plot as its
// window lays it out (legend, sketch, axis labels), on white. The contour plot may have
// its one-time message to show.
void DrawPlotPicture(wafer& w, PlotSurface& page, const PlotPictureOptions& options, Prompter& prompter);

}  // namespace delvaris
