#include "plots/least_sums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace delvaris {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(LeastSums, FourthLeastCountsDuplicatesAndPadding) {
  struct Case {
    std::vector<double> sums;
    double fourth;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, 4},
      {{4, 3, 2, 1}, 4},
      {{5, 1, 5, 1, 5, 1, kInf, kInf}, 5},
      {{0, 0, 0, 0}, 0},
      {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 2, 2}, 2},
      {{7, kInf, kInf, kInf}, kInf},
      {{3, 1, 2, kInf}, kInf},
  };
  for (const Case& c : cases) EXPECT_EQ(FourthLeast(c.sums.data(), static_cast<int>(c.sums.size())), c.fourth);
}

// Both precisions: the fourth least as sorting gives it, and the mask of sums within a
// limit. Few distinct values in half the rounds, so ties are common; +inf padding in some.
template <typename Sum>
void expectAgreeWithSorting(int multiple, Sum (*fourthLeast)(const Sum*, int),
                            uint64_t (*within)(const Sum*, int, Sum)) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> size(1, 64 / multiple), small(0, 6);
  std::uniform_real_distribution<Sum> any(0, 100);
  for (int round = 0; round < 2000; ++round) {
    std::vector<Sum> sums(multiple * static_cast<std::size_t>(size(rng)));
    for (Sum& s : sums) s = round % 2 ? static_cast<Sum>(small(rng)) : any(rng);
    if (round % 3 == 0) std::fill(sums.end() - static_cast<int>(rng() % multiple), sums.end(), 1 / Sum(0));
    const int n = static_cast<int>(sums.size());
    std::vector<Sum> sorted = sums;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(fourthLeast(sums.data(), n), n >= 4 ? sorted[3] : 1 / Sum(0)) << round;
    const Sum limit = sums[rng() % sums.size()];
    uint64_t want = 0;
    for (int i = 0; i < n; ++i) want |= static_cast<uint64_t>(sums[i] <= limit) << i;
    ASSERT_EQ(within(sums.data(), n, limit), want) << round;
  }
}

TEST(LeastSums, AgreeWithSortingOnRandomBlocks) {
  expectAgreeWithSorting<double>(4, FourthLeast, SumsWithin);
  expectAgreeWithSorting<float>(4, FourthLeastFloat, FloatSumsWithin);
}

// The gathered single-precision sums lie within the stated error of the exact ones, and
// each candidate knows where its site is stored; runs placed one after another.
TEST(LeastSums, GatheredCandidatesAsTheDistanceTakesThem) {
  std::mt19937 rng(13);
  std::uniform_real_distribution<float> any(-150, 150);
  for (int count = 0; count <= 9; ++count) {
    std::vector<float> xs(count + kSumsSlack), ys(count + kSumsSlack);
    for (int i = 0; i < count + kSumsSlack; ++i) xs[i] = any(rng), ys[i] = any(rng);
    const float x = any(rng), y = any(rng);
    Candidates c;
    const int at = count % 3;
    const uint16_t first = static_cast<uint16_t>(1000 * count);
    GatherCandidates(x, y, xs.data(), ys.data(), first, count, c, at);
    for (int i = 0; i < count; ++i) {
      const float dx = x - xs[i], dy = y - ys[i];
      ASSERT_EQ(c.place[at + i], first + i);
      const double exact = static_cast<double>(dy) * dy + static_cast<double>(dx) * dx;
      ASSERT_LE(std::abs(c.sum[at + i] - exact), exact * 0x1p-23) << count << " " << i;
    }
  }
}

// Each root as the scalar root gives it.
TEST(LeastSums, RootsOfFourAsTheScalarRoots) {
  const double sums[4] = {25, 2, 1e-300, 0x1.fffffffffffffp+1023};
  double roots[4];
  RootsOfFour(sums, roots);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(roots[i], std::sqrt(sums[i]));
}

}  // namespace
}  // namespace delvaris
