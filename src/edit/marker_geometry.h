#pragma once

namespace delvaris {

struct MarkerPoint {
  int x = 0;
  int y = 0;
};

// Where a site lies on the editor's picture: the mapping of the 2D map's site marks when
// its raster covers the whole wafer. W, H, L, T: the picture's scale in pixels.
class MarkerGeometry {
 public:
  MarkerGeometry(float wafDiam, float width, float height, float left = 0.0f, float top = 0.0f);
  MarkerPoint at(float x, float y) const;

 private:
  float cx_ = 0.0f;
  float cy_ = 0.0f;
  float scale_ = 0.0f;  // s · f
};

// Marker size in pixels for a site count: 14 up to 225 sites, 6 up to 1089, then 2.
int MarkerSize(int count);
// Markers are shown when a map opens (or a grid is made) with at most this many sites.
inline constexpr int kMaxShownMarkers = 1089;

}  // namespace delvaris
