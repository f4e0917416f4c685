/*
 * Samples the wafer's values on a square raster, turns them into heights above the low end of the
 * scale and paints one polygon per cell, coloured by the mean height of its four corners. D2Plot
 * chooses scale, rectangle and raster step, rasterHeights interpolates the points inside the
 * measured area in one batch, and drawSiteMarks goes over the finished cells. The low end must be
 * in w.low before the sampling: points outside take that value, and the height 0 it gives tells
 * the cell loop what to leave out.
 */
#include "plots/d2_plot.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "plots/value_scale.h"

namespace delvaris {

namespace {

void drawSiteMarks(const wafer& w, PlotSurface& PLOT, const PlotRect& r, float s, float f) {
  const Rgb white = PaletteColour(kWhite);
  const Rgb black = PaletteColour(kBlack);
  for (int k = 1; k <= w.siteCount(); ++k) {
    const float px = r.left + r.width / 2 + w.siteX(k) * s * f;
    const float py = r.top + r.height / 2 - w.siteY(k) * s * f;
    const bool plus = w.siteValue(k) > w.mean;
    // Both white boxes go down before the black strokes: the upright one covers the middle of the
    // bar, so painting it later would cut the bar in two. A value equal to the mean gets the bar
    // alone.
    PLOT.FilledBox(px - 6, py - 2, px + 6, py + 2, white);
    if (plus) PLOT.FilledBox(px - 2, py - 6, px + 2, py + 6, white);
    PLOT.FilledBox(px - 3, py, px + 3, py, black);
    if (plus) PLOT.FilledBox(px, py - 3, px, py + 3, black);
    if (!PLOT.isPrinter()) PLOT.Refresh();
  }
}

// The height at every raster point, row j at y = g·(n − j) and point i at xs[i];
// outside the measured area the lowest value stands, whose height is 0. The points are
// interpolated all at once, which shares them among the cores.
std::vector<float> rasterHeights(const wafer& w, Interpolator::Search search, const std::vector<float>& xs, float g,
                                 int n, float Z, float heightSpan) {
  const std::size_t points = xs.size();
  std::vector<float> values(points * points, w.low);
  // Sized for the whole raster but filled only as far as the area reaches: fresh memory
  // costs as it is first touched, and growing copies would touch it several times over.
  std::vector<unsigned char> measured(points * points);
  std::vector<float> insideX, insideY;
  insideX.reserve(points * points);
  insideY.reserve(points * points);
  for (std::size_t j = 0; j < points; ++j) {
    const float y = g * static_cast<float>(n - static_cast<int>(j));
    for (std::size_t i = 0; i < points; ++i) {
      if (!InsideMeasuredArea(w, xs[i], y)) continue;
      measured[j * points + i] = 1;
      insideX.push_back(xs[i]);
      insideY.push_back(y);
    }
  }
  std::vector<float> inside(insideX.size());
  Interpolator(w, search).atPoints(insideX.data(), insideY.data(), inside.size(), inside.data());
  // k moves on only at flagged points, in the same row-by-row order that filled insideX and
  // insideY, so each result returns to its own point. Flags 0, 1, 1 put inside[0] at place 1 and
  // inside[1] at place 2.
  for (std::size_t at = 0, k = 0; at < values.size(); ++at)
    if (measured[at]) values[at] = inside[k++];
  for (float& v : values) v = (v - w.low) * Z / heightSpan;
  return values;
}

}  // namespace

void D2Plot(wafer& w, PlotSurface& PLOT, float resx, int16_t PlotStyle, float sigmarange, bool marked_sites,
            int16_t left, int16_t top, int16_t width, int16_t height, Interpolator::Search search) {
  const bool screen = !PLOT.isPrinter();
  if (screen) {
    PLOT.Cls();
    PLOT.Refresh();
  }
  const ValueScale scale = ComputeValueScale(w);
  w.low = scale.low;
  const PlotRect r = DrawingRect(PLOT, left, top, width, height);

  const bool coloured = PlotStyle == kColouredStyle;
  const float D = coloured && sigmarange != 0 ? w.WafDiam : w.test_diam;
  const RasterSetup raster = SetUpRaster(D, resx, w.test_diam);
  const int n = raster.n;
  const float g = raster.step;
  const float span = 2.0f * static_cast<float>(n) * g;
  // The tighter side decides: 400 by 300 pixels over a span of 200 mm give min(2, 1.5) = 1.5
  // pixels per millimetre.
  const float s = std::min(r.width / span, r.height / span);
  // A value at scale.top gets exactly the height Z, so the heights and both ways of classing them
  // must be given the same Z.
  const float Z = s;

  // With three sites or fewer no cells are painted, but the marks further down are still drawn if
  // asked for.
  if (w.GetNop() > 3) {
    const int points = 2 * n + 1;
    std::vector<float> xs(points);
    // Falls from +n·g to −n·g, so index 0 is the right edge of the map: n = 2 and g = 10 give 20,
    // 10, 0, −10, −20.
    for (int i = 0; i < points; ++i) xs[i] = g * static_cast<float>(n - i);
    const std::vector<float> heights = rasterHeights(w, search, xs, g, n, Z, scale.top - w.low);
    auto px = [&](float x) { return PixelOf(r.left + r.width / 2 + x * s); };
    auto py = [&](float y) { return PixelOf(r.top + r.height - (static_cast<float>(n) * g + y) * s); };
    const bool guard = w.maxi != w.mini;
    const HeightClasses classes(Z, scale);
    std::vector<int> columns(points);  // the pixel column of each raster x
    for (int i = 0; i < points; ++i) columns[i] = px(xs[i]);

    for (int j = 0; j < 2 * n; ++j) {
      const float yTop = g * static_cast<float>(n - j);
      const float yBottom = g * static_cast<float>(n - j - 1);
      const float* above = heights.data() + static_cast<std::size_t>(j) * points;
      const float* below = above + points;
      const int pyTop = py(yTop), pyBottom = py(yBottom);
      for (int i = 0; i < 2 * n; ++i) {
        const float h1 = above[i], h2 = above[i + 1], h3 = below[i + 1], h4 = below[i];
        const float v = (h1 + h2 + h3 + h4) / 4;
        // A single corner at 0 drops the cell, so no colour is averaged from measured values and
        // the filler used outside the area.
        if (h1 == 0 || h2 == 0 || h3 == 0 || h4 == 0 || v == 0) continue;
        const int colour = coloured ? classes.of(v)
                                    : SigmaClassOfHeight(v, Z, scale, w, sigmarange, guard);
        PLOT.DrawStyle = 5;
        PLOT.FillColor = PaletteColour(colour);
        PLOT.FillStyle = 0;
        const int pxI = columns[i], pxNext = columns[i + 1];
        const PlotPoint corners[4] = {{pxI, pyTop}, {pxNext, pyTop}, {pxNext, pyBottom}, {pxI, pyBottom}};
        PLOT.Polygon(corners, 4);
      }
      if (screen) PLOT.Refresh();
    }
  }

  if (marked_sites) {
    const float f = 2.0f * static_cast<float>(n) * static_cast<float>(n - 2) * g / (static_cast<float>(n + 1) * D);
    drawSiteMarks(w, PLOT, r, s, f);
  }
  w.setMaximalMinial(w.maximal, w.minimal);
}

}  // namespace delvaris
