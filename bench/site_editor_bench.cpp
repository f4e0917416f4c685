#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <benchmark/benchmark.h>

#include "bench_maps.h"
#include "edit/site_editor.h"
#include "edit/ui/frm_edit.h"
#include "model/prompter.h"

namespace delvaris {
namespace {

// The site editor opened on a map and applied back: the dialog built, the model over the
// rows filled, the table shown on the "Values, Sites" tab, markers decided, then OK
// writing the map into a copy. 121 sites against the largest map the model allows.
void BM_EditorOpenAndApply(benchmark::State& state) {
  const wafer& map = bench::benchMap(static_cast<int>(state.range(0)));
  SilentPrompter prompter;
  wafer target;
  for (auto _ : state) {
    frmEdit dialog(prompter, NumberLocale::point(), WaferDefaults{}, [&](SiteEditor& editor) {
      editor.writeTo(target);
      return true;
    });
    dialog.SetActWaferInfo(map);
    dialog.show();
    dialog.findChild<QTabWidget*>("tbsOptions")->setCurrentIndex(kTabSites);
    QApplication::processEvents();  // the table and picture painted
    dialog.findChild<QPushButton*>("cmdOK")->click();
    if (!dialog.written()) state.SkipWithError("OK wrote nothing");
    benchmark::DoNotOptimize(target.siteCount());
  }
}
BENCHMARK(BM_EditorOpenAndApply)->Arg(121)->Arg(32767)->Unit(benchmark::kMillisecond);

// The editor's state alone: loading the map and writing it back.
void BM_EditorCoreLoadAndWrite(benchmark::State& state) {
  const wafer& map = bench::benchMap(static_cast<int>(state.range(0)));
  SilentPrompter prompter;
  wafer target;
  for (auto _ : state) {
    SiteEditor editor(prompter, NumberLocale::point(), WaferDefaults{});
    editor.SetActWaferInfo(map);
    editor.writeTo(target);
    benchmark::DoNotOptimize(target.siteCount());
  }
}
BENCHMARK(BM_EditorCoreLoadAndWrite)->Arg(121)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace delvaris
