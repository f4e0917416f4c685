#include "plots/site_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "plots/least_sums.h"

namespace delvaris {

namespace {

static_assert(wafer::kMaxSites <= 0xFFFF, "cell offsets are 16-bit");

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr double kInfD = std::numeric_limits<double>::infinity();
// Sites per cell on average: the nine cells around a point then hold about 14 sites, and
// for most points inside the wafer its four nearest among them (else the 25 cells do).
constexpr double kSitesPerCell = 1.5;

// The grid visits sites out of index order, so a tie on distance is settled by the index:
// fed the same sites in any order, this ends where InsertNearest ends when fed them in
// index order. An empty slot (site 0, start distance) loses to every site strictly nearer
// and to no other.
void insertAnyOrder(NearestSites& s, double d, int16_t k) {
  if (!(d < s.distance[3] || (d == s.distance[3] && k < s.site[3]))) return;
  int slot = 3;
  for (; slot > 0; --slot) {
    const double before = s.distance[slot - 1];
    if (!(d < before || (d == before && k < s.site[slot - 1]))) break;
    s.distance[slot] = before;
    s.site[slot] = s.site[slot - 1];
  }
  s.distance[slot] = d;
  s.site[slot] = k;
}

// Exactly four bits set: three cleared leave one. (std::popcount is a library call on
// baseline x86-64.)
bool hasFourBits(uint64_t v) {
  for (int n = 0; n < 3; ++n) v &= v - 1;
  return v != 0 && (v & (v - 1)) == 0;
}

// The usual outcome of a block search, exactly four sites within the fourth distance,
// placed by rank without a branch on the data: a site's slot is the number of the others
// ahead of it by distance and then index. Only a distance below the start distance takes
// a slot; false (slots untouched) when one does not.
template <typename SiteAt>
bool placeFour(const double* sums, const SiteAt& siteAt, uint64_t within, double start, NearestSites& slots) {
  double d[4];
  int16_t k[4];
  for (int n = 0; n < 4; ++n, within &= within - 1) {
    const int i = std::countr_zero(within);
    d[n] = std::sqrt(sums[i]);
    k[n] = siteAt(i);
  }
  if (!(std::max(std::max(d[0], d[1]), std::max(d[2], d[3])) < start)) return false;
  int rank[4] = {0, 0, 0, 0};
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      const int bAhead = (d[b] < d[a]) | ((d[b] == d[a]) & (k[b] < k[a]));
      rank[a] += bAhead;
      rank[b] += 1 - bAhead;
    }
  }
  for (int n = 0; n < 4; ++n) slots.distance[rank[n]] = d[n], slots.site[rank[n]] = k[n];
  return true;
}

double nextUp(double v) {  // v >= +0
  return v < kInfD ? std::bit_cast<double>(std::bit_cast<uint64_t>(v) + 1) : v;
}

// Every sum of squares above the reach of a distance has its root strictly beyond that
// distance: the reach is the square of the next double, rounded up, and the root rounds
// monotonically. Comparing sums against it spares a root per bound and per candidate.
double reachOf(double distance) {
  const double above = nextUp(distance > 0 ? distance : 0.0);
  return nextUp(above * above);
}

// The least |v − c| that SiteDistance's float subtraction gives for any c in a range.
// Rounding is monotone, so the end of the range nearest v gives it exactly.
float gapTo(float v, float lo, float hi) {  // lo <= c <= hi
  if (v < lo) return -(v - lo);
  if (v > hi) return v - hi;
  return 0.0f;
}
float gapUpTo(float v, float lo) { return v < lo ? -(v - lo) : 0.0f; }  // c >= lo
float gapDownTo(float v, float hi) { return v > hi ? v - hi : 0.0f; }   // c <= hi

// One axis of the grid. Which cell a coordinate falls in only steers the search; the
// bounds come from the coordinates the cells actually hold, so they stay exact whatever
// the cell arithmetic rounds to.
struct Axis {
  int cells = 1;
  double origin = 0;
  double scale = 0;            // cells per millimetre
  std::vector<float> minFrom;  // least coordinate in cells i.. (+inf when none)
  std::vector<float> maxUpTo;  // greatest coordinate in cells ..i (-inf when none)

  int cellOf(float c) const {
    const double t = (static_cast<double>(c) - origin) * scale;
    if (!(t > 0)) return 0;
    if (t >= cells) return cells - 1;
    return static_cast<int>(t);
  }
};

// About the n/1024-th least and greatest of a sample of coordinates: the axis spans these,
// so a few strays far off the wafer land in the edge cells instead of stretching every cell.
std::pair<float, float> trimmedRange(std::vector<float> sample) {
  const auto trim = static_cast<std::ptrdiff_t>(sample.size() / 1024);
  std::nth_element(sample.begin(), sample.begin() + trim, sample.end());
  const float lo = sample[trim];
  std::nth_element(sample.begin(), sample.end() - 1 - trim, sample.end());
  return {lo, *(sample.end() - 1 - trim)};
}

void spanAxis(Axis& a, std::pair<float, float> range, int cells) {
  const double width = static_cast<double>(range.second) - range.first;
  a.cells = width > 0 ? cells : 1;
  a.origin = range.first;
  a.scale = width > 0 ? a.cells / width : 0;
  a.minFrom.assign(a.cells, kInf);
  a.maxUpTo.assign(a.cells, -kInf);
}

void closeAxis(Axis& a) {
  for (int i = a.cells - 2; i >= 0; --i) a.minFrom[i] = std::min(a.minFrom[i], a.minFrom[i + 1]);
  for (int i = 1; i < a.cells; ++i) a.maxUpTo[i] = std::max(a.maxUpTo[i], a.maxUpTo[i - 1]);
}

// A uniform bucket grid. Each cell holds its sites in index order, with their coordinates;
// every candidate's distance is the root of the sum SiteDistance takes.
class SiteGrid final : public SiteIndex {
 public:
  explicit SiteGrid(const wafer& w);
  NearestSites nearest(float x, float y) const override;

 private:
  struct Query {
    float x, y;
    float gx;  // |dx| of every site is at least this
    int column;
    double reach;  // reachOf(slots.distance[3])
    NearestSites slots;
  };
  void visitRow(Query& q, int row) const;
  void visitCell(Query& q, int cell) const;

  bool nearestInBlock(float x, float y, int column, int row, int span, NearestSites& slots) const;

  double start_;
  double startReach_;  // reachOf(start_)
  Axis ax_, ay_;
  // The sites stored cell by cell, so the candidates of a cell, and of neighbouring cells
  // in a row, are read in one run: site ks_[p] at (xs_[p], ys_[p]), and the sites of cell
  // c at p in cellStart_[c] .. cellStart_[c + 1].
  std::vector<uint16_t> cellStart_;
  std::vector<float> xs_, ys_;
  std::vector<int16_t> ks_;
  std::vector<int> rowFirst_, rowLast_;  // first and last non-empty column of each row
};

SiteGrid::SiteGrid(const wafer& w) : start_(3.0f * w.WaferOrigRad), startReach_(reachOf(start_)) {
  const int n = w.siteCount();
  // A sample of at most 1024 sites places the axes.
  const int stride = n / 1024 + 1;
  std::vector<float> xs, ys;
  for (int k = 1; k <= n; k += stride) xs.push_back(w.siteX(k)), ys.push_back(w.siteY(k));
  const auto xRange = trimmedRange(std::move(xs)), yRange = trimmedRange(std::move(ys));
  const double wx = static_cast<double>(xRange.second) - xRange.first;
  const double wy = static_cast<double>(yRange.second) - yRange.first;
  // Square cells where the sites spread both ways, a strip of cells along a line scan.
  const int cells = std::max(1, static_cast<int>(n / kSitesPerCell));
  int nx = cells, ny = cells;
  if (wx > 0 && wy > 0) {
    nx = static_cast<int>(std::clamp(std::round(std::sqrt(cells * (wx / wy))), 1.0, static_cast<double>(cells)));
    ny = std::clamp(static_cast<int>(std::lround(static_cast<double>(cells) / nx)), 1, cells);
  }
  spanAxis(ax_, xRange, nx);
  spanAxis(ay_, yRange, ny);
  nx = ax_.cells;
  ny = ay_.cells;

  // Counting sort by cell; filling in index order keeps each cell's sites ascending.
  // Single-precision cell arithmetic is enough here: where a site lands only steers the
  // search, the bounds come from the coordinates.
  std::vector<uint16_t> cellOfSite(n + 1);
  cellStart_.assign(static_cast<std::size_t>(nx) * ny + 1, 0);
  const auto fastCell = [](const Axis& a) {
    return [origin = static_cast<float>(a.origin), scale = static_cast<float>(a.scale), last = a.cells - 1](float c) {
      const float t = (c - origin) * scale;
      return t > 0 ? std::min(static_cast<int>(std::min(t, 65535.0f)), last) : 0;
    };
  };
  const auto cellX = fastCell(ax_), cellY = fastCell(ay_);
  for (int k = 1; k <= n; ++k) {
    const float x = w.siteX(k), y = w.siteY(k);
    const int i = cellX(x), j = cellY(y);
    ax_.minFrom[i] = std::min(ax_.minFrom[i], x);
    ax_.maxUpTo[i] = std::max(ax_.maxUpTo[i], x);
    ay_.minFrom[j] = std::min(ay_.minFrom[j], y);
    ay_.maxUpTo[j] = std::max(ay_.maxUpTo[j], y);
    cellOfSite[k] = static_cast<uint16_t>(j * nx + i);
    ++cellStart_[cellOfSite[k] + 1];
  }
  closeAxis(ax_);
  closeAxis(ay_);
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  std::vector<uint16_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  // The numbers first, then the coordinates gathered in storage order: one scattered
  // 16-bit store per site instead of three.
  ks_.resize(n);
  for (int k = 1; k <= n; ++k) ks_[fill[cellOfSite[k]]++] = static_cast<int16_t>(k);
  xs_.assign(n + kSumsSlack, 0.0f);
  ys_.assign(n + kSumsSlack, 0.0f);
  for (int p = 0; p < n; ++p) xs_[p] = w.siteX(ks_[p]), ys_[p] = w.siteY(ks_[p]);

  rowFirst_.assign(ny, nx);
  rowLast_.assign(ny, -1);
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      if (cellStart_[j * nx + i] == cellStart_[j * nx + i + 1]) continue;
      rowFirst_[j] = std::min(rowFirst_[j], i);
      rowLast_[j] = i;
    }
  }
}

// The root of the same sum SiteDistance takes, so the distance is bit for bit its own.
void SiteGrid::visitCell(Query& q, int cell) const {
  double reach = q.reach;
  for (int p = cellStart_[cell], end = cellStart_[cell + 1]; p < end; ++p) {
    const double sum = SquareSum(q.x - xs_[p], q.y - ys_[p]);
    if (sum > reach) continue;
    insertAnyOrder(q.slots, std::sqrt(sum), ks_[p]);
    reach = reachOf(q.slots.distance[3]);
  }
  q.reach = reach;
}

// Walks one row outwards from the point's column, each way until no column beyond can
// hold a site within the fourth distance.
void SiteGrid::visitRow(Query& q, int row) const {
  const int first = rowFirst_[row], last = rowLast_[row];
  if (first > last) return;
  const float gy = gapTo(q.y, ay_.minFrom[row], ay_.maxUpTo[row]);
  if (SquareSum(q.gx, gy) > q.reach) return;
  const int nx = ax_.cells;
  const int c0 = std::clamp(q.column, first, last);
  if (SquareSum(gapTo(q.x, ax_.minFrom[c0], ax_.maxUpTo[c0]), gy) <= q.reach) visitCell(q, row * nx + c0);
  bool right = true, left = true;
  for (int step = 1; right || left; ++step) {
    if (right) {
      const int c = c0 + step;
      right = c <= last && SquareSum(gapUpTo(q.x, ax_.minFrom[c]), gy) <= q.reach;
      if (right) visitCell(q, row * nx + c);
    }
    if (left) {
      const int c = c0 - step;
      left = c >= first && SquareSum(gapDownTo(q.x, ax_.maxUpTo[c]), gy) <= q.reach;
      if (left) visitCell(q, row * nx + c);
    }
  }
}

// Most points find their four sites among the cells within span of their own, and then
// without a walk: the sums of every site there, their fourth least, and a check that
// nothing outside those cells comes within the fourth distance, all without a branch on
// the data (a walk mispredicts about every other candidate). Only the sites within it
// (more than four only on ties) then get their roots and slots. False, slots untouched,
// when the check fails or the cells are crowded.
bool SiteGrid::nearestInBlock(float x, float y, int column, int row, int span, NearestSites& slots) const {
  constexpr int kMost = 64;
  const int nx = ax_.cells, ny = ay_.cells;
  const int left = std::max(column - span, 0), right = std::min(column + span, nx - 1);
  const int low = std::max(row - span, 0), high = std::min(row + span, ny - 1);
  double sums[kMost + kSumsSlack];
  // The rows' runs of stored sites: sums[runAt[r] ..] are those of ks_[runBegin[r] ..].
  // Runs past the last start beyond every sum, so a sum's run is a count without a branch.
  constexpr int kRuns = 5;
  int runAt[kRuns] = {0, kMost, kMost, kMost, kMost}, runBegin[kRuns] = {};
  int runs = 0, n = 0;
  for (int j = low; j <= high; ++j, ++runs) {
    const int begin = cellStart_[j * nx + left], end = cellStart_[j * nx + right + 1];
    if (n + (end - begin) > kMost) return false;
    runAt[runs] = n, runBegin[runs] = begin;
    // What it writes past this run, the next run overwrites or the padding below does.
    SumsOfSquares(x, y, xs_.data() + begin, ys_.data() + begin, end - begin, sums + n);
    n += end - begin;
  }
  const auto siteAt = [&](int i) {
    int r = 0;
    for (int t = 1; t < kRuns; ++t) r += runAt[t] <= i;
    return ks_[runBegin[r] + i - runAt[r]];
  };
  if (n < 4) return false;
  const int padded = (n + 3) & ~3;
  sums[n] = sums[n + 1] = sums[n + 2] = kInfD;  // within the slack
  // A sum beyond this has its root strictly beyond the fourth least root: roots of sums
  // closer than about 2^-50 apart may round alike. Sums are never subnormal (the least
  // non-zero float difference squared is 2^-298), where the relative margin would fail.
  const double limit = std::min(startReach_, FourthLeast(sums, padded) * (1.0 + 0x1p-49));
  if (left > 0 && SquareSum(gapDownTo(x, ax_.maxUpTo[left - 1]), 0) <= limit) return false;
  if (right < nx - 1 && SquareSum(gapUpTo(x, ax_.minFrom[right + 1]), 0) <= limit) return false;
  if (low > 0 && SquareSum(0, gapDownTo(y, ay_.maxUpTo[low - 1])) <= limit) return false;
  if (high < ny - 1 && SquareSum(0, gapUpTo(y, ay_.minFrom[high + 1])) <= limit) return false;
  const uint64_t within = SumsWithin(sums, padded, limit);
  if (hasFourBits(within) && placeFour(sums, siteAt, within, start_, slots)) return true;
  for (uint64_t rest = within; rest != 0; rest &= rest - 1) {
    const int i = std::countr_zero(rest);
    insertAnyOrder(slots, std::sqrt(sums[i]), siteAt(i));
  }
  return true;
}

// Rows outwards from the point's row, each way until no row beyond can hold a site within
// the fourth distance. A part of the grid is left out only when its bound lies strictly
// beyond the fourth distance: a site at exactly that distance may still win the slot on
// its index.
NearestSites SiteGrid::nearest(float x, float y) const {
  // Every return gives this one object, so it is built in the caller's place: the slots
  // are read there as written, with no copy between.
  NearestSites result{{start_, start_, start_, start_}, {0, 0, 0, 0}};
  // An infinite or NaN coordinate puts every site at an infinite or NaN distance, which
  // takes no slot in the scan either.
  if (!std::isfinite(x) || !std::isfinite(y)) return result;
  const float gx = gapTo(x, ax_.minFrom.front(), ax_.maxUpTo.back());
  // Only a distance strictly below the start distance takes a slot.
  const float gy = gapTo(y, ay_.minFrom.front(), ay_.maxUpTo.back());
  const double outside = SquareSum(gx, gy);
  if ((outside > 0 || start_ <= 0) && std::sqrt(outside) >= start_) return result;
  const int c0 = ax_.cellOf(x), r0 = ay_.cellOf(y);
  if (nearestInBlock(x, y, c0, r0, 1, result) || nearestInBlock(x, y, c0, r0, 2, result)) return result;
  Query q{x, y, gx, c0, startReach_, result};
  visitRow(q, r0);
  bool up = true, down = true;
  for (int step = 1; up || down; ++step) {
    if (up) {
      const int j = r0 + step;
      up = j < ay_.cells && SquareSum(q.gx, gapUpTo(y, ay_.minFrom[j])) <= q.reach;
      if (up) visitRow(q, j);
    }
    if (down) {
      const int j = r0 - step;
      down = j >= 0 && SquareSum(q.gx, gapDownTo(y, ay_.maxUpTo[j])) <= q.reach;
      if (down) visitRow(q, j);
    }
  }
  result = q.slots;
  return result;
}

// Maps the grid cannot bound (an infinite or NaN coordinate or wafer radius) use the scan.
class ScanIndex final : public SiteIndex {
 public:
  explicit ScanIndex(const wafer& w) : w_(w) {}
  NearestSites nearest(float x, float y) const override { return NearestSitesByScan(w_, x, y); }

 private:
  const wafer& w_;
};

bool gridCanBound(const wafer& w) {
  if (w.siteCount() < 1 || !std::isfinite(w.WaferOrigRad)) return false;
  for (int k = 1; k <= w.siteCount(); ++k) {
    if (!std::isfinite(w.siteX(k)) || !std::isfinite(w.siteY(k))) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<SiteIndex> SiteIndex::build(const wafer& w) {
  if (!gridCanBound(w)) return std::make_unique<ScanIndex>(w);
  return std::make_unique<SiteGrid>(w);
}

}  // namespace delvaris
