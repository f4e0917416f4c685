#pragma once

#include <span>
#include <vector>

#include "plots/plot_surface.h"

namespace delvaris {

// A block of whole pixels, both ends included.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const PixelRect&) const = default;
};

// The pixels a polygon through integer points covers on a raster: every pixel whose
// integer point lies inside the polygon (even-odd rule) or on its boundary. Cells of a
// plot that share an edge thus meet without a gap, and the one drawn last owns the
// edge. Only pixels inside clip are produced; rows with the same single run are merged
// into one block, so an axis-parallel rectangle comes out as one block.
void ClosedPolygonPixels(std::span<const PlotPoint> points, const PixelRect& clip, std::vector<PixelRect>& out);

// The same pixels for the common case of an axis-parallel rectangle (four corners,
// edges alternately horizontal and vertical, flat ones and a repeated closing point
// included), without the exact crossings: at most one block. False, out untouched,
// for any other polygon.
bool RectanglePixels(std::span<const PlotPoint> points, const PixelRect& clip, std::vector<PixelRect>& out);

// RectanglePixels where it applies, else ClosedPolygonPixels.
void PolygonPixels(std::span<const PlotPoint> points, const PixelRect& clip, std::vector<PixelRect>& out);

}  // namespace delvaris
