// Whole delvaris-cli processes as a user runs them: a 2D render of the 121-site demo map
// (600 px, plot only, 1 mm raster) against the program's start-up, `info` on the same
// map. The two run in turn, so both see the machine alike; the counters are the medians
// (ms) and their ratio. Once to a new file each time, once over the file of the run before.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

double runMs(const std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  int status = -1;
  if (posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) == 0) waitpid(child, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&quiet);
  return status == 0 ? std::chrono::duration<double, std::milli>(end - start).count() : -1;
}

double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void renderAgainstInfo(benchmark::State& state, bool newFile) {
  const std::string map = std::string(DEMO_DIR) + "/demo_flat121.map";
  const std::string out = "/tmp/delvaris-cli-start-bench.png";
  const std::vector<std::string> info = {CLI_PATH, "info", map};
  const std::vector<std::string> render = {CLI_PATH, "render", "2d",     map, "-o", out, "--size",
                                           "600",    "--plot-only", "--res", "1"};
  std::vector<double> infoMs, renderMs;
  for (auto _ : state) {
    infoMs.push_back(runMs(info));
    if (newFile) std::remove(out.c_str());
    renderMs.push_back(runMs(render));
    if (infoMs.back() < 0 || renderMs.back() < 0) {
      state.SkipWithError("delvaris-cli failed");
      break;
    }
    state.SetIterationTime(renderMs.back() / 1000);
  }
  std::remove(out.c_str());
  if (infoMs.empty()) return;
  state.counters["info_ms"] = median(infoMs);
  state.counters["render_ms"] = median(renderMs);
  state.counters["ratio"] = median(renderMs) / median(infoMs);
}

void BM_Render2DNewFileAgainstInfo(benchmark::State& state) { renderAgainstInfo(state, true); }
void BM_Render2DOverOldFileAgainstInfo(benchmark::State& state) { renderAgainstInfo(state, false); }
BENCHMARK(BM_Render2DNewFileAgainstInfo)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render2DOverOldFileAgainstInfo)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
