#include "plots/least_sums.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(LeastSums, AgreeWithSortingOnRandomBlocks) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> size(1, 16), small(0, 6);
  std::uniform_real_distribution<double> any(0, 100);
  for (int round = 0; round < 2000; ++round) {
    std::vector<double> sums(4 * static_cast<std::size_t>(size(rng)));
    // Few distinct values in half the rounds, so ties are common.
    for (double& s : sums) s = round % 2 ? small(rng) : any(rng);
    const int n = static_cast<int>(sums.size());
    std::vector<double> sorted = sums;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(FourthLeast(sums.data(), n), sorted[3]);
    const double limit = sums[rng() % sums.size()];
    uint64_t want = 0;
    for (int i = 0; i < n; ++i) want |= static_cast<uint64_t>(sums[i] <= limit) << i;
    ASSERT_EQ(SumsWithin(sums.data(), n, limit), want);
  }
}

// Bit for bit the sum SiteDistance takes the root of, for every count, whatever stands
// past the count.
TEST(LeastSums, SumsOfSquaresAsTheDistanceTakesThem) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> any(-150, 150);
  for (int count = 0; count <= 9; ++count) {
    std::vector<float> xs(count + kSumsSlack), ys(count + kSumsSlack);
    for (int i = 0; i < count + kSumsSlack; ++i) xs[i] = any(rng), ys[i] = any(rng);
    const float x = any(rng), y = any(rng);
    std::vector<double> out(count + kSumsSlack);
    SumsOfSquares(x, y, xs.data(), ys.data(), count, out.data());
    for (int i = 0; i < count; ++i) {
      const float dx = x - xs[i], dy = y - ys[i];
      ASSERT_EQ(out[i], static_cast<double>(dy) * dy + static_cast<double>(dx) * dx) << count << " " << i;
    }
  }
}

}  // namespace
}  // namespace delvaris
