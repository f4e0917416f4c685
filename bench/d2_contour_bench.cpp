// The contour plot at its finest mesh (High, 441 vertices) onto a surface that records
// nothing, for a small and the largest map.
#include <benchmark/benchmark.h>

#include "bench_maps.h"
#include "plots/d2_contour.h"
#include "plots/recording_surface.h"

namespace {

using namespace delvaris;

void BM_D2ContourHigh(benchmark::State& state) {
  wafer w = bench::benchMap(static_cast<int>(state.range(0)));
  NullSurface surface(600, 600);
  SilentPrompter quiet;
  for (auto _ : state) D2Contour(w, surface, 295, 0.2f, 0, 1, 1, 0, quiet);
}
BENCHMARK(BM_D2ContourHigh)->Arg(121)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
