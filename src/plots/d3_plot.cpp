#include "plots/d3_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "plots/d2_plot.h"
#include "plots/interpolation.h"
#include "plots/value_scale.h"

namespace delvaris {

namespace {

// Grid steps along the second axis: not rounded, and the step stays as asked, so a
// coarse step gives a grid that no longer matches the wafer.
float GridRows(float testDiam, float resy) {
  const float m = testDiam / 2.0f / resy + 2.0f;
  if (std::isnan(m) || m > 100) return 100;
  return std::max(m, 4.0f);
}

// Pixels per millimetre that fit a grid extent into a picture extent; a grid without
// extent sets no limit.
float ScaleLimit(float pictureExtent, float gridExtent) {
  return gridExtent != 0 ? pictureExtent / gridExtent : std::numeric_limits<float>::infinity();
}

float SmallerFinite(float a, float b) {
  if (!std::isfinite(a)) return b;
  if (!std::isfinite(b)) return a;
  return std::min(a, b);
}

// Where the grid lies on the page and how a grid point maps onto the wafer.
struct GridView {
  int n = 4;
  float resx = 0;
  float m = 4;
  float resy = 0;
  float sinA = 0, cosA = 1;  // grid rotation on the page
  float sinD = 0, cosD = 1;  // map rotation against the grid
  float sinT = 1, cosT = 0;  // inclination
  float S = 0;               // pixels per grid millimetre
  float Z = 0;               // full-scale height in pixels
  PlotRect rect;
};

// One row of grid points: their heights and rounded page positions.
struct GridRow {
  std::vector<float> h;
  std::vector<PlotPoint> page;
};

// Samples grid rows of one map: every point once, through one interpolator.
class GridSampler {
 public:
  GridSampler(const wafer& w, const GridView& g, const ValueScale& scale)
      : w_(w), g_(g), interpolate_(w), span_(scale.top - w.low) {
    const int points = 2 * g.n + 1;
    for (int i = 0; i < points; ++i) {
      const float u = static_cast<float>(g.n - i);
      mapX_.push_back(u * g.resx * g.cosD);
      mapY_.push_back(-u * g.resx * g.sinD);
      pageX_.push_back(u * g.resx * g.cosA);
      // Measured from the front corner (u = -n), so the turned grid rests on the bottom
      // of the rectangle that the vertical scale was computed for, instead of hanging
      // n·resx·sin A below it.
      pageY_.push_back((static_cast<float>(g.n) + u) * g.resx * g.sinA);
    }
  }

  void sample(float r, GridRow& row) const {
    const std::size_t points = mapX_.size();
    row.h.resize(points);
    row.page.resize(points);
    const float rs = r * g_.resy;
    const float rowPageX = rs * g_.sinA;
    const float rowPageY = (g_.m + r) * g_.resy * g_.cosA;
    const PlotRect& p = g_.rect;
    for (std::size_t i = 0; i < points; ++i) {
      const float x = mapX_[i] + rs * g_.sinD;
      const float y = mapY_[i] + rs * g_.cosD;
      const float v = InsideMeasuredArea(w_, x, y) ? interpolate_(x, y) : w_.low;
      float h = (v - w_.low) * g_.Z / span_;
      // A value without a number, or a scale without height, stands on the base plane.
      if (!std::isfinite(h)) h = 0;
      row.h[i] = h;
      row.page[i] = {PixelOf(p.left + p.width / 2 + g_.S * (pageX_[i] - rowPageX)),
                     PixelOf(p.top + p.height - g_.sinT * g_.S * (rowPageY + pageY_[i]) - g_.cosT * h)};
    }
  }

 private:
  const wafer& w_;
  const GridView& g_;
  const Interpolator interpolate_;
  const float span_;
  std::vector<float> mapX_, mapY_, pageX_, pageY_;
};

Rgb CellFill(int16_t style, float v, const GridView& g, const ValueScale& scale, const wafer& w, float sigmarange) {
  if (style == k3DSigma)
    return PaletteColour(SigmaClassOfHeight(v, g.Z, scale, w, sigmarange, scale.top != scale.bottom));
  if (style == k3DPolygons || style == kColouredStyle) return PaletteColour(ClassOfHeight(v, g.Z, scale));
  return PaletteColour(kWhite);  // the wireframes, and any style we do not know
}

// Rows from the back (r = m) to the front, so nearer cells paint over farther ones.
void DrawGrid(const wafer& w, PlotSurface& PLOT, const GridView& g, const ValueScale& scale, int16_t style,
              float sigmarange, bool topView) {
  const bool screen = !PLOT.isPrinter();
  const Rgb outsideFill = topView ? kScrollBarColour : PaletteColour(kWhite);
  const GridSampler sampler(w, g, scale);
  GridRow back, front;
  sampler.sample(g.m, back);
  for (int k = 0; static_cast<float>(k) <= 2 * g.m - 1; ++k) {
    sampler.sample(g.m - static_cast<float>(k + 1), front);
    for (int i = 0; i < 2 * g.n; ++i) {
      const float h1 = back.h[i], h2 = back.h[i + 1], h3 = front.h[i + 1], h4 = front.h[i];
      const float v = (h1 + h2 + h3 + h4) / 4;
      const bool outside = h1 == 0 || h2 == 0 || h3 == 0 || h4 == 0 || v == 0;
      PLOT.DrawStyle = 0;
      PLOT.FillColor = outside ? outsideFill : CellFill(style, v, g, scale, w, sigmarange);
      PLOT.FillStyle = style == k3DWire ? 1 : 0;
      const PlotPoint corners[4] = {back.page[i], back.page[i + 1], front.page[i + 1], front.page[i]};
      PLOT.Polygon(corners, 4);
    }
    std::swap(back, front);
    if (screen) PLOT.Refresh();
  }
}

}  // namespace

void D3Plot(wafer& w, PlotSurface& PLOT, float resx, float resy, float fwscal, float alp2, float phi2, float thet2,
            int16_t PlotStyle, float sigmarange, int16_t fprint, int16_t left, int16_t top, int16_t width,
            int16_t height) {
  if (!PLOT.isPrinter()) {
    PLOT.Cls();
    PLOT.Refresh();
  }
  const ValueScale scale = ComputeValueScale(w);
  w.low = scale.low;

  GridView g;
  g.rect = DrawingRect(PLOT, left, top, width, height);
  const bool topView = fprint == 0 && alp2 == 0 && phi2 == 0 && thet2 == 90;

  const RasterSetup raster = SetUpRaster(w.test_diam, resx, w.test_diam);
  g.n = raster.n;
  g.resx = raster.step;
  g.m = GridRows(w.test_diam, resy);
  g.resy = resy;

  const float A = alp2 * w.pi() / 180.0f;
  const float P = phi2 * w.pi() / 180.0f;
  const float T = thet2 * w.pi() / 180.0f;
  const float D = P - A;
  g.sinA = std::sin(A), g.cosA = std::cos(A);
  g.sinD = std::sin(D), g.cosD = std::cos(D);
  g.sinT = std::sin(T), g.cosT = std::cos(T);

  const float n = static_cast<float>(g.n);
  const float Sh = ScaleLimit(g.rect.width / 2, n * g.resx * g.cosA + g.m * g.resy * g.sinA);
  const float Sv = fwscal != 0 || g.sinT != 0
                       ? ScaleLimit(g.rect.height, fwscal * g.cosT +
                                                       2 * g.sinT * (g.m * g.resy * g.cosA + n * g.resx * g.sinA))
                       : Sh;
  g.S = SmallerFinite(Sv, Sh);
  g.Z = fwscal * g.S;

  // Without a finite scale the grid has no place on the page.
  if (w.GetNop() > 3 && std::isfinite(g.S)) DrawGrid(w, PLOT, g, scale, PlotStyle, sigmarange, topView);
  w.setMaximalMinial(w.maximal, w.minimal);
}

}  // namespace delvaris
