#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/number_locale.h"
#include "model/wafer.h"
#include "plots/plot_surface.h"

namespace delvaris {

// The labels of the histogram window, filled on screen: lblXY(0..3) ("0", the top
// count, the value range's ends) and where each sigma label lblsigma(0..6) stands
// (−3σ .. "Mean" .. +3σ; empty when hidden), its Left in PLOT pixels.
struct HistogramLabels {
  std::array<std::string, 4> lblXY = {"0", "", "", ""};
  std::array<std::optional<float>, 7> sigmaLeft;
};

// The largest class count the histogram allows (the count is a 16-bit number).
inline constexpr int kMaxHistogramClasses = 32767;

// The count axis's ticks stand at least this far apart: pixels on screen, twips on paper
// (the same distance at 15 twips per pixel).
inline constexpr double kCountTickGapPixels = 20;
inline constexpr double kCountTickGapTwips = 300;

// The step between count ticks: the smallest 1, 2 or 5 × 10^k whose ticks stand at least
// minGap apart on an axis axisLength long that holds maxCount; maxCount itself (one tick)
// when no round step below it is wide enough.
int CountTickStep(int maxCount, double axisLength, double minGap);

// Class count for a plot width and density: round(stat_resol·(breite − 1) + 1), kept
// within 1 .. kMaxHistogramClasses.
int HistogramClassCount(float stat_resol, int breite);

// Bars of the class counts with the normal curve and sigma markers on PLOT, count-axis
// and class ticks on histPic. Writes maxHauf and GaussMax. labels may be null (paper);
// their numbers follow locale.
void Statistic(wafer& w, PlotSurface& PLOT, PlotSurface& histPic, HistogramLabels* labels, int16_t x0, int16_t y0,
               int16_t breite, int16_t hoehe, float stat_resol, int16_t laenge, int16_t left = 0,
               int16_t top = 0, const NumberLocale& locale = NumberLocale::point());

// The standard normal density of the standardised value (not divided by StdDev).
double Gauss(const wafer& w, double x);

}  // namespace delvaris
