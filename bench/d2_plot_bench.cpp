// The 2D map at its finest raster (201 × 201 points) onto a surface that records
// nothing, for small to largest maps, with the spatial index and with the plain scan.
#include <benchmark/benchmark.h>


#include "bench_maps.h"
#include "plots/d2_plot.h"
#include "plots/recording_surface.h"

namespace {

using namespace delvaris;

void BM_D2Plot(benchmark::State& state, Interpolator::Search search) {
  wafer w = bench::benchMap(static_cast<int>(state.range(0)));
  NullSurface surface(600, 600);
  for (auto _ : state) {
    D2Plot(w, surface, 0.1f, kColouredStyle, 0, false, 0, 0, 0, 0, search);
    benchmark::DoNotOptimize(surface.polygons);
  }
}

void BM_D2PlotIndex(benchmark::State& state) { BM_D2Plot(state, Interpolator::Search::Index); }
void BM_D2PlotScan(benchmark::State& state) { BM_D2Plot(state, Interpolator::Search::Scan); }

BENCHMARK(BM_D2PlotIndex)->Arg(121)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_D2PlotScan)->Arg(121)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_D2PlotScan)->Arg(32767)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
