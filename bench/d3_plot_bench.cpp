// The coloured 3D surface at its finest grid (n = m = 100 on the 294 mm test circle:
// 200 × 200 cells) onto a surface that records nothing, for a small and the largest map.
#include <benchmark/benchmark.h>

#include "bench_maps.h"
#include "plots/d3_plot.h"
#include "plots/recording_surface.h"

namespace {

using namespace delvaris;

void BM_D3Plot(benchmark::State& state) {
  wafer w = bench::benchMap(static_cast<int>(state.range(0)));
  NullSurface surface(600, 600);
  for (auto _ : state) {
    D3Plot(w, surface, 1.5f, 1.5f, 40, 40, 40, 35, k3DPolygons, 0, 0);
    benchmark::DoNotOptimize(surface.polygons);
  }
}

BENCHMARK(BM_D3Plot)->Arg(121)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
