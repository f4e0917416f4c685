/*
 * Draws the wafer as a tilted white disc, then paints a notch or a flat out of its rim in the
 * background colour and traces the new edge in light red. The order matters, since each step
 * covers part of the one before.
 */
#include "plots/flat_notch.h"

#include <cmath>

namespace delvaris {

namespace {

struct SketchPoint {
  float x, y;
};

// A point of the tilted outline at angle a (radians) from the bottom, radius R, vertical b.
SketchPoint onOutline(float cx, float cy, float R, float b, double a) {
  return {static_cast<float>(cx + R * std::sin(a)), static_cast<float>(cy + b * std::cos(a))};
}

PlotPoint rounded(float x, float y) { return {PixelOf(x), PixelOf(y)}; }

}  // namespace

void FlatNotchShow(const wafer& w, std::string* FNLabel, PlotSurface& FNPic, float cx, float cy, float halb_a,
                   float phi, float thet) {
  const double toRadians = w.pi() / 180.0;
  const double a = phi * toRadians;
  const float R = halb_a;
  // The sine squeezes the circle into an ellipse: thet 90 gives 1, the full circle, and thet 30
  // gives 0.5, half as high as wide.
  const float tilt = static_cast<float>(std::sin(thet * toRadians));
  const float b = R * tilt;

  FNPic.ForeColor = PaletteColour(kBlack);
  FNPic.FillColor = PaletteColour(kWhite);
  FNPic.Cls();
  FNPic.FillStyle = 0;
  FNPic.Circle(cx, cy, R, PaletteColour(kBlack), tilt);

  const Rgb mark = PaletteColour(kLightRed);
  // Outline and fill both take the background colour, so the cut polygon leaves no black border
  // behind.
  FNPic.ForeColor = FNPic.BackColor;
  FNPic.FillColor = FNPic.BackColor;
  FNPic.FillStyle = 0;
  if (w.flat_ratio == 1.0f) {
    if (FNLabel) *FNLabel = "Notch";
    const double arm = 10 * toRadians;
    const SketchPoint p1 = onOutline(cx, cy, R, b, a + arm);
    const SketchPoint p2 = onOutline(cx, cy, R, b, a - arm);
    const SketchPoint tip = onOutline(cx, cy, 0.8f * R, 0.8f * b, a);
    // Erase the disc inside the V and the rim between its arms.
    const PlotPoint cut[5] = {rounded(p1.x, p1.y), rounded(tip.x, tip.y), rounded(p2.x, p2.y),
                              rounded(p2.x, p2.y + 5), rounded(p1.x, p2.y + 5)};
    FNPic.Polygon(cut, 5);
    FNPic.Line(p1.x, p1.y, tip.x, tip.y, mark);
    // LineTo is given no start, so the second arm depends on the Line just before it having ended
    // at the tip.
    FNPic.LineTo(p2.x, p2.y, mark);
  } else {
    const double half = 35 * toRadians;
    const SketchPoint A = onOutline(cx, cy, R, b, a + half);
    const SketchPoint B = onOutline(cx, cy, R, b, a - half);
    // The outer corners must lie far enough out to clear the rim. For R = 90 seen from above, the
    // chord is 73.7 from the centre and the outer edge 120·cos 35° = 98.3, beyond the rim at 90.
    const SketchPoint A2 = onOutline(cx, cy, 4 * R / 3, 4 * b / 3, a + half);
    const SketchPoint B2 = onOutline(cx, cy, 4 * R / 3, 4 * b / 3, a - half);
    // Erase the segment of the disc beyond the chord.
    const PlotPoint cut[4] = {rounded(A.x, A.y), rounded(B.x, B.y), rounded(B2.x, B2.y), rounded(A2.x, A2.y)};
    FNPic.Polygon(cut, 4);
    FNPic.Line(A.x, A.y, B.x, B.y, mark);
  }
  FNPic.Refresh();
}

}  // namespace delvaris
