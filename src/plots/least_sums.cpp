#include "plots/least_sums.h"

#include <algorithm>
#include <limits>

// DELVARIS_PORTABLE_SUMS builds the portable form on x86 too, for its tests.
#if defined(__SSE2__) && !defined(DELVARIS_PORTABLE_SUMS)
#define DELVARIS_SSE2_SUMS
#include <emmintrin.h>
#endif

namespace delvaris {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

#if defined(DELVARIS_SSE2_SUMS)

// Four least values kept by a sorting network, on two lanes at once: a data-dependent
// branch per value would be mispredicted about every other time. With no NaN around, the
// processor's min and max are the plain ordered ones.
struct FourPairs {
  __m128d m0 = _mm_set1_pd(kInf), m1 = m0, m2 = m0, m3 = m0;
  void add(__m128d s) {
    m3 = _mm_min_pd(m3, _mm_max_pd(m2, s));
    m2 = _mm_min_pd(m2, _mm_max_pd(m1, s));
    m1 = _mm_min_pd(m1, _mm_max_pd(m0, s));
    m0 = _mm_min_pd(m0, s);
  }
};

double FourthLeast(const double* sums, int n) {
  // Two fours per register and two registers: four independent chains.
  FourPairs a, b;
  for (int i = 0; i < n; i += 4) {
    a.add(_mm_loadu_pd(sums + i));
    b.add(_mm_loadu_pd(sums + i + 2));
  }
  const auto min = [](__m128d u, __m128d v) { return _mm_min_pd(u, v); };
  const auto max = [](__m128d u, __m128d v) { return _mm_max_pd(u, v); };
  // The four least of a and b lane by lane, in an order that one more network step sorts.
  const __m128d c0 = min(a.m0, b.m3), c1 = min(a.m1, b.m2), c2 = min(a.m2, b.m1), c3 = min(a.m3, b.m0);
  const __m128d d0 = min(c0, c2), d2 = max(c0, c2), d1 = min(c1, c3), d3 = max(c1, c3);
  const __m128d e0 = min(d0, d1), e1 = max(d0, d1), e2 = min(d2, d3), e3 = max(d2, d3);
  // The fourth least of two ascending fours is the greatest of their pairwise least, one
  // read forwards and the other backwards: here each lane against the other reversed.
  const auto swap = [](__m128d v) { return _mm_shuffle_pd(v, v, 1); };
  const __m128d f = max(min(e0, swap(e3)), min(e1, swap(e2)));
  return _mm_cvtsd_f64(max(f, swap(f)));
}

uint64_t SumsWithin(const double* sums, int n, double limit) {
  const __m128d l = _mm_set1_pd(limit);
  uint64_t mask = 0;
  for (int i = 0; i < n; i += 2) {
    mask |= static_cast<uint64_t>(_mm_movemask_pd(_mm_cmple_pd(_mm_loadu_pd(sums + i), l))) << i;
  }
  return mask;
}

#else

namespace {

// The network of the two-lane version, one lane.
struct Four {
  double m0 = kInf, m1 = kInf, m2 = kInf, m3 = kInf;
  void add(double s) {
    m3 = std::min(m3, std::max(m2, s));
    m2 = std::min(m2, std::max(m1, s));
    m1 = std::min(m1, std::max(m0, s));
    m0 = std::min(m0, s);
  }
};

// The fourth least of two ascending fours: the greatest of the pairwise least, one
// list read forwards and the other backwards.
double fourthOfTwo(const double a[4], const double b[4]) {
  double m = std::min(a[0], b[3]);
  for (int k = 1; k < 4; ++k) m = std::max(m, std::min(a[k], b[3 - k]));
  return m;
}

}  // namespace

double FourthLeast(const double* sums, int n) {
  Four a, b;
  for (int i = 0; i < n; i += 4) {
    a.add(sums[i]), b.add(sums[i + 1]);
    a.add(sums[i + 2]), b.add(sums[i + 3]);
  }
  const double la[4] = {a.m0, a.m1, a.m2, a.m3}, lb[4] = {b.m0, b.m1, b.m2, b.m3};
  return fourthOfTwo(la, lb);
}

uint64_t SumsWithin(const double* sums, int n, double limit) {
  uint64_t mask = 0;
  for (int i = 0; i < n; ++i) mask |= static_cast<uint64_t>(sums[i] <= limit) << i;
  return mask;
}

#endif

}  // namespace delvaris
