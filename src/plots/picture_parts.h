#pragma once

#include <string>

#include "plots/plot_picture.h"

namespace delvaris::picture {

// Text with its top-left corner at (x, y).
void printAt(PlotSurface& page, float x, float y, const std::string& text);
// Text whose right end stands at x.
void printRightAligned(PlotSurface& page, float right, float y, const std::string& text);
// Text centred on x.
void printCentred(PlotSurface& page, float centre, float y, const std::string& text);

inline constexpr const char* kSigma = "\xCF\x83";  // σ, UTF-8

// The square plot with its right-hand panel (2D, 2D sigma, 3D, 3D sigma, contour).
PictureSize squareSize(const PlotPictureOptions& o);
void drawSquare(wafer& w, PlotSurface& page, const PlotPictureOptions& o, Prompter& prompter);

// The 1D profile with its axes, sketch and angle.
PictureSize profileSize(const PlotPictureOptions& o);
void drawProfile(wafer& w, PlotSurface& page, const PlotPictureOptions& o);

// The histogram with its axes and sigma labels.
PictureSize histogramSize(const PlotPictureOptions& o);
void drawHistogram(wafer& w, PlotSurface& page, const PlotPictureOptions& o);

}  // namespace delvaris::picture
