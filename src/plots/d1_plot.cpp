/*
 * Draws the values along one diameter of a wafer map as a line profile, and works out the axis
 * texts and the sketch line that go with it. The profile and the sketch take their direction from
 * the same helper, so both turn alike with the angle. Profile and labels read low and maximal from
 * the map without computing them, so the map's statistics or limits must be set first.
 */
#include "plots/d1_plot.h"

#include <cmath>

#include "model/decimal_text.h"
#include "model/rounding.h"
#include "plots/interpolation.h"
#include "plots/palette.h"

namespace delvaris {

namespace {

constexpr int kSteps = 88;  // segments along the diameter

struct Direction {
  float sin = 0;
  float cos = 1;
};

Direction directionOf(const wafer& w, int16_t angle) {
  const float a = static_cast<float>(angle) * w.pi() / 180.0f;
  const double radians = a;
  return {static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians))};
}

}  // namespace

void D1Plot(wafer& w, PlotSurface& PLOT, int16_t angle, int16_t x0, int16_t y0, float& deltaX, int16_t deltaY,
            int16_t left, int16_t top, int16_t width) {
  if (PLOT.isPrinter()) {
    x0 = roundToInt16(x0 / PLOT.TwipsPerPixelX);
    left = roundToInt16(left / PLOT.TwipsPerPixelX);
    y0 = roundToInt16(y0 / PLOT.TwipsPerPixelY);
    top = roundToInt16(top / PLOT.TwipsPerPixelY);
    // The step is set before the early return below, so the caller receives it even when no
    // profile is drawn.
    deltaX = width / PLOT.TwipsPerPixelX / kSteps;
    PLOT.DrawWidth = 4;
  } else {
    PLOT.Cls();
    deltaX = PLOT.ScaleWidth / kSteps;
  }
  // Height of the value axis: low lands on top + y0, and maximal B higher, since y shrinks
  // upwards.
  const auto B = static_cast<float>(y0 - deltaY);
  const float span = w.maximal - w.low;
  // A value axis of no (or no finite) height has no place for any value: leave the area
  // empty rather than draw at infinite or undefined heights.
  if (w.GetNop() <= 3 || span == 0 || !std::isfinite(span)) return;

  const Direction d = directionOf(w, angle);
  const float R = w.test_diam / 2;
  const float p0x = R * d.sin, p0y = -R * d.cos;
  const float dx = w.test_diam * d.sin / kSteps, dy = -w.test_diam * d.cos / kSteps;
  const double flat = FlatLineY(w);
  const Interpolator interpolate(w);
  const Rgb red = PaletteColour(kRed);
  const float xLeft = static_cast<float>(left + x0);
  const float yBase = static_cast<float>(top + y0);
  auto yOf = [&](float v) { return yBase - (v - w.low) * B / span; };

  // A start on or beyond the flat line has no value of its own and counts as low.
  float previous = p0y <= flat ? w.low : interpolate(p0x, p0y);
  for (int i = 1; i <= kSteps; ++i) {
    const auto step = static_cast<float>(i);
    const float px = p0x - step * dx, py = p0y - step * dy;
    const float value = interpolate(px, py);
    // A segment is drawn only if its end lies above the flat line; previous moves on regardless,
    // so the next segment starts at the right point.
    if (py > flat) PLOT.Line(xLeft + (step - 1) * deltaX, yOf(previous), xLeft + step * deltaX, yOf(value), red);
    previous = value;
  }
}

AxisLabels1D Show_lblXY(const wafer& w, const NumberLocale& locale) {
  auto text = [&](float v) { return FormatPattern(v, "0.00", locale); };
  const float lo = w.low, hi = w.maximal;
  const float mid = (hi + lo) / 2;
  AxisLabels1D labels;
  // Quarter points of the axis: low 10 and maximal 20 give 10, 12.5, 15, 17.5 and 20.
  labels.lblY = {text(lo), text((mid + lo) / 2), text(mid), text((mid + hi) / 2), text(hi)};
  labels.lblX = {text(-w.test_diam / 2), text(-w.test_diam / 4), "0", text(w.test_diam / 4), text(w.test_diam / 2)};
  return labels;
}

Indicator draw_indicator(const wafer& w, int16_t angle, float indiX, float indiY, float indilength,
                         float crossLength) {
  const Direction d = directionOf(w, angle);
  // Height of the flat as a fraction of the radius: a ratio of 0.9 gives 0.8, so at angle 0 (cos
  // 1) s1 becomes 0.8 and s2 stays 1. A ratio of 1 gives 1, which shortens neither end.
  const float f = 2 * w.flat_ratio - 1;
  float s1 = 1, s2 = 1;
  // The flat cuts the diameter short at one end or the other.
  if (d.cos != 0 && f < d.cos) s1 = f / d.cos;
  if (d.cos != 0 && f < -d.cos) s2 = -f / d.cos;
  Indicator out;
  out.x1 = indiX + s1 * indilength * d.sin;
  out.y1 = indiY + s1 * indilength * d.cos;
  out.x2 = indiX - s2 * indilength * d.sin;
  out.y2 = indiY - s2 * indilength * d.cos;
  out.crossLeft = indiX + crossLength * d.sin - 4;
  out.crossTop = indiY + crossLength * d.cos - 4;
  return out;
}

}  // namespace delvaris
