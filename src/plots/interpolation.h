#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "model/wafer.h"
#include "plots/least_sums.h"

namespace delvaris {

// The four nearest sites of a point, nearest first; ties keep the lower site index.
// An empty slot has site 0 and the start distance 3·WaferOrigRad.
struct NearestSites {
  double distance[4];
  int16_t site[4];
};

// Distance of site k from (x, y) exactly as every search computes it.
inline double SiteDistance(const wafer& w, int k, float x, float y) {
  return std::sqrt(SquareSum(x - w.siteX(k), y - w.siteY(k)));
}

// The reference search: every site in index order through the four-slot insertion.
NearestSites NearestSitesByScan(const wafer& w, float x, float y);
// Inverse-square-distance weighting of the four slots (the value at a site itself when
// the point is one).
float WeightedValue(const wafer& w, const NearestSites& nearest);

// The value at (x, y) from the four nearest sites; 0 with fewer than four sites. Scans
// every site: for single points. Plots sample through an Interpolator.
float Interpolation(const wafer& w, float x, float y);

class SiteIndex;

// Interpolation of one map at many points: a spatial index over the sites finds the
// same four sites in the same slot order as the scan, so every value is bit-identical.
// The map must not change while the interpolator lives.
class Interpolator {
 public:
  enum class Search { Index, Scan };
  explicit Interpolator(const wafer& w, Search search = Search::Index);
  ~Interpolator();
  Interpolator(const Interpolator&) = delete;
  Interpolator& operator=(const Interpolator&) = delete;

  float operator()(float x, float y) const;
  NearestSites nearest(float x, float y) const;
  // The values at sites first .. first + count − 1 of another map, each as operator()
  // gives it there; count at most kBatch. The look-ups run first and the weightings
  // after, so that a weighting's long chain of roundings overlaps the next look-ups
  // instead of holding them up.
  static constexpr int kBatch = 64;
  void atSites(const wafer& points, int first, int count, float* out) const;
  // out[k] = operator()(xs[k], ys[k]) for any count: in batches, and with many points
  // shared among the processor's cores (the results do not depend on how).
  void atPoints(const float* xs, const float* ys, std::size_t count, float* out) const;

 private:
  void batch(const float* xs, const float* ys, int count, float* out) const;

  const wafer& w_;
  std::unique_ptr<SiteIndex> index_;
};

// The sampling raster of the 2D and 3D plots: 2n + 1 points per row and column, step g.
struct RasterSetup {
  int16_t n = 4;
  float step = 0;
};
// From the diameter to cover and the requested step: n = round(D/2/step + 2), at least
// 4 (step = test diameter / 4) and at most 100 (step = D / 196).
RasterSetup SetUpRaster(float coveredDiameter, float requestedStep, float testDiam);

// Strictly inside the test circle and strictly above the flat line.
bool InsideMeasuredArea(const wafer& w, float x, float y);

// The flat line's height: y = −(flat_ratio − 0.5)·WafDiam.
double FlatLineY(const wafer& w);

}  // namespace delvaris
