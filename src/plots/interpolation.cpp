/*
 * Estimates a map's value between its sites from the four nearest ones, weighted by inverse square
 * distance, and sets up the raster and area test for plots. A look-up has two stages: a search
 * fills four slots in ascending distance, then WeightedValue turns them into a value. The search
 * is a scan or a spatial index, chosen once at construction. Bulk calls are cut into batches,
 * which large jobs spread over threads.
 */
#include "plots/interpolation.h"

#include <algorithm>

#include "model/rounding.h"
#include "plots/in_parallel.h"
#include "plots/site_index.h"

namespace delvaris {

namespace {

// The start distance also acts as a cut-off: a site at 3·WaferOrigRad or farther never enters a
// slot.
NearestSites emptySlots(const wafer& w) {
  const double start = 3.0f * w.WaferOrigRad;
  return NearestSites{{start, start, start, start}, {0, 0, 0, 0}};
}

}  // namespace

// Keeps the slots ascending by moving farther entries down, last first so that none is overwritten
// before it is copied. The strict comparisons put a tie behind its equal: 5 put into 2, 5, 7, 9
// gives 2, 5, 5, 7, and the earlier 5 stays ahead.
void InsertNearest(NearestSites& s, double d, int16_t k) {
  if (d < s.distance[0]) {
    s.distance[3] = s.distance[2], s.site[3] = s.site[2];
    s.distance[2] = s.distance[1], s.site[2] = s.site[1];
    s.distance[1] = s.distance[0], s.site[1] = s.site[0];
    s.distance[0] = d, s.site[0] = k;
  } else if (d < s.distance[1]) {
    s.distance[3] = s.distance[2], s.site[3] = s.site[2];
    s.distance[2] = s.distance[1], s.site[2] = s.site[1];
    s.distance[1] = d, s.site[1] = k;
  } else if (d < s.distance[2]) {
    s.distance[3] = s.distance[2], s.site[3] = s.site[2];
    s.distance[2] = d, s.site[2] = k;
  } else if (d < s.distance[3]) {
    s.distance[3] = d, s.site[3] = k;
  }
}

NearestSites NearestSitesByScan(const wafer& w, float x, float y) {
  NearestSites s = emptySlots(w);
  const int n = w.siteCount();
  for (int k = 1; k <= n; ++k) InsertNearest(s, SiteDistance(w, k, x, y), static_cast<int16_t>(k));
  return s;
}

float WeightedValue(const wafer& w, const NearestSites& s) {
  // The slots ascend, so testing the first is enough to keep the divisions below from dividing by
  // zero.
  if (s.distance[0] == 0) return w.siteValue(s.site[0]);
  // The eight quotients do not depend on each other: two at a time (each lane rounds as
  // the scalar division would). Only the sums run in slot order.
  using Pair = double __attribute__((vector_size(16)));
  const Pair one = {1.0, 1.0};
  double quotient[4], inverse[4];
  for (int slot = 0; slot < 4; slot += 2) {
    const Pair d = {s.distance[slot], s.distance[slot + 1]};
    const Pair d2 = d * d;
    const Pair v = {w.siteValue(s.site[slot]), w.siteValue(s.site[slot + 1])};
    const Pair q = v / d2, r = one / d2;
    quotient[slot] = q[0], quotient[slot + 1] = q[1];
    inverse[slot] = r[0], inverse[slot + 1] = r[1];
  }
  // The numerator is rounded to single precision after each addition while the denominator stays
  // double, so changing the type or the slot order can change the last bits of the result.
  float numerator = 0;
  double denominator = 0;
  for (int slot = 0; slot < 4; ++slot) {
    numerator = static_cast<float>(numerator + quotient[slot]);
    denominator += inverse[slot];
  }
  return static_cast<float>(numerator / denominator);
}

float Interpolation(const wafer& w, float x, float y) {
  if (w.GetNop() < 4) return 0;
  return WeightedValue(w, NearestSitesByScan(w, x, y));
}

Interpolator::Interpolator(const wafer& w, Search search) : w_(w) {
  // Without an index, nearest and batch fall back to the scan.
  if (search == Search::Index && w.GetNop() >= 4) index_ = SiteIndex::build(w);
}

// Defined here because the header only declares SiteIndex, and unique_ptr needs the complete type
// to delete it.
Interpolator::~Interpolator() = default;

NearestSites Interpolator::nearest(float x, float y) const {
  return index_ ? index_->nearest(x, y) : NearestSitesByScan(w_, x, y);
}

float Interpolator::operator()(float x, float y) const {
  if (w_.GetNop() < 4) return 0;
  return WeightedValue(w_, nearest(x, y));
}

void Interpolator::atSites(const wafer& points, int first, int count, float* out) const {
  float xs[kBatch], ys[kBatch];
  for (int i = 0; i < count; ++i) xs[i] = points.siteX(first + i), ys[i] = points.siteY(first + i);
  batch(xs, ys, count, out);
}

void Interpolator::batch(const float* xs, const float* ys, int count, float* out) const {
  if (w_.GetNop() < 4) {
    std::fill(out, out + count, 0.0f);
    return;
  }
  NearestSites slots[kBatch];
  if (index_) {
    index_->nearestMany(xs, ys, count, slots);
  } else {
    for (int i = 0; i < count; ++i) slots[i] = NearestSitesByScan(w_, xs[i], ys[i]);
  }
  for (int i = 0; i < count; ++i) out[i] = WeightedValue(w_, slots[i]);
}

void Interpolator::atPoints(const float* xs, const float* ys, std::size_t count, float* out) const {
  const auto run = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; k += kBatch)
      batch(xs + k, ys + k, static_cast<int>(std::min<std::size_t>(kBatch, to - k)), out + k);
  };
  // A second thread pays only for tens of thousands of points: a picture's raster of
  // up to about 1000 pixels (some 15 000 to 60 000 points) was slower on two threads than
  // on one, the thread's start and the index's trip to the other core costing more than
  // half of a few milliseconds. InParallel shares the parts among the cores.
  constexpr std::size_t kPointsPerPart = 32768;
  const std::size_t parts = std::clamp<std::size_t>(count / kPointsPerPart, 1, 64);
  // Rounded up so that the parts cover the whole count: 100000 points make 3 parts of 33334, and
  // the min below cuts the last one to 33332.
  const std::size_t share = (count + parts - 1) / parts;
  InParallel(parts, [&](std::size_t part) { run(std::min(count, part * share), std::min(count, (part + 1) * share)); });
}

RasterSetup SetUpRaster(float coveredDiameter, float requestedStep, float testDiam) {
  const float q = coveredDiameter / 2.0f / requestedStep + 2.0f;
  // A NaN quotient, such as 0/0, is sent to the upper limit.
  const double n = std::isnan(q) ? 1e9 : roundHalfEven(q);
  if (n < 4) return RasterSetup{4, testDiam / 4.0f};
  // 98 of the 100 steps reach the covered radius, leaving two beyond it. Diameter 200 with step 1
  // gives 102 and ends here; with step 5 it gives 22 and keeps its step.
  if (n > 100) return RasterSetup{100, coveredDiameter / 196.0f};
  return RasterSetup{static_cast<int16_t>(n), requestedStep};
}

// A ratio of 0.5 puts the line through the centre; 0.75 with a diameter of 200 puts it at −50.
double FlatLineY(const wafer& w) { return -(static_cast<double>(w.flat_ratio) - 0.5) * w.WafDiam; }

bool InsideMeasuredArea(const wafer& w, float x, float y) {
  const double r = w.test_diam / 2.0f;
  return static_cast<double>(x) * x + static_cast<double>(y) * y < r * r && y > FlatLineY(w);
}

}  // namespace delvaris
