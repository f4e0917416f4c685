/*
 * Turns a polygon with integer corners into blocks of whole pixels, working row by row. In the
 * general path each row collects runs from flat edges, from boundary points that fall on whole
 * pixels and from the spans between paired crossings, then clips and merges them. Crossings stay
 * exact fractions, so no pixel depends on rounding. Axis-parallel rectangles take a shortcut that
 * has to yield the same pixels.
 */
#include "plots/ui/polygon_pixels.h"

#include <algorithm>
#include <cstdint>

namespace delvaris {

namespace {

// Crossings are exact fractions; 128 bits hold any product of int coordinates.
__extension__ using Wide = __int128;

// Where an edge crosses a row: x = num / den, den > 0.
struct Crossing {
  Wide num;
  int64_t den;
};

struct Run {
  int64_t x0;
  int64_t x1;
};

// Integer division cuts toward zero, so a negative quotient with a remainder comes out one too
// high: -7 / 2 gives -3, the floor is -4. Needs d > 0.
Wide floorDiv(Wide n, int64_t d) {
  const Wide q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

Wide ceilDiv(Wide n, int64_t d) { return -floorDiv(-n, d); }

// The runs of one row, clipped and merged, in x order.
void mergeRuns(std::vector<Run>& runs, const PixelRect& clip) {
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.x0 < b.x0; });
  size_t kept = 0;
  for (Run r : runs) {
    r.x0 = std::max<int64_t>(r.x0, clip.left);
    r.x1 = std::min<int64_t>(r.x1, clip.right);
    if (r.x0 > r.x1) continue;
    // Runs that overlap or merely touch become one: 2..4 and 5..7 give 2..7. kept never passes the
    // read position, so no unread run is overwritten.
    if (kept > 0 && r.x0 <= runs[kept - 1].x1 + 1) {
      runs[kept - 1].x1 = std::max(runs[kept - 1].x1, r.x1);
    } else {
      runs[kept++] = r;
    }
  }
  runs.resize(kept);
}

}  // namespace

void ClosedPolygonPixels(std::span<const PlotPoint> points, const PixelRect& clip, std::vector<PixelRect>& out) {
  out.clear();
  if (points.empty() || clip.left > clip.right || clip.top > clip.bottom) return;
  const auto byRow = [](const PlotPoint& a, const PlotPoint& b) { return a.y < b.y; };
  const auto [lowest, highest] = std::minmax_element(points.begin(), points.end(), byRow);
  const int64_t first = std::max<int64_t>(lowest->y, clip.top);
  const int64_t last = std::min<int64_t>(highest->y, clip.bottom);

  std::vector<Crossing> crossings;
  std::vector<Run> runs;
  size_t previousRowRuns = 0;
  const size_t n = points.size();
  for (int64_t y = first; y <= last; ++y) {
    crossings.clear();
    runs.clear();
    for (size_t i = 0; i < n; ++i) {
      const PlotPoint& a = points[i];
      const PlotPoint& b = points[(i + 1) % n];
      if (a.y == b.y) {
        if (a.y == y) runs.push_back({std::min(a.x, b.x), std::max(a.x, b.x)});
        continue;
      }
      const PlotPoint& lo = a.y < b.y ? a : b;
      const PlotPoint& hi = a.y < b.y ? b : a;
      if (y < lo.y || y > hi.y) continue;
      const int64_t den = int64_t{hi.y} - lo.y;
      // The crossing lo.x + (y - lo.y) * (hi.x - lo.x) / den, over one denominator. From (0,0) to
      // (3,2), row 1 gives 3/2, which is no whole pixel.
      const Wide num = Wide{lo.x} * den + Wide{y - lo.y} * (int64_t{hi.x} - lo.x);
      // A boundary point counts only where the edge passes through a whole pixel.
      if (num % den == 0) {
        const auto x = static_cast<int64_t>(num / den);
        runs.push_back({x, x});
      }
      // Half-open in y, so a vertex between two edges is crossed once.
      if (y < hi.y) crossings.push_back({num, den});
    }
    // Cross-multiplying compares the fractions without rounding, and keeps the order because both
    // denominators are positive.
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.num * b.den < b.num * a.den; });
    // Even-odd rule: the inside lies between the first and second crossing, the third and fourth,
    // and so on. Crossings at 3/2 and 9/2 cover pixels 2 to 4; 5/4 and 7/4 cover none, as the
    // ceiling 2 exceeds the floor 1.
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const Wide x0 = ceilDiv(crossings[k].num, crossings[k].den);
      const Wide x1 = floorDiv(crossings[k + 1].num, crossings[k + 1].den);
      if (x0 <= x1) runs.push_back({static_cast<int64_t>(x0), static_cast<int64_t>(x1)});
    }
    mergeRuns(runs, clip);

    const int row = static_cast<int>(y);
    // previousRowRuns is needed because out.back() may be just the last of several runs in the row
    // above, and such a row must not be lengthened.
    const bool extends = runs.size() == 1 && previousRowRuns == 1 && !out.empty() && out.back().bottom == row - 1 &&
                         out.back().left == runs[0].x0 && out.back().right == runs[0].x1;
    if (extends) {
      out.back().bottom = row;
    } else {
      for (const Run& r : runs) out.push_back({static_cast<int>(r.x0), row, static_cast<int>(r.x1), row});
    }
    previousRowRuns = runs.size();
  }
}

bool RectanglePixels(std::span<const PlotPoint> points, const PixelRect& clip, std::vector<PixelRect>& out) {
  if (points.size() == 5 && points[4] == points[0]) points = points.first(4);
  if (points.size() != 4) return false;
  const PlotPoint& a = points[0];
  const PlotPoint& b = points[1];
  const PlotPoint& c = points[2];
  const PlotPoint& d = points[3];
  const bool acrossFirst = a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x;
  const bool downFirst = a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y;
  if (!acrossFirst && !downFirst) return false;
  out.clear();
  const PixelRect r{std::max(std::min(a.x, c.x), clip.left), std::max(std::min(a.y, c.y), clip.top),
                    std::min(std::max(a.x, c.x), clip.right), std::min(std::max(a.y, c.y), clip.bottom)};
  // A rectangle wholly outside clip leaves out empty but still returns true, so PolygonPixels does
  // not go on to the general path.
  if (r.left <= r.right && r.top <= r.bottom) out.push_back(r);
  return true;
}

void PolygonPixels(std::span<const PlotPoint> points, const PixelRect& clip, std::vector<PixelRect>& out) {
  if (!RectanglePixels(points, clip, out)) ClosedPolygonPixels(points, clip, out);
}

}  // namespace delvaris
