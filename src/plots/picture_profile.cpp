// The 1D plot window: the profile area with its grid and axis labels, the sketch with
// the chosen diameter and the angle.
#include <string>

#include "plots/d1_plot.h"
#include "plots/flat_notch.h"
#include "plots/picture_parts.h"
#include "plots/sub_surface.h"

namespace delvaris::picture {

namespace {

constexpr int kAreaWidth = 440;  // the plot area, 6600 × 3750 twips
constexpr int kAreaHeight = 250;
constexpr int kLeft = 64;
constexpr int kTop = 28;
// 64 + 440 + 24 = 528, the left edge shared by the sketch and the angle texts.
constexpr int kPanelLeft = kLeft + kAreaWidth + 24;
constexpr int kSketch = 66;

void drawAxes(const wafer& w, PlotSurface& page, const PlotPictureOptions& o) {
  const Rgb grid = PaletteColour(kLightGrey);
  for (int k = 1; k <= 3; ++k) {
    // Quarter lines: x at 174, 284 and 394, y at 90.5, 153 and 215.5.
    const float x = kLeft + k * kAreaWidth / 4.0f;
    const float y = kTop + k * kAreaHeight / 4.0f;
    page.Line(x, kTop, x, kTop + kAreaHeight, grid);
    page.Line(kLeft, y, kLeft + kAreaWidth, y, grid);
  }
  // The frame runs from (63, 27) to (504, 278), just outside the 440 × 250 area, so it does not
  // cover the edge of the profile.
  page.Box(kLeft - 1, kTop - 1, kLeft + kAreaWidth, kTop + kAreaHeight, PaletteColour(kBlack));
  page.ForeColor = PaletteColour(kBlack);
  printAt(page, kLeft - 4, kTop - 18, "+");  // the end where the profile starts

  const AxisLabels1D labels = Show_lblXY(w, o.locale);
  const float lineHeight = page.TextHeight("0");
  for (int k = 0; k < 5; ++k) {
    // Labels count upwards: k = 0 stands at the bottom edge (278), k = 4 at the top (28). Half a
    // line height is taken off to centre the text on its line.
    const float y = kTop + kAreaHeight - k * kAreaHeight / 4.0f - lineHeight / 2;
    printRightAligned(page, kLeft - 6, y, labels.lblY[k]);
  }
  for (int k = 0; k < 5; ++k) {
    page.Font.bold = k == 2;
    printCentred(page, kLeft + k * kAreaWidth / 4.0f, kTop + kAreaHeight + 4, labels.lblX[k]);
  }
  page.Font.bold = false;
}

void drawSketch(const wafer& w, PlotSurface& page, const PlotPictureOptions& o) {
  printAt(page, kPanelLeft, kTop, "Angle :");
  SubSurface sketch(page, kPanelLeft, kTop + 20, kSketch, kSketch);
  FlatNotchShow(w, nullptr, sketch, 33, 33, 20, 0, 90);
  const Indicator at = draw_indicator(w, o.angle, 33, 33, 25, 29);
  const Rgb black = PaletteColour(kBlack);
  sketch.Line(at.x1, at.y1, at.x2, at.y2, black);
  // Both strokes are 8 long and cross at (crossLeft + 4, crossTop + 4).
  sketch.Line(at.crossLeft + 4, at.crossTop, at.crossLeft + 4, at.crossTop + 8, black);
  sketch.Line(at.crossLeft, at.crossTop + 4, at.crossLeft + 8, at.crossTop + 4, black);

  page.ForeColor = black;
  // The font belongs to the page and persists between calls, so it is copied here and put back
  // after the large angle text.
  const PlotFont normal = page.Font;
  page.Font.size = 14;
  printAt(page, kPanelLeft, kTop + kSketch + 30, std::to_string(o.angle) + "\xC2\xB0");  // °
  page.Font = normal;
}

}  // namespace

PictureSize profileSize(const PlotPictureOptions& o) {
  if (o.plotOnly) return {kAreaWidth, kAreaHeight};
  // 528 + 110 by 28 + 250 + 30, so 638 × 308 pixels.
  return {kPanelLeft + 110, kTop + kAreaHeight + 30};
}

void drawProfile(wafer& w, PlotSurface& page, const PlotPictureOptions& o) {
  float deltaX = 0;
  if (o.plotOnly) {
    // Without a SubSurface the page itself is the plot area, so its scale must be set to the
    // area's size before D1Plot draws on it.
    page.ScaleWidth = kAreaWidth;
    page.ScaleHeight = kAreaHeight;
    D1Plot(w, page, o.angle, 0, kAreaHeight, deltaX, 0);
    return;
  }
  page.Cls();
  SubSurface area(page, kLeft, kTop, kAreaWidth, kAreaHeight);
  D1Plot(w, area, o.angle, 0, kAreaHeight, deltaX, 0);
  // Drawn after the profile, so the grid lines and the frame lie on top of it.
  drawAxes(w, page, o);
  drawSketch(w, page, o);
}

}  // namespace delvaris::picture
