#include "plots/d2_contour.h"

#include <algorithm>
#include <cmath>

#include "model/rounding.h"
#include "plots/interpolation.h"
#include "plots/palette.h"

namespace delvaris {

namespace {

// The largest mesh whose vertex numbers still fit the program's 16-bit indices:
// (2·90 + 1)² = 32761 vertices. The resolution table never goes beyond 10 rings.
constexpr int kMaxRings = 90;

// Levels traced above and below the mean at most. That is every level of the smallest
// interval the option dialogs accept (0.001 %) across 100 % of the mean on each side;
// only a map whose range dwarfs its mean, or an unbounded scale limit, reaches it.
constexpr int kMaxLevelsPerDirection = 100000;

// Below this the interval counts as too small.
constexpr double kSmallestInterval = 1e-7;

int RingsFor(int vertexCount) {
  if (vertexCount < 1) return 0;
  const double r = roundHalfEven((std::sqrt(static_cast<double>(vertexCount)) - 1.0) / 2.0);
  return std::clamp(static_cast<int>(r), 0, kMaxRings);
}

int FirstVertexOfRing(int d) { return d == 0 ? 1 : (2 * d - 1) * (2 * d - 1) + 1; }
int LastVertexOfRing(int d) { return (2 * d + 1) * (2 * d + 1); }

bool Finite(float a, float b, float c, float d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Traces contour levels through the mesh triangles onto the surface.
class LevelTracer {
 public:
  LevelTracer(const ContourMesh& mesh, PlotSurface& plot, float xc, float yc, float s)
      : mesh_(mesh), plot_(plot), xc_(xc), yc_(yc), s_(s) {
    bool any = false;
    for (std::size_t i = 1; i < mesh.value.size(); ++i) {
      const float v = mesh.value[i];
      if (std::isnan(v)) continue;
      lowest_ = any ? std::min(lowest_, v) : v;
      highest_ = any ? std::max(highest_, v) : v;
      any = true;
    }
    empty_ = !any;
  }

  // One pass over all triangles in mesh order.
  void trace(float L) {
    // A level outside the vertex values crosses no edge: skip the pass, same picture.
    if (empty_ || !(L >= lowest_ && L <= highest_)) return;
    for (const ContourMesh::Triangle& t : mesh_.triangles) traceTriangle(t, L);
  }

 private:
  struct Edge {
    int a = 0, b = 0;
  };

  bool crossed(int a, int b, float L) const {
    const float va = mesh_.value[a], vb = mesh_.value[b];
    return va != vb && ((va <= L && L <= vb) || (va >= L && L >= vb));
  }

  // p = p_a − (p_a − p_b)·(v_a − L)/(v_a − v_b) per coordinate, to a whole millimetre.
  static float crossingCoordinate(float pa, float pb, float va, float vb, float L) {
    const float p = pa - (pa - pb) * (va - L) / (va - vb);
    return static_cast<float>(roundHalfEven(p));
  }

  void crossing(const Edge& e, float L, float& x, float& y) const {
    const float va = mesh_.value[e.a], vb = mesh_.value[e.b];
    x = crossingCoordinate(mesh_.x[e.a], mesh_.x[e.b], va, vb, L);
    y = crossingCoordinate(mesh_.y[e.a], mesh_.y[e.b], va, vb, L);
  }

  void traceTriangle(const ContourMesh::Triangle& t, float L) {
    const bool c12 = crossed(t.a, t.b, L);
    const bool c13 = crossed(t.a, t.c, L);
    const bool c23 = crossed(t.b, t.c, L);
    Edge start;
    bool haveStart = true;
    if (c12) start = {t.a, t.b};
    else if (c13) start = {t.a, t.c};
    else if (c23) start = {t.b, t.c};
    else haveStart = false;
    if (!haveStart) return;

    Edge second;
    bool haveSecond = false;
    if (c12 && c13) second = {t.a, t.c}, haveSecond = true;
    if (c23) second = {t.b, t.c}, haveSecond = true;
    // With finite values a crossed (2, 3) never stands alone; with a NaN corner it can,
    // and start and end would be the same edge: nothing to draw.
    if (!haveSecond || (second.a == start.a && second.b == start.b)) return;

    float x1, y1, x2, y2;
    crossing(start, L, x1, y1);
    crossing(second, L, x2, y2);
    const float px1 = xc_ + s_ * x1, py1 = yc_ - s_ * y1;
    const float px2 = xc_ + s_ * x2, py2 = yc_ - s_ * y2;
    // Infinite or undefined values (or a zero wafer diameter) give no place to draw.
    if (!Finite(px1, py1, px2, py2)) return;
    plot_.Line(px1, py1, px2, py2, plot_.ForeColor);
  }

  const ContourMesh& mesh_;
  PlotSurface& plot_;
  float xc_, yc_, s_;
  float lowest_ = 0, highest_ = 0;
  bool empty_ = true;
};

}  // namespace

int ContourVertexCount(int16_t reso, float siteCount) {
  if (reso == 0) return 121;  // Low
  if (reso == 1) return 441;  // High
  // Auto (and any other choice): the smallest odd square of at least 25 not below the
  // site count, at most 21².
  for (int side = 5; side < 21; side += 2)
    if (siteCount <= static_cast<float>(side * side)) return side * side;
  return 441;
}

ContourMesh BuildContourMesh(const wafer& w, int vertexCount) {
  ContourMesh mesh;
  const int R = RingsFor(vertexCount);
  mesh.rings = R;
  const int V = LastVertexOfRing(R);
  mesh.x.assign(static_cast<std::size_t>(V) + 1, 0.0f);
  mesh.y.assign(static_cast<std::size_t>(V) + 1, 0.0f);
  mesh.value.assign(static_cast<std::size_t>(V) + 1, 0.0f);

  // Vertex 1 is the centre; ring d at r_d = test_diam·d/(√V − 1), √V − 1 = 2R, so ring R
  // lies on the test circle. Vertex m of a ring at a = m·π/(4d), starting at the bottom
  // and going counter-clockwise.
  const double pi = w.pi();
  for (int d = 1; d <= R; ++d) {
    const double radius = static_cast<double>(w.test_diam) * d / (2.0 * R);
    const int first = FirstVertexOfRing(d);
    for (int m = 0; m < 8 * d; ++m) {
      const double a = m * pi / (4.0 * d);
      mesh.x[first + m] = static_cast<float>(radius * std::sin(a));
      mesh.y[first + m] = static_cast<float>(-radius * std::cos(a));
    }
  }

  // Triangles between ring j − 1 and ring j, sector by sector; the last place of sector 7
  // closes the ring onto its first vertices.
  mesh.triangles.reserve(static_cast<std::size_t>(8) * R * R);
  for (int j = 1; j <= R; ++j) {
    const int e = FirstVertexOfRing(j - 1);
    const int f = FirstVertexOfRing(j);
    const int lastInner = j == 1 ? 1 : LastVertexOfRing(j - 1);
    const int lastOuter = LastVertexOfRing(j);
    for (int k = 0; k < 8; ++k) {
      for (int q = 0; q < j; ++q) {
        const int g = e + k * (j - 1) + q;
        const int o = f + j * k + q;
        const bool closing = k == 7 && q == j - 1;
        if (q >= 1) {
          mesh.triangles.push_back(closing ? ContourMesh::Triangle{lastInner, e, lastOuter}
                                           : ContourMesh::Triangle{g - 1, g, o});
        }
        mesh.triangles.push_back(closing ? ContourMesh::Triangle{e, f, lastOuter}
                                         : ContourMesh::Triangle{g, o, o + 1});
      }
    }
  }

  const Interpolator interpolate(w);
  for (int i = 1; i <= V; ++i) mesh.value[i] = interpolate(mesh.x[i], mesh.y[i]);
  return mesh;
}

void D2Contour(wafer& w, PlotSurface& PLOT, float st, float distance, int16_t marked_sites, int16_t reso,
               int16_t colored, int16_t fprint, Prompter& prompter, int16_t left, int16_t top, int16_t width,
               int16_t height) {
  (void)fprint;  // not used by the contour
  const bool screen = !PLOT.isPrinter();
  const Rgb black = PaletteColour(kBlack);

  // 1. Screen picture in pixels, or the printer page left in twips.
  float t, bottom;
  int xc, yc;
  if (screen) {
    t = 3;
    PLOT.Cls();
    PLOT.Refresh();
    xc = PixelOf(PLOT.ScaleWidth / 2);
    yc = PixelOf(PLOT.ScaleHeight / 2);
    bottom = PLOT.ScaleHeight;
  } else {
    t = 45;
    xc = PixelOf(width / 2.0 + left);
    yc = PixelOf(height / 2.0 + top);
    bottom = height;
  }

  // 2. The mesh and its vertex values.
  const ContourMesh mesh = BuildContourMesh(w, ContourVertexCount(reso, w.GetNop()));

  // 3. Pixels (on paper twips) per millimetre.
  const float s = st / (w.WafDiam / 2);
  const auto fxc = static_cast<float>(xc), fyc = static_cast<float>(yc);

  // 4. The white disc.
  PLOT.FillColor = PaletteColour(kWhite);
  PLOT.DrawStyle = 0;
  PLOT.Circle(fxc, fyc, st, black);
  PLOT.ForeColor = black;

  // 5. On screen the flat cuts the disc.
  if (screen) {
    if (w.flat_ratio != 1) {
      const float f = 2 * w.flat_ratio - 1;
      const float q = std::sqrt(1 - f * f);
      // A ratio outside 0..1 has no flat on the disc.
      if (std::isfinite(q)) {
        const float yf = fyc + f * st;
        PLOT.FilledBox(fxc - st * q, yf, fxc + st * q, bottom, PLOT.BackColor);
        PLOT.Line(fxc - st * q, yf, fxc + st * q, yf, PaletteColour(kLightRed));
      }
    }
    PLOT.Refresh();
  }

  // 6. Levels and marks, from 4 sites on.
  if (w.GetNop() > 3) {
    // 6.1 The interval, falling back to |maximal| and |minimal|. A NaN counts as too small.
    const auto intervalOf = [&](float base) {
      return static_cast<float>(static_cast<double>(distance) / 100.0 * std::fabs(static_cast<double>(base)));
    };
    const auto tooSmall = [](float i) { return !(static_cast<double>(i) >= kSmallestInterval); };
    float I = intervalOf(w.mean);
    if (tooSmall(I)) I = intervalOf(w.maximal);
    if (tooSmall(I)) I = intervalOf(w.minimal);
    if (tooSmall(I)) {
      if (w.contourMsgPending()) {
        // Cleared before asking, so a redraw while the box is open stays silent.
        w.setContourMsgPending(false);
        MessageRequest request;
        request.text = "Difference of Mean, Maximum, and Minimum too small";
        request.title = "No Contour Plot possible";
        request.buttons = MessageButtons::Ok;
        request.systemModal = true;
        prompter.message(request);
      }
      return;
    }

    LevelTracer tracer(mesh, PLOT, fxc, fyc, s);
    const auto refresh = [&] {
      if (screen) PLOT.Refresh();
    };

    // 6.2 The mean, heavy.
    if (colored == 1) PLOT.ForeColor = PaletteColour(kGreen);
    PLOT.DrawWidth = 2;
    tracer.trace(w.mean);
    refresh();
    PLOT.DrawWidth = 1;

    // 6.3 Upwards while below the scale's upper limit. Each loop also stops when a step
    // no longer moves the level (the interval lost in single precision) and after
    // kMaxLevelsPerDirection levels, so it always ends.
    if (colored == 1) PLOT.ForeColor = PaletteColour(kRed);
    float L = w.mean + I;
    for (int n = 0; L < w.maximal && n < kMaxLevelsPerDirection; ++n) {
      tracer.trace(L);
      refresh();
      const float next = L + I;
      if (!(next > L)) break;
      L = next;
    }

    // 6.4 Downwards while above the data minimum.
    if (colored == 1) PLOT.ForeColor = PaletteColour(kBlue);
    L = w.mean - I;
    for (int n = 0; L > w.mini && n < kMaxLevelsPerDirection; ++n) {
      tracer.trace(L);
      refresh();
      const float next = L - I;
      if (!(next < L)) break;
      L = next;
    }

    // 6.5
    PLOT.ForeColor = black;
    PLOT.DrawWidth = 1;

    // 6.6 Marks: a minus, or a plus above the mean.
    const auto mark = [&](float x, float y, float v) {
      const float fx = x * s + fxc, fy = fyc - y * s;
      if (!std::isfinite(fx) || !std::isfinite(fy)) return;
      const auto X = static_cast<float>(PixelOf(fx)), Y = static_cast<float>(PixelOf(fy));
      PLOT.Line(X - t, Y, X + t, Y, black);
      if (v > w.mean) PLOT.Line(X, Y - t, X, Y + t, black);
    };
    if (marked_sites == 1) {
      for (std::size_t i = 1; i < mesh.value.size(); ++i) mark(mesh.x[i], mesh.y[i], mesh.value[i]);
    } else if (marked_sites == 2) {
      for (int k = 1; k <= w.siteCount(); ++k) mark(w.siteX(k), w.siteY(k), w.siteValue(k));
    }
  }
  // 7. The mesh is freed on return.
}

}  // namespace delvaris
