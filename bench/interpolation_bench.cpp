// Nearest-site lookups at every point of the finest 2D raster (201 × 201), with the
// spatial index and with the plain scan, on small to largest maps. The index should beat
// the scan a hundredfold on the largest map and cost there at most about three times what
// it costs on the smallest.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "bench_maps.h"
#include "plots/interpolation.h"
#include "plots/site_index.h"

namespace {

using namespace delvaris;

const wafer& mapOf(int sites) { return bench::benchMap(sites); }

const RasterSetup kRaster = SetUpRaster(294, 0.1f, 294);

float rasterCoordinate(int i) { return kRaster.step * static_cast<float>(kRaster.n - i); }

// Every raster point, inside the test circle or not.
void lookups(benchmark::State& state, Interpolator::Search search) {
  const wafer& w = mapOf(static_cast<int>(state.range(0)));
  const Interpolator interpolate(w, search);
  const int points = 2 * kRaster.n + 1;
  for (auto _ : state) {
    for (int j = 0; j < points; ++j) {
      for (int i = 0; i < points; ++i) {
        benchmark::DoNotOptimize(interpolate.nearest(rasterCoordinate(i), rasterCoordinate(j)));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * points * points);
}

// What the 2D plot samples: the value inside the measured area, the floor outside.
void samples(benchmark::State& state, Interpolator::Search search) {
  const wafer& w = mapOf(static_cast<int>(state.range(0)));
  const Interpolator interpolate(w, search);
  const int points = 2 * kRaster.n + 1;
  for (auto _ : state) {
    float sum = 0;
    for (int j = 0; j < points; ++j) {
      for (int i = 0; i < points; ++i) {
        const float x = rasterCoordinate(i), y = rasterCoordinate(j);
        sum += InsideMeasuredArea(w, x, y) ? interpolate(x, y) : w.low;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * points * points);
}

void BM_RasterLookupsIndex(benchmark::State& state) { lookups(state, Interpolator::Search::Index); }
void BM_RasterLookupsScan(benchmark::State& state) { lookups(state, Interpolator::Search::Scan); }
void BM_RasterSamplesIndex(benchmark::State& state) { samples(state, Interpolator::Search::Index); }
void BM_RasterSamplesScan(benchmark::State& state) { samples(state, Interpolator::Search::Scan); }

// 360 points on a circle around the largest map, its radius in percent of the wafer's:
// near the wafer, within the start distance (three radii) and beyond it.
void outside(benchmark::State& state, Interpolator::Search search) {
  const wafer& w = mapOf(wafer::kMaxSites);
  const Interpolator interpolate(w, search);
  const double r = w.WaferOrigRad * static_cast<double>(state.range(0)) / 100;
  for (auto _ : state) {
    for (int a = 0; a < 360; ++a) {
      const double angle = a * w.pi() / 180;
      benchmark::DoNotOptimize(
          interpolate.nearest(static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle))));
    }
  }
  state.SetItemsProcessed(state.iterations() * 360);
}

void BM_OutsideLookupsIndex(benchmark::State& state) { outside(state, Interpolator::Search::Index); }
void BM_OutsideLookupsScan(benchmark::State& state) { outside(state, Interpolator::Search::Scan); }

void BM_BuildIndex(benchmark::State& state) {
  const wafer& w = mapOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(SiteIndex::build(w));
}

BENCHMARK(BM_RasterLookupsIndex)->Arg(121)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasterLookupsScan)->Arg(121)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasterLookupsScan)->Arg(32767)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasterSamplesIndex)->Arg(121)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasterSamplesScan)->Arg(121)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasterSamplesScan)->Arg(32767)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutsideLookupsIndex)->Arg(120)->Arg(200)->Arg(290)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OutsideLookupsScan)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildIndex)->Arg(121)->Arg(4096)->Arg(32767)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
