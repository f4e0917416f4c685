// SPC loading of 1 000 maps of 121 sites (statistics and list, no tiles) beside reading
// the same files alone: the load should cost at most 1.5 times the reading. Building the
// browser's tiles offscreen, per tile. 10 000 maps: the memory the load keeps beside the
// maps' own size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/map_file.h"
#include "spc/spc_session.h"
#include "spc/ui/frm_browser.h"
#include "tile/vistile.h"

namespace {

using namespace delvaris;

// n map files of 121 sites in a folder of their own, written once.
const std::vector<std::string>& mapFiles(int n) {
  static std::map<int, std::vector<std::string>> sets;
  auto& paths = sets[n];
  if (!paths.empty()) return paths;
  const auto dir = std::filesystem::temp_directory_path() / ("delvaris-bench-spc-" + std::to_string(n));
  std::filesystem::create_directories(dir);
  uint32_t state = 3;
  SilentPrompter quiet;
  for (int f = 0; f < n; ++f) {
    wafer w;
    w.WafDiam = 200;
    w.test_diam = 190;
    w.flat_ratio = 1;
    w.SetNop(121);
    for (int i = 0; i < 121; ++i) {
      state = state * 1664525u + 1013904223u;
      w.SetGridValue(static_cast<float>(i % 11) * 17 - 85, static_cast<float>(i / 11) * 17 - 85,
                     1000.0f + static_cast<float>(state % 10000) / 100.0f);
    }
    const std::string path = (dir / ("w" + std::to_string(f) + ".map")).string();
    if (!std::filesystem::exists(path)) SaveMapFile(w, path, quiet);
    paths.push_back(path);
  }
  return paths;
}

FileTimeSource fixedTimes() {
  return {[](const std::string&) { return std::optional<FileStamp>(FileStamp{2026, 3, 4, 10, 30}); },
          [](const FileStamp&) { return std::string("04-Mar-26 10:30"); }};
}

// Loads a set as the window does, without a progress display.
void loadSet(SpcSession& session, const std::vector<std::string>& paths) {
  SilentPrompter quiet;
  NoProgress progress;
  session.load(paths, quiet, progress, fixedTimes(), SpcSettings{135, 125, 1, 80, 120});
}

void BM_ReadFilesAlone(benchmark::State& state) {
  const auto& paths = mapFiles(static_cast<int>(state.range(0)));
  SilentPrompter quiet;
  for (auto _ : state) {
    std::vector<std::unique_ptr<wafer>> maps;
    maps.reserve(paths.size());
    for (const auto& p : paths) {
      auto w = std::make_unique<wafer>();
      ReadMapFile(*w, p, quiet);
      maps.push_back(std::move(w));
    }
    benchmark::DoNotOptimize(maps.data());
  }
}
BENCHMARK(BM_ReadFilesAlone)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SpcLoad(benchmark::State& state) {
  const auto& paths = mapFiles(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SpcSession session(NumberLocale::point());
    loadSet(session, paths);
    benchmark::DoNotOptimize(session.global().mean);
  }
}
BENCHMARK(BM_SpcLoad)->Arg(1000)->Unit(benchmark::kMillisecond);

long residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What the maps themselves hold: the object, the three site tables and the texts.
double mapBytes(const SpcSession& s) {
  double bytes = 0;
  for (const auto& m : s.files().maps())
    bytes += sizeof(wafer) + 3.0 * sizeof(float) * (m->siteCount() + 1) + m->filename.capacity() +
             m->DirFileName.capacity() + m->FileDT.capacity();
  return bytes;
}

void BM_SpcLoadMemory(benchmark::State& state) {
  const auto& paths = mapFiles(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const long before = residentKiB();
    SpcSession session(NumberLocale::point());
    loadSet(session, paths);
    const long after = residentKiB();
    state.counters["rss_growth_MiB"] = (after - before) / 1024.0;
    state.counters["maps_MiB"] = mapBytes(session) / (1024.0 * 1024.0);
  }
}
BENCHMARK(BM_SpcLoadMemory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BuildTiles(benchmark::State& state) {
  SpcSession session(NumberLocale::point());
  loadSet(session, mapFiles(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    QWidget board;
    for (auto& m : session.files().maps()) benchmark::DoNotOptimize(MakeBrowserTile(&board, *m));
  }
  state.counters["per_tile"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * session.files().count(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildTiles)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
