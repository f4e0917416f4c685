/*
 * Maps wafer positions to picture pixels with one scale for both axes, and picks the marker size
 * by site count.
 */
#include "edit/marker_geometry.h"

#include <algorithm>

#include "model/rounding.h"

namespace delvaris {

MarkerGeometry::MarkerGeometry(float d, float w, float h, float l, float t) : cx_(l + w / 2.0f), cy_(t + h / 2.0f) {
  float g = d == 0.0f ? 1.0f : d / 50.0f;
  float n = static_cast<float>(roundHalfEven(d / (2.0f * g) + 2.0f));
  if (n > 100.0f) {
    n = 100.0f;
    g = d / 196.0f;
  }
  // The smaller side sets the scale, so the wafer stays round and fits.
  const float s = std::min(w, h) / (2.0f * n * g);
  // Without a diameter there is no scale: every site sits in the middle.
  const float f = d == 0.0f ? 0.0f : 2.0f * n * (n - 2.0f) * g / ((n + 1.0f) * d);
  // For d = 200 in a 400 by 400 picture: g = 4, n = 27 and scale_ = 1.786, so a site at radius 100
  // lies about 179 pixels from the middle.
  scale_ = s * f;
}

MarkerPoint MarkerGeometry::at(float x, float y) const {
  // Pixel rows grow downward, hence the minus for y.
  return {static_cast<int>(roundHalfEven(cx_ + x * scale_)), static_cast<int>(roundHalfEven(cy_ - y * scale_))};
}

int MarkerSize(int count) { return count <= 225 ? 14 : count <= kMaxShownMarkers ? 6 : 2; }

}  // namespace delvaris
