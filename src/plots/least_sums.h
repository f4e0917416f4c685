#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// DELVARIS_PORTABLE_SUMS builds the portable form on x86 too, for its tests.
#if defined(__SSE2__) && !defined(DELVARIS_PORTABLE_SUMS)
#define DELVARIS_SSE2_SUMS
#include <emmintrin.h>
#endif

namespace delvaris {

// Branch-free helpers for the site index's block search, over at most 64 sums of squares
// (never NaN), n a multiple of 4 (pad with +inf). Inline: they run a few times for every
// look-up, and a call would cost as much as a short run.
//
// A first pass in single precision, twice as wide, narrows the candidates before the
// exact sums: its sums carry a relative error of at most about 2^-23 (normal range).
// GatherCandidates(x, y, xs, ys, first, count, c, at): for sites (xs[i], ys[i]) stored
//   at first + i, i < count, from c's entry at on: the sum of squares of the float
//   differences SiteDistance takes, in single precision, and where the site is stored.
//   Reads up to kSumsSlack elements past count and writes as many past the run: the
//   arrays must have them, and what is written there is not a candidate.
// FourthLeastFloat(sums, n): the fourth least of sums[0 .. n), duplicates counted; +inf
//   when fewer than four are finite.
// FloatSumsWithin(sums, n, limit): bit i set when sums[i] <= limit.
//
// The exact pass, for ties and near ties:
// FourthLeast(sums, n), SumsWithin(sums, n, limit): as above, for double sums.
// RootsOfFour(sums, roots): the four square roots, two at a time (each lane rounds as the
//   scalar root does).

// Elements past a count that these helpers may read or write.
constexpr int kSumsSlack = 3;

// The sum SiteDistance takes the root of, from the float differences: their squares are
// exact in double and the sum rounds once, monotonically. Given gaps, so also the least
// sum any site beyond those gaps can have.
inline double SquareSum(float dx, float dy) { return static_cast<double>(dy) * dy + static_cast<double>(dx) * dx; }

constexpr double kLeastSumsInf = std::numeric_limits<double>::infinity();
constexpr float kLeastSumsInfF = std::numeric_limits<float>::infinity();

// The candidates of one block search, with room past the last for the passes that go
// four at a time and for a short run gathered as twelve.
struct Candidates {
  static constexpr int kMost = 64;
  static constexpr int kPadding = 12;
  float sum[kMost + kPadding];
  uint16_t place[kMost + kPadding];
};

namespace least_sums_detail {

// The four least values so far, ascending, kept by a sorting network, lane by lane when V
// is a vector: a data-dependent branch per value would be mispredicted about every other
// time. Ops gives the type V with its min and max; with no NaN around, the processor's
// are the ordered ones.
template <typename Ops>
struct FourLeastOf {
  using V = typename Ops::V;
  V m0, m1, m2, m3;
  explicit FourLeastOf(V inf) : m0(inf), m1(inf), m2(inf), m3(inf) {}
  void add(V s) {
    m3 = Ops::min(m3, Ops::max(m2, s));
    m2 = Ops::min(m2, Ops::max(m1, s));
    m1 = Ops::min(m1, Ops::max(m0, s));
    m0 = Ops::min(m0, s);
  }
};

template <typename T>
struct ScalarOps {
  using V = T;
  static T min(T a, T b) { return std::min(a, b); }
  static T max(T a, T b) { return std::max(a, b); }
};

}  // namespace least_sums_detail

#if defined(DELVARIS_SSE2_SUMS)

namespace least_sums_detail {

struct PairOps {
  using V = __m128d;
  using E = double;
  static constexpr int kLanes = 2;
  static __m128d min(__m128d a, __m128d b) { return _mm_min_pd(a, b); }
  static __m128d max(__m128d a, __m128d b) { return _mm_max_pd(a, b); }
  static __m128d load(const double* p) { return _mm_loadu_pd(p); }
  static __m128d splat(double v) { return _mm_set1_pd(v); }
  static int lessOrEqual(__m128d a, __m128d b) { return _mm_movemask_pd(_mm_cmple_pd(a, b)); }
};
struct QuadOps {
  using V = __m128;
  using E = float;
  static constexpr int kLanes = 4;
  static __m128 min(__m128 a, __m128 b) { return _mm_min_ps(a, b); }
  static __m128 max(__m128 a, __m128 b) { return _mm_max_ps(a, b); }
  static __m128 load(const float* p) { return _mm_loadu_ps(p); }
  static __m128 splat(float v) { return _mm_set1_ps(v); }
  static int lessOrEqual(__m128 a, __m128 b) { return _mm_movemask_ps(_mm_cmple_ps(a, b)); }
};

// Bit i set when sums[i] <= limit, a vector at a time.
template <typename Ops>
uint64_t within(const typename Ops::E* sums, int n, typename Ops::E limit) {
  const auto l = Ops::splat(limit);
  uint64_t mask = 0;
  for (int i = 0; i < n; i += Ops::kLanes) mask |= static_cast<uint64_t>(Ops::lessOrEqual(Ops::load(sums + i), l)) << i;
  return mask;
}
// Two doubles a lane each, and four floats.
struct FourPairs : FourLeastOf<PairOps> {
  FourPairs() : FourLeastOf(_mm_set1_pd(kLeastSumsInf)) {}
};
struct FourQuads : FourLeastOf<QuadOps> {
  FourQuads() : FourLeastOf(_mm_set1_ps(kLeastSumsInfF)) {}
};

}  // namespace least_sums_detail

inline double FourthLeast(const double* sums, int n) {
  least_sums_detail::FourPairs e;
  for (int i = 0; i < n; i += 2) e.add(_mm_loadu_pd(sums + i));
  // The fourth least of two ascending fours is the greatest of their pairwise least, one
  // read forwards and the other backwards: here each lane against the other reversed.
  const auto swap = [](__m128d v) { return _mm_shuffle_pd(v, v, 1); };
  const __m128d f = _mm_max_pd(_mm_min_pd(e.m0, swap(e.m3)), _mm_min_pd(e.m1, swap(e.m2)));
  return _mm_cvtsd_f64(_mm_max_pd(f, swap(f)));
}

inline uint64_t SumsWithin(const double* sums, int n, double limit) {
  return least_sums_detail::within<least_sums_detail::PairOps>(sums, n, limit);
}

inline void RootsOfFour(const double sums[4], double roots[4]) {
  _mm_storeu_pd(roots, _mm_sqrt_pd(_mm_loadu_pd(sums)));
  _mm_storeu_pd(roots + 2, _mm_sqrt_pd(_mm_loadu_pd(sums + 2)));
}

namespace least_sums_detail {

// Lane by lane, the four least of two ascending fours, ascending: the pairwise least of
// one read forwards and the other backwards is bitonic, two network steps sort it.
inline FourQuads mergeLanes(const FourQuads& a, const FourQuads& b) {
  const __m128 c0 = _mm_min_ps(a.m0, b.m3), c1 = _mm_min_ps(a.m1, b.m2);
  const __m128 c2 = _mm_min_ps(a.m2, b.m1), c3 = _mm_min_ps(a.m3, b.m0);
  const __m128 d0 = _mm_min_ps(c0, c2), d2 = _mm_max_ps(c0, c2), d1 = _mm_min_ps(c1, c3), d3 = _mm_max_ps(c1, c3);
  FourQuads e;
  e.m0 = _mm_min_ps(d0, d1), e.m1 = _mm_max_ps(d0, d1), e.m2 = _mm_min_ps(d2, d3), e.m3 = _mm_max_ps(d2, d3);
  return e;
}

template <int Order>
FourQuads shuffled(const FourQuads& a) {
  FourQuads s;
  s.m0 = _mm_shuffle_ps(a.m0, a.m0, Order), s.m1 = _mm_shuffle_ps(a.m1, a.m1, Order);
  s.m2 = _mm_shuffle_ps(a.m2, a.m2, Order), s.m3 = _mm_shuffle_ps(a.m3, a.m3, Order);
  return s;
}

}  // namespace least_sums_detail

inline void GatherCandidates(float x, float y, const float* xs, const float* ys, uint16_t first, int count,
                             Candidates& c, int at) {
  const __m128 qx = _mm_set1_ps(x), qy = _mm_set1_ps(y);
  const __m128i four = _mm_set1_epi16(4);
  __m128i place = _mm_add_epi16(_mm_set1_epi16(static_cast<int16_t>(first)), _mm_setr_epi16(0, 1, 2, 3, 0, 0, 0, 0));
  for (int i = 0; i < count; i += 4, place = _mm_add_epi16(place, four)) {
    const __m128 dx = _mm_sub_ps(qx, _mm_loadu_ps(xs + i)), dy = _mm_sub_ps(qy, _mm_loadu_ps(ys + i));
    _mm_storeu_ps(c.sum + at + i, _mm_add_ps(_mm_mul_ps(dy, dy), _mm_mul_ps(dx, dx)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(c.place + at + i), place);
  }
}

inline float FourthLeastFloat(const float* sums, int n) {
  using namespace least_sums_detail;
  FourQuads e;
  for (int i = 0; i < n; i += 4) e.add(_mm_loadu_ps(sums + i));
  // Lanes pairwise, then the two pairs: the fourth least of two ascending fours is the
  // greatest of their pairwise least, one read forwards and the other backwards.
  const FourQuads f = mergeLanes(e, shuffled<_MM_SHUFFLE(2, 3, 0, 1)>(e));
  const FourQuads g = shuffled<_MM_SHUFFLE(1, 0, 3, 2)>(f);
  const __m128 h = _mm_max_ps(_mm_max_ps(_mm_min_ps(f.m0, g.m3), _mm_min_ps(f.m1, g.m2)),
                              _mm_max_ps(_mm_min_ps(f.m2, g.m1), _mm_min_ps(f.m3, g.m0)));
  return _mm_cvtss_f32(h);
}

inline uint64_t FloatSumsWithin(const float* sums, int n, float limit) {
  return least_sums_detail::within<least_sums_detail::QuadOps>(sums, n, limit);
}

#else

namespace least_sums_detail {

template <typename T>
T fourthLeast(const T* sums, int n) {
  FourLeastOf<ScalarOps<T>> least(std::numeric_limits<T>::infinity());
  for (int i = 0; i < n; ++i) least.add(sums[i]);
  return least.m3;
}

template <typename T>
uint64_t within(const T* sums, int n, T limit) {
  uint64_t mask = 0;
  for (int i = 0; i < n; ++i) mask |= static_cast<uint64_t>(sums[i] <= limit) << i;
  return mask;
}

}  // namespace least_sums_detail

inline double FourthLeast(const double* sums, int n) { return least_sums_detail::fourthLeast(sums, n); }

inline uint64_t SumsWithin(const double* sums, int n, double limit) {
  return least_sums_detail::within(sums, n, limit);
}

inline void RootsOfFour(const double sums[4], double roots[4]) {
  for (int i = 0; i < 4; ++i) roots[i] = std::sqrt(sums[i]);
}

inline void GatherCandidates(float x, float y, const float* xs, const float* ys, uint16_t first, int count,
                             Candidates& c, int at) {
  for (int i = 0; i < count; ++i) {
    const float dx = x - xs[i], dy = y - ys[i];
    c.sum[at + i] = dy * dy + dx * dx;
    c.place[at + i] = static_cast<uint16_t>(first + i);
  }
}

inline float FourthLeastFloat(const float* sums, int n) { return least_sums_detail::fourthLeast(sums, n); }

inline uint64_t FloatSumsWithin(const float* sums, int n, float limit) {
  return least_sums_detail::within(sums, n, limit);
}

#endif

}  // namespace delvaris
