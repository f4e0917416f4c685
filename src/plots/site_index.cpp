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
// Sites per cell of the sites' bounding box on average: on a round wafer the nine cells
// around a point then hold about 20 sites, and for most points its four nearest among
// them (else the block widens on the sides that need it).
constexpr double kSitesPerCell = 1.8;
// Sites gathered from a row of a block at the least (what is past the row's run is
// overwritten or padded over): at 1.8 sites per cell most rows of three cells hold fewer.
constexpr int kEvenRun = 12;
static_assert(kEvenRun <= Candidates::kPadding && kEvenRun >= kSumsSlack);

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
// ahead of it by distance (compared as bit patterns, which order non-negative doubles)
// and, on a tie, by index. Only a distance below the start distance takes a slot; false
// (slots untouched) when one does not.
[[gnu::always_inline]] inline bool placeFour(const double sums[4], const int16_t sites[4], double start,
                                             NearestSites& slots) {
  double d[4];
  uint64_t bits[4];
  RootsOfFour(sums, d);
  for (int n = 0; n < 4; ++n) bits[n] = std::bit_cast<uint64_t>(d[n]);
  if (!(std::max(std::max(d[0], d[1]), std::max(d[2], d[3])) < start)) return false;
  int rank[4] = {0, 0, 0, 0};
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) rank[a] += bits[b] < bits[a], rank[b] += bits[a] < bits[b];
  }
  if (rank[0] + rank[1] + rank[2] + rank[3] != 6) {  // a tie
    for (int a = 0; a < 4; ++a) {
      for (int b = a + 1; b < 4; ++b) {
        if (bits[a] == bits[b]) ++rank[sites[b] < sites[a] ? a : b];
      }
    }
  }
  for (int n = 0; n < 4; ++n) slots.distance[rank[n]] = d[n], slots.site[rank[n]] = sites[n];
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
float gapUpTo(float v, float lo) { return std::max(lo - v, 0.0f); }    // c >= lo
float gapDownTo(float v, float hi) { return std::max(v - hi, 0.0f); }  // c <= hi

// One axis of the grid. Which cell a coordinate falls in only steers the search; the
// bounds come from the coordinates the cells actually hold, so they stay exact whatever
// the cell arithmetic rounds to.
struct Axis {
  int cells = 1;
  float origin = 0;
  float scale = 0;  // cells per millimetre
  // Least coordinate in cells i.. and greatest in cells ..i, for i in -1 .. cells: +inf
  // and -inf when there is none, so cells beyond either end bound nothing.
  std::vector<float> least;     // [i + 1]
  std::vector<float> greatest;  // [i + 1]
  float minFrom(int i) const { return least[i + 1]; }
  float maxUpTo(int i) const { return greatest[i + 1]; }

  // Single precision is enough: where a point lands only steers the search. NaN lands in
  // cell 0.
  int cellOf(float c) const {
    const float t = (c - origin) * scale;
    return static_cast<int>(std::min(std::max(0.0f, t), static_cast<float>(cells - 1)));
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
  a.scale = width > 0 ? static_cast<float>(a.cells / width) : 0;
  a.least.assign(a.cells + 2, kInf);
  a.greatest.assign(a.cells + 2, -kInf);
}

void closeAxis(Axis& a) {
  for (int i = a.cells; i >= 0; --i) a.least[i] = std::min(a.least[i], a.least[i + 1]);
  for (int i = 1; i <= a.cells + 1; ++i) a.greatest[i] = std::max(a.greatest[i], a.greatest[i - 1]);
}

// A uniform bucket grid. Each cell holds its sites in index order, with their coordinates;
// every candidate's distance is the root of the sum SiteDistance takes.
class SiteGrid final : public SiteIndex {
 public:
  explicit SiteGrid(const wafer& w);
  NearestSites nearest(float x, float y) const override;
  void nearestMany(const float* xs, const float* ys, int count, NearestSites* out) const override;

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

  struct Block {
    int left, right, low, high;  // cells, inclusive
  };
  static constexpr int kWidenings = 3;
  enum : int { kWidenLeft = 1, kWidenRight = 2, kWidenLow = 4, kWidenHigh = 8, kWidenAll = 15, kCrowded = 16 };
  // The four a single-precision pass settles: their exact sums and the limit they give.
  struct FastFour {
    double sums[4];
    int16_t sites[4];
    double limit;
  };
  Block blockAround(float x, float y) const;
  int gatherBlock(float x, float y, const Block& block, Candidates& c) const;
  bool fastFour(float x, float y, const Candidates& c, int n, FastFour& four) const;
  int searchBlock(float x, float y, const Block& block, NearestSites& slots) const;
  [[gnu::always_inline]] int sidesWithin(float x, float y, const Block& block, double limit) const;
  int exactInBlock(const Candidates& c, int n, float x, float y, const Block& block, NearestSites& slots) const;
  Block widened(Block block, int sides) const;
  bool nearestInBlocks(float x, float y, Block block, NearestSites& slots) const;
  NearestSites nearestFrom(float x, float y, const Block& block) const;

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
  std::vector<uint16_t> cellOfSite(n + 1);
  cellStart_.assign(static_cast<std::size_t>(nx) * ny + 1, 0);
  for (int k = 1; k <= n; ++k) {
    const float x = w.siteX(k), y = w.siteY(k);
    const int i = ax_.cellOf(x), j = ay_.cellOf(y);
    ax_.least[i + 1] = std::min(ax_.least[i + 1], x);
    ax_.greatest[i + 1] = std::max(ax_.greatest[i + 1], x);
    ay_.least[j + 1] = std::min(ay_.least[j + 1], y);
    ay_.greatest[j + 1] = std::max(ay_.greatest[j + 1], y);
    cellOfSite[k] = static_cast<uint16_t>(j * nx + i);
    ++cellStart_[cellOfSite[k] + 1];
  }
  closeAxis(ax_);
  closeAxis(ay_);
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  std::vector<uint16_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  // The numbers first, then the coordinates gathered in storage order: one scattered
  // 16-bit store per site instead of three.
  ks_.assign(n + kEvenRun, 0);
  for (int k = 1; k <= n; ++k) ks_[fill[cellOfSite[k]]++] = static_cast<int16_t>(k);
  xs_.assign(n + kEvenRun, 0.0f);
  ys_.assign(n + kEvenRun, 0.0f);
  for (int p = 0; p < n; ++p) xs_[p] = w.siteX(ks_[p]), ys_[p] = w.siteY(ks_[p]);

  // Only the cells at a row's ends are looked at: inside the wafer they hold sites.
  rowFirst_.assign(ny, nx);
  rowLast_.assign(ny, -1);
  for (int j = 0; j < ny; ++j) {
    const uint16_t* row = cellStart_.data() + static_cast<std::size_t>(j) * nx;
    int first = 0, last = nx - 1;
    while (first < nx && row[first] == row[first + 1]) ++first;
    if (first == nx) continue;
    while (row[last] == row[last + 1]) --last;
    rowFirst_[j] = first, rowLast_[j] = last;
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
  const float gy = gapTo(q.y, ay_.minFrom(row), ay_.maxUpTo(row));
  if (SquareSum(q.gx, gy) > q.reach) return;
  const int nx = ax_.cells;
  const int c0 = std::clamp(q.column, first, last);
  if (SquareSum(gapTo(q.x, ax_.minFrom(c0), ax_.maxUpTo(c0)), gy) <= q.reach) visitCell(q, row * nx + c0);
  bool right = true, left = true;
  for (int step = 1; right || left; ++step) {
    if (right) {
      const int c = c0 + step;
      right = c <= last && SquareSum(gapUpTo(q.x, ax_.minFrom(c)), gy) <= q.reach;
      if (right) visitCell(q, row * nx + c);
    }
    if (left) {
      const int c = c0 - step;
      left = c >= first && SquareSum(gapDownTo(q.x, ax_.maxUpTo(c)), gy) <= q.reach;
      if (left) visitCell(q, row * nx + c);
    }
  }
}

// Most points find their four sites among the cells of a small block around their own,
// and then without a walk: the sums of every site there, their fourth least, and a check
// that nothing outside the block comes within the fourth distance, all without a branch
// on the data (a walk mispredicts about every other candidate). Only the sites within it
// (more than four only on ties) then get their roots and slots. 0 when the slots are
// filled; else the sides to widen the block by (slots untouched), or kCrowded.
//
// The sums are first taken in single precision. When exactly four come within a margin
// of their fourth least, those four are the nearest and no other site's root can equal
// the fourth: only their exact sums are needed. Otherwise (ties, near ties, sums out of
// single precision's range) every exact sum is taken.
int SiteGrid::searchBlock(float x, float y, const Block& block, NearestSites& slots) const {
  Candidates c;
  const int n = gatherBlock(x, y, block, c);
  if (n < 0) return kCrowded;
  if (n < 4) return kWidenAll;
  FastFour four;
  if (fastFour(x, y, c, n, four)) {
    const int widen = sidesWithin(x, y, block, four.limit);
    if (widen != 0) return widen;
    if (placeFour(four.sums, four.sites, start_, slots)) return 0;
  }
  return exactInBlock(c, n, x, y, block, slots);
}

// The block's sites as candidates: their number, or -1 when more than fit.
int SiteGrid::gatherBlock(float x, float y, const Block& block, Candidates& c) const {
  const int nx = ax_.cells;
  int n = 0;
  for (int j = block.low; j <= block.high; ++j) {
    const int begin = cellStart_[j * nx + block.left], end = cellStart_[j * nx + block.right + 1];
    if (n + (end - begin) > Candidates::kMost) return -1;
    // What this writes past the run, the next run overwrites or the padding below does.
    // Runs of up to kEvenRun sites, most of them, are gathered as kEvenRun: the same
    // steps for each, so the loop's end is not mispredicted.
    GatherCandidates(x, y, xs_.data() + begin, ys_.data() + begin, static_cast<uint16_t>(begin),
                     std::max(end - begin, kEvenRun), c, n);
    n += end - begin;
  }
  for (int i = 0; i < 4; ++i) c.sum[n + i] = kInf;  // to a multiple of 4
  return n;
}

// The four nearest of at least four candidates when a single-precision pass settles them:
// their exact sums and the limit those give, below the start distance's reach.
bool SiteGrid::fastFour(float x, float y, const Candidates& c, int n, FastFour& four) const {
  const int padded = (n + 3) & ~3;
  const float fourth = FourthLeastFloat(c.sum, padded);
  // Within [2^-100, 2^100] the single-precision sums' errors, underflow included, stay
  // far inside the margin, and a sum that overflows single precision is far beyond it.
  if (!(fourth >= 0x1p-100f && fourth <= 0x1p100f)) return false;
  uint64_t rest = FloatSumsWithin(c.sum, padded, fourth * (1.0f + 0x1p-18f));
  if (!hasFourBits(rest)) return false;
  for (int k = 0; k < 4; ++k, rest &= rest - 1) {
    const int i = std::countr_zero(rest);
    const int p = c.place[i];
    four.sums[k] = SquareSum(x - xs_[p], y - ys_[p]);
    four.sites[k] = ks_[p];
  }
  const double* sums = four.sums;
  four.limit = std::max(std::max(sums[0], sums[1]), std::max(sums[2], sums[3])) * (1.0 + 0x1p-49);
  return four.limit < startReach_;
}

// In two rounds: first every point's block and its four by the single-precision pass,
// then the checks and slots. A look-up's chain of dependent steps is long, and apart the
// rounds' steps for different points overlap.
void SiteGrid::nearestMany(const float* xs, const float* ys, int count, NearestSites* out) const {
  constexpr int kRound = 64, kPair = 2;
  struct Pending {
    Block block;
    FastFour four;
    bool fast;
  };
  Pending pending[kRound];
  // Points in pairs, each with its own candidates: the pair's single-precision passes,
  // each a long chain of dependent steps, run side by side.
  Candidates c[kPair];
  int n[kPair];
  for (int first = 0; first < count; first += kRound) {
    const int m = std::min(kRound, count - first);
    for (int pair = 0; pair < m; pair += kPair) {
      const int end = std::min(pair + kPair, m);
      for (int i = pair; i < end; ++i) {
        const float x = xs[first + i], y = ys[first + i];
        Pending& p = pending[i];
        n[i - pair] = 0;
        // Points off the sites' bounding box, or not finite, take the whole search.
        if (!(x >= ax_.minFrom(0) && x <= ax_.maxUpTo(ax_.cells - 1) && y >= ay_.minFrom(0) &&
              y <= ay_.maxUpTo(ay_.cells - 1)))
          continue;
        p.block = blockAround(x, y);
        n[i - pair] = gatherBlock(x, y, p.block, c[i - pair]);
      }
      for (int i = pair; i < end; ++i) {
        pending[i].fast =
            n[i - pair] >= 4 && fastFour(xs[first + i], ys[first + i], c[i - pair], n[i - pair], pending[i].four);
      }
    }
    for (int i = 0; i < m; ++i) {
      const float x = xs[first + i], y = ys[first + i];
      const Pending& p = pending[i];
      if (!p.fast) {
        out[first + i] = nearest(x, y);
        continue;
      }
      // A block that fails its check is searched no more: the search goes on from the
      // block widened on the sides the check names.
      const int widen = sidesWithin(x, y, p.block, p.four.limit);
      if (widen == 0 && placeFour(p.four.sums, p.four.sites, start_, out[first + i])) continue;
      out[first + i] = nearestFrom(x, y, widened(p.block, widen));
    }
  }
}

// The 3 × 3 cells around the point's own.
SiteGrid::Block SiteGrid::blockAround(float x, float y) const {
  const int column = ax_.cellOf(x), row = ay_.cellOf(y);
  return Block{std::max(column - 1, 0), std::min(column + 1, ax_.cells - 1), std::max(row - 1, 0),
               std::min(row + 1, ay_.cells - 1)};
}

// The sides of the block beyond which a site may have a sum within the limit. Beyond the
// grid's ends the bounds are infinite, so those sides never widen.
inline int SiteGrid::sidesWithin(float x, float y, const Block& block, double limit) const {
  return (SquareSum(gapDownTo(x, ax_.maxUpTo(block.left - 1)), 0) <= limit) * kWidenLeft |
         (SquareSum(gapUpTo(x, ax_.minFrom(block.right + 1)), 0) <= limit) * kWidenRight |
         (SquareSum(0, gapDownTo(y, ay_.maxUpTo(block.low - 1))) <= limit) * kWidenLow |
         (SquareSum(0, gapUpTo(y, ay_.minFrom(block.high + 1))) <= limit) * kWidenHigh;
}

// Every exact sum of the block's n sites, from their float differences.
int SiteGrid::exactInBlock(const Candidates& c, int n, float x, float y, const Block& block,
                           NearestSites& slots) const {
  double sums[Candidates::kMost + kSumsSlack];
  int16_t sites[Candidates::kMost + kSumsSlack];
  for (int i = 0; i < n; ++i) {
    const int p = c.place[i];
    sums[i] = SquareSum(x - xs_[p], y - ys_[p]);
    sites[i] = ks_[p];
  }
  const int padded = (n + 3) & ~3;
  std::fill(sums + n, sums + padded, kInfD);
  // A sum beyond this has its root strictly beyond the fourth least root: roots of sums
  // closer than about 2^-50 apart may round alike. Sums are never subnormal (the least
  // non-zero float difference squared is 2^-298), where the relative margin would fail.
  const double limit = std::min(startReach_, FourthLeast(sums, padded) * (1.0 + 0x1p-49));
  const int widen = sidesWithin(x, y, block, limit);
  if (widen != 0) return widen;
  const uint64_t within = SumsWithin(sums, padded, limit);
  if (hasFourBits(within)) {
    double four[4];
    int16_t fourSites[4];
    uint64_t rest = within;
    for (int k = 0; k < 4; ++k, rest &= rest - 1) {
      const int i = std::countr_zero(rest);
      four[k] = sums[i], fourSites[k] = sites[i];
    }
    if (placeFour(four, fourSites, start_, slots)) return 0;
  }
  for (uint64_t rest = within; rest != 0; rest &= rest - 1) {
    const int i = std::countr_zero(rest);
    insertAnyOrder(slots, std::sqrt(sums[i]), sites[i]);
  }
  return 0;
}

// The 3 × 3 cells around the point first, widened on the sides the check names while the
// block stays small; past that the walk.
bool SiteGrid::nearestInBlocks(float x, float y, Block block, NearestSites& slots) const {
  for (int tries = 0; tries < kWidenings; ++tries) {
    const int widen = searchBlock(x, y, block, slots);
    if (widen == 0) return true;
    if (widen == kCrowded) return false;
    block = widened(block, widen);
  }
  return false;
}

// The block one cell wider on the sides named.
SiteGrid::Block SiteGrid::widened(Block block, int sides) const {
  if (sides & kWidenLeft) block.left = std::max(block.left - 1, 0);
  if (sides & kWidenRight) block.right = std::min(block.right + 1, ax_.cells - 1);
  if (sides & kWidenLow) block.low = std::max(block.low - 1, 0);
  if (sides & kWidenHigh) block.high = std::min(block.high + 1, ay_.cells - 1);
  return block;
}

// Rows outwards from the point's row, each way until no row beyond can hold a site within
// the fourth distance. A part of the grid is left out only when its bound lies strictly
// beyond the fourth distance: a site at exactly that distance may still win the slot on
// its index.
NearestSites SiteGrid::nearest(float x, float y) const { return nearestFrom(x, y, blockAround(x, y)); }

// nearest, with the block search starting from the given block.
NearestSites SiteGrid::nearestFrom(float x, float y, const Block& block) const {
  // Every return gives this one object, so it is built in the caller's place: the slots
  // are read there as written, with no copy between.
  NearestSites result{{start_, start_, start_, start_}, {0, 0, 0, 0}};
  // An infinite or NaN coordinate puts every site at an infinite or NaN distance, which
  // takes no slot in the scan either.
  if (!std::isfinite(x) || !std::isfinite(y)) return result;
  const float gx = gapTo(x, ax_.minFrom(0), ax_.maxUpTo(ax_.cells - 1));
  // Only a distance strictly below the start distance takes a slot.
  const float gy = gapTo(y, ay_.minFrom(0), ay_.maxUpTo(ay_.cells - 1));
  const double outside = SquareSum(gx, gy);
  if ((outside > 0 || start_ <= 0) && std::sqrt(outside) >= start_) return result;
  if (nearestInBlocks(x, y, block, result)) return result;
  const int c0 = ax_.cellOf(x), r0 = ay_.cellOf(y);
  Query q{x, y, gx, c0, startReach_, result};
  visitRow(q, r0);
  bool up = true, down = true;
  for (int step = 1; up || down; ++step) {
    if (up) {
      const int j = r0 + step;
      up = j < ay_.cells && SquareSum(q.gx, gapUpTo(y, ay_.minFrom(j))) <= q.reach;
      if (up) visitRow(q, j);
    }
    if (down) {
      const int j = r0 - step;
      down = j >= 0 && SquareSum(q.gx, gapDownTo(y, ay_.maxUpTo(j))) <= q.reach;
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

void SiteIndex::nearestMany(const float* xs, const float* ys, int count, NearestSites* out) const {
  for (int i = 0; i < count; ++i) out[i] = nearest(xs[i], ys[i]);
}

std::unique_ptr<SiteIndex> SiteIndex::build(const wafer& w) {
  if (!gridCanBound(w)) return std::make_unique<ScanIndex>(w);
  return std::make_unique<SiteGrid>(w);
}

}  // namespace delvaris
