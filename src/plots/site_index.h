#pragma once

#include <memory>

#include "plots/interpolation.h"

namespace delvaris {

// Inserts site k at distance d into the four slots: strict comparisons, so of two sites
// at the same distance the one inserted first (the lower index) stays nearer.
void InsertNearest(NearestSites& slots, double d, int16_t k);

// A spatial index over the sites of one map that answers NearestSitesByScan exactly.
class SiteIndex {
 public:
  virtual ~SiteIndex() = default;
  // A bucket grid over the sites; a map with an infinite or NaN coordinate or wafer radius
  // gets the scan itself. The map must not change while the index lives.
  static std::unique_ptr<SiteIndex> build(const wafer& w);
  virtual NearestSites nearest(float x, float y) const = 0;
  // nearest at each of count points, into out.
  virtual void nearestMany(const float* xs, const float* ys, int count, NearestSites* out) const;
};

}  // namespace delvaris
