// The readers on the largest map the model holds: an ASCII table and a mapper file of
// 32 767 sites each, read from memory, and the error listing of such a file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_maps.h"
#include "import/ascii_reader.h"
#include "import/error_listing.h"
#include "import/import_ui.h"
#include "import/rs100_reader.h"

namespace delvaris {
namespace {

constexpr int kSites = wafer::kMaxSites;

// The sites of the bench map, one line each: ASCII "x;y;value", or the mapper's record
// with both value columns.
std::string siteLines(bool mapper) {
  const wafer& w = bench::benchMap(kSites);
  std::string text;
  char line[160];
  for (int k = 1; k <= kSites; ++k) {
    const auto x = static_cast<double>(w.siteX(k)), y = static_cast<double>(w.siteY(k));
    const auto v = static_cast<double>(w.siteValue(k));
    if (mapper)
      std::snprintf(line, sizeof line, "Site %d:,%.3f,%.3f,%.4f,%.4f,Valid Measurement\r\n", k, x, y, v, v + 1);
    else
      std::snprintf(line, sizeof line, "%.3f;%.3f;%.4f\r\n", x, y, v);
    text += line;
  }
  return text;
}

const std::string& asciiTable() {
  static const std::string text = siteLines(false);
  return text;
}

const std::string& mapperFile() {
  static const std::string text = "Operator:,A\r\nGood Data Points:," + std::to_string(kSites) +
                                  "\r\nSite,X,Y,Processed,Raw Rs,Status\r\n" + siteLines(true);
  return text;
}

// Confirms the options and picks the first column.
class BenchImportUi final : public ImportUi {
 public:
  Prompter& prompter() override { return quiet_; }
  NumberLocale numberLocale() const override { return NumberLocale::point(); }
  ImportState& state() override { return state_; }
  bool askImportOptions(const ImportOptionsRequest&) override {
    state_.StoreImportOptions(294, 300, "1", 1, "");
    return true;
  }
  bool pick(const PickerTiles& tiles) override {
    state_.StoreSelection(1, tiles.tiles().front().caption);
    return true;
  }
  void showErrorListing(const ErrorListingRequest&) override {}

 private:
  SilentPrompter quiet_;
  ImportState state_;
};

void BM_ReadAscii(benchmark::State& state) {
  const std::string& text = asciiTable();
  SilentPrompter quiet;
  for (auto _ : state) {
    wafer w;
    if (!ReadAsciiText(text, "bench.txt", w, ";", 294, 300, quiet, NumberLocale::point()))
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(w.mean);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadAscii)->Unit(benchmark::kMillisecond);

void BM_ReadKla(benchmark::State& state) {
  const std::string& text = mapperFile();
  BenchImportUi ui;
  for (auto _ : state) {
    wafer w;
    if (!ReadKlaText(text, "bench.csv", w, ui)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(w.mean);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadKla)->Unit(benchmark::kMillisecond);

void BM_ErrorListingNearTheEnd(benchmark::State& state) {
  const std::string& text = mapperFile();
  for (auto _ : state) benchmark::DoNotOptimize(BuildErrorListing(text, 190000).errorLine);
}
BENCHMARK(BM_ErrorListingNearTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace delvaris

BENCHMARK_MAIN();
