// The plot windows with a square plot and a panel at its right: 2D, 3D, their sigma
// forms and the contour.
#include <algorithm>

#include "model/decimal_text.h"
#include "model/rounding.h"
#include "model/text_encoding.h"
#include "plots/d2_contour.h"
#include "plots/d2_plot.h"
#include "plots/d3_plot.h"
#include "plots/flat_notch.h"
#include "plots/picture_parts.h"
#include "plots/sub_surface.h"
#include "plots/value_scale.h"

namespace delvaris::picture {

namespace {

constexpr int kPanelWidth = 200;
constexpr int kPanelGap = 16;
constexpr int kSketchSize = 68;
constexpr int kRowHeight = 20;
constexpr int kLegendTop = 132;
// 132 + 10 * 20 + 8 = 340, enough for ten legend rows; squareSize uses it as the least page
// height.
constexpr int kPanelHeight = kLegendTop + 10 * kRowHeight + 8;

bool sigmaKind(PlotKind k) { return k == PlotKind::D2Sigma || k == PlotKind::D3Sigma; }
bool threeD(PlotKind k) { return k == PlotKind::D3 || k == PlotKind::D3Sigma; }

void drawPlot(wafer& w, PlotSurface& plot, const PlotPictureOptions& o, Prompter& prompter) {
  plot.FillStyle = 0;  // the plot picture fills solidly
  switch (o.kind) {
    case PlotKind::D2:
      // The fifth argument carries the full-wafer flag as 1 or 0 here, while the sigma form below
      // passes its sigma range in the same place.
      D2Plot(w, plot, o.resX, kColouredStyle, o.fullWafer ? 1.0f : 0.0f, o.markSites);
      break;
    case PlotKind::D2Sigma: D2Plot(w, plot, o.resX, 1, o.sigmaRange, o.markSites); break;
    case PlotKind::D3:
      D3Plot(w, plot, o.resX, o.resY, o.scale, o.alp, o.phi, o.thet, o.style3D, 0, 0);
      break;
    case PlotKind::D3Sigma:
      // The style is fixed for the sigma form; o.style3D is not used.
      D3Plot(w, plot, o.resX, o.resY, o.scale, o.alp, o.phi, o.thet, k3DSigma, o.sigmaRange, 0);
      break;
    case PlotKind::Contour: {
      // Half the square less 5 pixels, halves rounded to even: size 600 gives 295, size 601 gives
      // 295.5 and so 296.
      const float st = static_cast<float>(roundHalfEven(o.size / 2.0 - 5));
      D2Contour(w, plot, st, o.interval, o.contourMarks, o.reso, o.blackWhite ? 2 : 1, 0, prompter);
      break;
    }
    default: break;
  }
}

// Captions are printed in the page's current ForeColor, which drawSquare sets to black before
// calling this.
void drawLegend(const wafer& w, PlotSurface& page, int x0, const PlotPictureOptions& o) {
  if (o.kind == PlotKind::Contour) {
    printAt(page, static_cast<float>(x0), kLegendTop, "Interval:" + StrText(o.interval) + " %");
    return;
  }
  if (o.kind == PlotKind::D3 && o.style3D != k3DPolygons) return;  // wireframes have no classes
  const Legend legend = sigmaKind(o.kind) ? scale_sigma(o.sigmaRange, o.locale) : scale_colored(w, o.locale);
  for (int k = 0; k < 10; ++k) {
    const LegendRow& row = legend.rows[k];
    // The row's place comes from k, so a hidden row leaves a gap and the others keep their
    // positions.
    if (!row.visible) continue;
    const float x = static_cast<float>(x0);
    const float y = static_cast<float>(kLegendTop + k * kRowHeight);
    // The fill also paints the border, so the black outline has to come after it.
    page.FilledBox(x, y, x + 24, y + 14, PaletteColour(row.paletteIndex));
    page.Box(x, y, x + 24, y + 14, PaletteColour(kBlack));
    printAt(page, x + 32, y, legend.sigmaMarks ? row.caption + " " + kSigma : row.caption);
  }
}

}  // namespace

PictureSize squareSize(const PlotPictureOptions& o) {
  if (o.plotOnly) return {o.size, o.size};
  // Size 600 gives 816 × 600; size 200 gives 416 × 340, as the panel is then taller than the plot.
  return {o.size + kPanelGap + kPanelWidth, std::max(o.size, kPanelHeight)};
}

void drawSquare(wafer& w, PlotSurface& page, const PlotPictureOptions& o, Prompter& prompter) {
  if (o.plotOnly) {
    // The plot takes its extent from the surface, and here that is the page itself, with no
    // SubSurface to supply the scale.
    page.ScaleWidth = page.ScaleHeight = static_cast<float>(o.size);
    drawPlot(w, page, o, prompter);
    return;
  }
  page.Cls();
  SubSurface plot(page, 0, 0, o.size, o.size);
  drawPlot(w, plot, o, prompter);

  const int x0 = o.size + kPanelGap;
  std::string caption = "Flat";
  SubSurface sketch(page, x0, 28, kSketchSize, kSketchSize);
  // The 3D kinds pass their own view angles to the sketch; the flat kinds use the fixed pair 0 and
  // 90.
  const float phi = threeD(o.kind) ? o.phi : 0.0f;
  const float thet = threeD(o.kind) ? o.thet : 90.0f;
  // Gets the caption by pointer and may replace "Flat", so the text is printed only afterwards.
  FlatNotchShow(w, &caption, sketch, 34, 34, 30, phi, thet);
  page.ForeColor = PaletteColour(kBlack);
  printAt(page, static_cast<float>(x0), 6, caption);
  // Print takes UTF-8, so the unit is converted first; an empty unit prints no brackets.
  if (!w.Meas_unit.empty()) printAt(page, static_cast<float>(x0), 104, "[" + TextToUtf8(w.Meas_unit) + "]");
  drawLegend(w, page, x0, o);
}

}  // namespace delvaris::picture
