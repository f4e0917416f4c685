// Reading and writing the largest map file, beside a bare line loop over the same file:
// the reader should cost at most four times the bare loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/map_file.h"

namespace {

using namespace delvaris;

// The file is written on the first call and its path kept in a static, so the benchmarks below
// share one file and repeated runs don't write it again.
const std::string& largestMapPath() {
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "delvaris-bench-32767.map").string();
    wafer w;
    w.WafDiam = 300;
    w.test_diam = 294;
    w.flat_ratio = 1;
    w.Meas_unit = "Angstrom";
    w.SetNop(wafer::kMaxSites);
    uint32_t state = 1;
    for (int i = 0; i < wafer::kMaxSites; ++i) {
      // The fixed start value gives the same sites on every run, with unsigned arithmetic wrapping
      // at 32 bits. The first state is 1015568748, its remainder by 290000 is 278748, so the first
      // x is 278.748 - 145 = 133.748.
      state = state * 1664525u + 1013904223u;
      const float x = static_cast<float>(state % 290000) / 1000.0f - 145.0f;
      state = state * 1664525u + 1013904223u;
      const float y = static_cast<float>(state % 290000) / 1000.0f - 145.0f;
      // The value reuses the state that gave y, so it takes no further step; it runs from 1000 to
      // just under 1100.
      w.SetGridValue(x, y, 1000.0f + static_cast<float>(state % 100000) / 1000.0f);
    }
    SilentPrompter quiet;
    SaveMapFile(w, p, quiet);
    return p;
  }();
  return path;
}

void BM_BareGetlineLoop(benchmark::State& state) {
  const std::string& path = largestMapPath();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::size_t lines = 0;
    while (std::getline(in, line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_BareGetlineLoop)->Unit(benchmark::kMillisecond);

void BM_ReadMapFile(benchmark::State& state) {
  const std::string& path = largestMapPath();
  SilentPrompter quiet;
  for (auto _ : state) {
    wafer w;
    if (!ReadMapFile(w, path, quiet)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(w.mean);
  }
}
BENCHMARK(BM_ReadMapFile)->Unit(benchmark::kMillisecond);

void BM_SaveMapFile(benchmark::State& state) {
  SilentPrompter quiet;
  wafer w;
  // The map is read before the loop, so only the writing is timed. Each pass writes to the same
  // path, and the file is removed after the last one.
  ReadMapFile(w, largestMapPath(), quiet);
  const std::string out = (std::filesystem::temp_directory_path() / "delvaris-bench-save.map").string();
  for (auto _ : state) {
    if (!SaveMapFile(w, out, quiet)) state.SkipWithError("save failed");
  }
  std::remove(out.c_str());
}
BENCHMARK(BM_SaveMapFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
