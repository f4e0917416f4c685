// The fixed costs of a small picture: the 2D raster cells (121 sites, 600 px, 1 mm
// raster) through the general polygon converter and through the rectangle road, the
// whole picture drawn and written as PNG, SVG and PDF, and the program's PNG writer
// against Qt's with the bytes each writes. Offscreen.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QSize>
#include <QString>
#include <vector>

#include "bench_maps.h"
#include "plots/d2_plot.h"
#include "plots/plot_picture.h"
#include "plots/recording_surface.h"
#include "plots/ui/image_png.h"
#include "plots/ui/painter_surface.h"
#include "plots/ui/polygon_pixels.h"
#include "plots/ui/screen_picture.h"

namespace {

using namespace delvaris;

// Both the file renders and the PNG writer comparison take their options from here, so they work
// on the same kind of picture.
PlotPictureOptions smallPlot() {
  PlotPictureOptions o;
  o.kind = PlotKind::D2;
  o.size = 600;
  o.plotOnly = true;
  o.resX = 1;
  return o;
}

// Draws the map once onto a recording surface and keeps only the points of its polygon calls, in
// drawing order. Both converters therefore get exactly the cells a real 2D plot produces.
const std::vector<std::vector<PlotPoint>>& cells() {
  static const auto recorded = [] {
    wafer w = bench::benchMap(121);
    RecordingSurface surface(SurfaceKind::Screen, 600, 600);
    D2Plot(w, surface, 1, kColouredStyle, 0, false);
    std::vector<std::vector<PlotPoint>> out;
    for (const SurfaceCall& c : surface.callsOf(SurfaceOp::Polygon)) out.push_back(c.points);
    return out;
  }();
  return recorded;
}

// Runs any converter callable as convert(points, clip, out) over the same cells, so the two
// benchmarks differ only in the function passed in. The item count is passes times cells, which
// makes the reported rate cells per second.
template <typename Convert>
void convertCells(benchmark::State& state, Convert convert) {
  // The bounds match the 600 by 600 recording surface, whose pixels are numbered 0 to 599.
  const PixelRect clip{0, 0, 599, 599};
  // Declared outside the loops so that its memory can be reused from cell to cell instead of being
  // allocated for each one.
  std::vector<PixelRect> out;
  for (auto _ : state) {
    for (const auto& cell : cells()) {
      convert(cell, clip, out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells().size()));
}

void BM_CellsGeneralConverter(benchmark::State& state) { convertCells(state, ClosedPolygonPixels); }
void BM_CellsRectangleRoad(benchmark::State& state) { convertCells(state, PolygonPixels); }
BENCHMARK(BM_CellsGeneralConverter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CellsRectangleRoad)->Unit(benchmark::kMicrosecond);

// The three callers differ only in the file name, so its ending is what selects PNG, SVG or PDF.
// Map, options and page size are prepared before the loop; each timed pass draws the whole plot
// and writes it to the same path.
void renderSmall(benchmark::State& state, const char* name) {
  wafer w = bench::benchMap(121);
  const PlotPictureOptions o = smallPlot();
  const PictureSize size = PlotPictureSize(o);
  const QString path = QDir::temp().filePath(QString::fromLatin1(name));
  SilentPrompter quiet;
  for (auto _ : state) {
    QString error;
    const bool ok = RenderToFile(path, QSize(size.width, size.height),
                                 [&](PlotSurface& page) { DrawPlotPicture(w, page, o, quiet); }, &error);
    if (!ok) state.SkipWithError(error.toStdString().c_str());
  }
  QDir::temp().remove(path);
}

void BM_RenderSmall2DPng(benchmark::State& state) { renderSmall(state, "delvaris-render-bench.png"); }
void BM_RenderSmall2DSvg(benchmark::State& state) { renderSmall(state, "delvaris-render-bench.svg"); }
void BM_RenderSmall2DPdf(benchmark::State& state) { renderSmall(state, "delvaris-render-bench.pdf"); }
BENCHMARK(BM_RenderSmall2DPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderSmall2DSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderSmall2DPdf)->Unit(benchmark::kMillisecond);

// The picture's PNG: the program's own writer (palette where the colours fit) against
// Qt's writer at its default level, with the bytes each writes.
const QImage& smallPicture() {
  // The picture is drawn once and kept as a QImage of its own, so both writers encode the same
  // pixels and drawing is not repeated with each pass.
  static const QImage image = [] {
    wafer w = bench::benchMap(121);
    const PlotPictureOptions o = smallPlot();
    const PictureSize size = PlotPictureSize(o);
    ScreenPicture picture(QSize(size.width, size.height));
    SilentPrompter quiet;
    DrawPlotPicture(w, picture, o, quiet);
    picture.finish();
    return picture.image();
  }();
  return image;
}

void BM_PngOwnWriter(benchmark::State& state) {
  std::string bytes;
  for (auto _ : state) bytes = PngOf(smallPicture());
  // Each pass encodes the same image, so the size left by the last pass stands for all of them.
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PngOwnWriter)->Unit(benchmark::kMillisecond);

void BM_PngQtWriter(benchmark::State& state) {
  QByteArray bytes;
  for (auto _ : state) {
    // QBuffer writes straight into this array from its start and WriteOnly alone does not empty
    // it, so without the clear a later pass would overwrite old bytes in place instead of growing
    // a new array.
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(smallPicture())) state.SkipWithError("not written");
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PngQtWriter)->Unit(benchmark::kMillisecond);

}  // namespace
