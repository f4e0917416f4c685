/*
 * Wraps the drawing hooks of a surface with the bookkeeping of the current position. Each shape or
 * text goes to its hook first, and CurrentX and CurrentY move afterwards, so a hook still sees the
 * old position. LineTo relies on this to chain segments.
 */
#include "plots/plot_surface.h"

#include <cmath>
#include <limits>

#include "model/rounding.h"

namespace delvaris {

void PlotSurface::Cls() {
  doCls();
  CurrentX = 0;
  CurrentY = 0;
}

void PlotSurface::Line(float x1, float y1, float x2, float y2, Rgb colour) {
  doLine(x1, y1, x2, y2, colour);
  CurrentX = x2;
  CurrentY = y2;
}

void PlotSurface::LineTo(float x2, float y2, Rgb colour) { Line(CurrentX, CurrentY, x2, y2, colour); }

void PlotSurface::Box(float x1, float y1, float x2, float y2, Rgb colour) {
  doBox(x1, y1, x2, y2, colour, false);
  CurrentX = x2;
  CurrentY = y2;
}

void PlotSurface::FilledBox(float x1, float y1, float x2, float y2, Rgb colour) {
  doBox(x1, y1, x2, y2, colour, true);
  CurrentX = x2;
  CurrentY = y2;
}

void PlotSurface::Circle(float cx, float cy, float r, Rgb colour, float aspect) {
  doCircle(cx, cy, r, colour, aspect);
  CurrentX = cx;
  CurrentY = cy;
}

void PlotSurface::Polygon(const PlotPoint* points, int count) {
  // Fewer than two points draw nothing; the current position stays put either way.
  if (points == nullptr || count < 2) return;
  doPolygon(points, count);
}

void PlotSurface::Print(std::string_view text) {
  doPrint(text);
  // CurrentX is kept, so a second Print starts right below the first.
  CurrentY += TextHeight(text);
}

PlotRect DrawingRect(const PlotSurface& surface, int16_t left, int16_t top, int16_t width, int16_t height) {
  PlotRect r;
  if (surface.isPrinter()) {
    // At 15 twips per pixel, a width of 6600 becomes 440. On screen the four arguments are
    // ignored.
    r.left = left / surface.TwipsPerPixelX;
    r.width = width / surface.TwipsPerPixelX;
    r.top = top / surface.TwipsPerPixelY;
    r.height = static_cast<float>(roundHalfEven(height / surface.TwipsPerPixelY));
  } else {
    r.left = surface.ScaleLeft;
    r.top = surface.ScaleTop;
    r.width = surface.ScaleWidth;
    r.height = static_cast<float>(roundHalfEven(surface.ScaleHeight));
  }
  return r;
}

int PixelOf(double v) {
  // 2.5 gives 2 and 3.5 gives 4; NaN fails the comparison below and ends at the lower limit.
  const double r = roundHalfEven(v);
  // Far outside any device: keep it finite and inside int.
  if (!(r > -1e9)) return -1000000000;
  if (r > 1e9) return 1000000000;
  return static_cast<int>(r);
}

}  // namespace delvaris
