/*
 * Declares the drawer of a printed page's blocks and the frame sizes that go with them. A caller
 * builds one object on a printer surface and calls a public method per block, giving the block's
 * top-left corner. The private methods hold the shared drawing steps, with a small flag choosing
 * between two layouts of the same plot. The object keeps no record of what has been drawn, and it
 * neither starts pages nor checks that blocks stay apart, so placing them is up to the caller.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/number_locale.h"
#include "model/prompter.h"
#include "model/wafer.h"
#include "plots/plot_surface.h"
#include "print/fit_text.h"

namespace delvaris {

// Block sizes in twips (frame width and height, without the title above the frame).
struct BlockSize {
  int16_t width;
  int16_t height;
};
// The width 2775 is repeated as a number in print_wafer.cpp, where the room for values is derived
// from it, so both have to change together.
inline constexpr BlockSize kRemarksBlock{2775, 1875};
inline constexpr BlockSize kSizeBlock{2775, 1155};
inline constexpr BlockSize kStatisticsBlock{2775, 2115};
// Ten rows of 240 twips starting 500 below the block's top end at 2900. The frame's bottom lies at
// 2895 plus the title's height, so they fit inside.
inline constexpr BlockSize kLegendBlock{2775, 2895};
inline constexpr BlockSize kSmallPlotBlock{5175, 4095};
inline constexpr BlockSize kSmallHistoBlock{7535, 4835};
inline constexpr BlockSize kFullPlotBlock{10575, 9315};
// The sketch is centred at 488, half this width; its radius of 350 leaves about 138 twips on
// either side.
inline constexpr BlockSize kSketchBlock{975, 1095};

// Draws every block of a printed page on the printer's PlotSurface. Positions are page
// twips (the block's top-left corner); each block restores the printer state before and
// after itself, so blocks can be drawn in any order.
class PrintWafer {
 public:
  // Keeps references to the printer and the prompter, so both must outlive this object. The locale
  // is copied, and later changes to the caller's own have no effect here.
  PrintWafer(PlotSurface& printer, const NumberLocale& locale, Prompter& prompter);

  void ResetPrinter();
  void Print_Header(int16_t left, int16_t top, int16_t width, std::string_view l, std::string_view c,
                    std::string_view r, bool line = true);
  void Print_Footer(int16_t left, int16_t top, int16_t width, std::string_view l, std::string_view c,
                    std::string_view r, bool line = true);

  void DrawWaferRemarks(const wafer& w, int16_t left, int16_t top);
  void DrawWaferSize(const wafer& w, int16_t left, int16_t top);
  void DrawWaferStatistics(const wafer& w, int16_t left, int16_t top);
  void DrawColoredLegend(const wafer& w, int16_t left, int16_t top);
  void DrawSigmaLegend(int16_t left, int16_t top, float sigrange);

  void Print_Small_2DPlot(wafer& w, int16_t left, int16_t top, float resx);
  void Print_2DPlot(wafer& w, int16_t left, int16_t top, float resx);
  void Print_Small_2DSigmaPlot(wafer& w, int16_t left, int16_t top, float resx, float sigrange);
  void Print_2DSigmaPlot(wafer& w, int16_t left, int16_t top, float resx, float sigrange);
  void Print_Small_3DPlot(wafer& w, int16_t left, int16_t top, int16_t plotopt, float resx, float resy,
                          int16_t D3Scale, int16_t alp, int16_t phi, int16_t thet);
  void Print_3DPlot(wafer& w, int16_t left, int16_t top, int16_t plotopt, float resx, float resy, int16_t D3Scale,
                    int16_t alp, int16_t phi, int16_t thet);
  void Print_Small_3DSigmaPlot(wafer& w, int16_t left, int16_t top, float resx, float resy, int16_t D3Scale,
                               int16_t alp, int16_t phi, int16_t thet, float sigrange);
  void Print_3DSigmaPlot(wafer& w, int16_t left, int16_t top, float resx, float resy, int16_t D3Scale, int16_t alp,
                         int16_t phi, int16_t thet, float sigrange);
  // Dist is also printed beside the plot as the interval in percent. Only the contour methods use
  // the prompter given to the constructor.
  void Print_Small_Contour(wafer& w, int16_t left, int16_t top, float Dist, int16_t ExCon, int16_t reso,
                           int16_t colored);
  void Print_Contour(wafer& w, int16_t left, int16_t top, float Dist, int16_t ExCon, int16_t reso, int16_t colored);
  void Print_Small_1DPlot(wafer& w, int16_t left, int16_t top, int16_t angle);
  void Print_1DPlot(wafer& w, int16_t left, int16_t top, int16_t angle);
  void Print_Small_Histo(wafer& w, int16_t left, int16_t top, float stat_resol);
  void Print_Histo(wafer& w, int16_t left, int16_t top, float stat_resol);

  // The twips per pixel of the screen the histogram's class density is measured on.
  float ScreenTwipsPerPixel = 15;

 private:
  void titledFrame(float x, float y, BlockSize size, std::string_view title);
  void cell(std::string_view text, float x, float y, float maxWidth, CellAlign align, int colour = 0);
  void axisNumber(const std::string& text, float right, float y, float room, int colour);
  void headerRow(int16_t left, int16_t width, float textY, float lineY, std::string_view l, std::string_view c,
                 std::string_view r, bool line);
  // The three arrays must hold ten entries each, even when fewer rows are shown. The position is
  // in twips, and the surface is left in pixel mode.
  void legendRows(float x, float y, float labelOffset, const std::string* labels, const int* colours,
                  const bool* shown, bool sigma);
  void sigmaRows(float x, float y, float sigrange);
  void sketch(const wafer& w, float x, float y, float phi, float thet);
  void printSigma(float x, float y, int colour);
  // Of the kinds, just 5 (contour) changes the layout. An empty note prints nothing, and sigrange
  // matters only for a small plot with sigma set.
  void squarePlot(wafer& w, int16_t left, int16_t top, bool small, std::string_view title, int kind,
                  const std::string& note, bool sigma, float sigrange, float phi, float thet);
  void plot2D(wafer& w, int16_t left, int16_t top, bool small, float resx, bool sigma, float sigrange);
  void plot3D(wafer& w, int16_t left, int16_t top, bool small, int16_t style, float resx, float resy, int16_t D3Scale,
              int16_t alp, int16_t phi, int16_t thet, bool sigma, float sigrange);
  void plot1D(wafer& w, int16_t left, int16_t top, int16_t angle, bool small);
  void histo(wafer& w, int16_t left, int16_t top, float stat_resol, bool small);
  std::string number(float v, std::string_view pattern) const;

  // The surface holds the drawing state that the methods share, including the current point and
  // the unit, so a change made in one method is seen by the next until it is reset.
  PlotSurface& p_;
  NumberLocale locale_;
  Prompter& prompter_;
  // Single-precision pi, computed once as 4 · atan(1) and passed to the degree helpers that the
  // sketch uses.
  const float pi_;
};

}  // namespace delvaris
