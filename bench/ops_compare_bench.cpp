// Operations and comparison on the largest maps (32 767 sites). A compare on different
// grids (one map carried onto the other's grid through the site index) should cost at
// most ten times the same compare on equal grids.
#include <benchmark/benchmark.h>

#include "bench_maps.h"
#include "edit/map_compare.h"
#include "model/prompter.h"

namespace {

using namespace delvaris;

constexpr int kLargest = wafer::kMaxSites;

// Answers the grid question with Yes.
class YesPrompter final : public Prompter {
 public:
  MessageAnswer message(const MessageRequest& r) override {
    return r.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
  }
  std::optional<std::string> openFileName(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
};

// The bench map with other values on the same grid.
wafer sameGrid() {
  wafer w = bench::benchMap(kLargest);
  for (int i = 1; i <= w.siteCount(); ++i)
    w.OverwriteGridValue(static_cast<int16_t>(i), w.siteX(i), w.siteY(i), w.siteValue(i) * 0.5f + 3.0f);
  w.MaxMin();
  return w;
}

// The same number of sites, turned by 1 degree: every coordinate differs.
wafer otherGrid() {
  wafer w = sameGrid();
  w.rotate(1);
  return w;
}

void compare(benchmark::State& state, const wafer& Y) {
  const wafer& X = bench::benchMap(kLargest);
  YesPrompter prompter;
  for (auto _ : state) {
    auto result = CompareMaps(X, Y, CompareOperation::Subtract, "x", "y", prompter);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * kLargest);
}

void BM_CompareSubtractEqualGrids(benchmark::State& state) {
  static const wafer Y = sameGrid();
  compare(state, Y);
}
BENCHMARK(BM_CompareSubtractEqualGrids)->Unit(benchmark::kMillisecond);

void BM_CompareSubtractDifferentGrids(benchmark::State& state) {
  static const wafer Y = otherGrid();
  compare(state, Y);
}
BENCHMARK(BM_CompareSubtractDifferentGrids)->Unit(benchmark::kMillisecond);

void BM_Rotate(benchmark::State& state) {
  wafer w = bench::benchMap(kLargest);
  for (auto _ : state) {
    w.rotate(90);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kLargest);
}
BENCHMARK(BM_Rotate)->Unit(benchmark::kMillisecond);

void BM_RadialZoneAverage(benchmark::State& state) {
  wafer w = bench::benchMap(kLargest);
  for (auto _ : state) {
    w.radial_zone_average();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kLargest);
}
BENCHMARK(BM_RadialZoneAverage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
