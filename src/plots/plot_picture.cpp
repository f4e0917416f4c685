#include "plots/plot_picture.h"

#include <algorithm>

#include "model/text_encoding.h"
#include "plots/d2_plot.h"
#include "plots/flat_notch.h"
#include "plots/sub_surface.h"
#include "plots/value_scale.h"

namespace delvaris {

namespace {

constexpr int kPanelWidth = 200;
constexpr int kPanelGap = 16;
constexpr int kSketchSize = 68;
constexpr int kRowHeight = 20;
constexpr int kLegendTop = 132;
constexpr int kPanelHeight = kLegendTop + 10 * kRowHeight + 8;

void drawPlot(wafer& w, PlotSurface& plot, const PlotPictureOptions& o) {
  if (o.kind == PlotKind::D2Sigma) {
    D2Plot(w, plot, o.resolution, 1, o.sigmaRange, o.markSites);
  } else {
    D2Plot(w, plot, o.resolution, kColouredStyle, o.fullWafer ? 1.0f : 0.0f, o.markSites);
  }
}

void printAt(PlotSurface& page, float x, float y, const std::string& text) {
  page.CurrentX = x;
  page.CurrentY = y;
  page.Print(text);
}

void drawLegend(const wafer& w, PlotSurface& page, int x0, const PlotPictureOptions& o) {
  const Legend legend =
      o.kind == PlotKind::D2Sigma ? scale_sigma(o.sigmaRange, o.locale) : scale_colored(w, o.locale);
  page.ForeColor = PaletteColour(kBlack);
  page.FontTransparent = true;
  for (int k = 0; k < 10; ++k) {
    const LegendRow& row = legend.rows[k];
    if (!row.visible) continue;
    const float y = static_cast<float>(kLegendTop + k * kRowHeight);
    page.FilledBox(static_cast<float>(x0), y, static_cast<float>(x0 + 24), y + 14, PaletteColour(row.paletteIndex));
    page.Box(static_cast<float>(x0), y, static_cast<float>(x0 + 24), y + 14, PaletteColour(kBlack));
    std::string caption = row.caption;
    if (legend.sigmaMarks) caption += " \xCF\x83";  // σ
    printAt(page, static_cast<float>(x0 + 32), y, caption);
  }
}

}  // namespace

PictureSize PlotPictureSize(const PlotPictureOptions& o) {
  if (o.plotOnly) return {o.size, o.size};
  return {o.size + kPanelGap + kPanelWidth, std::max(o.size, kPanelHeight)};
}

void DrawPlotPicture(wafer& w, PlotSurface& page, const PlotPictureOptions& o) {
  page.BackColor = PaletteColour(kWhite);
  if (o.plotOnly) {
    page.ScaleLeft = page.ScaleTop = 0;
    page.ScaleWidth = page.ScaleHeight = static_cast<float>(o.size);
    drawPlot(w, page, o);
    return;
  }
  page.Cls();
  SubSurface plot(page, 0, 0, o.size, o.size);
  drawPlot(w, plot, o);

  const int x0 = o.size + kPanelGap;
  std::string caption = "Flat";
  SubSurface sketch(page, x0, 28, kSketchSize, kSketchSize);
  FlatNotchShow(w, &caption, sketch, 34, 34, 30, 0, 90);
  page.ForeColor = PaletteColour(kBlack);
  printAt(page, static_cast<float>(x0), 6, caption);
  if (!w.Meas_unit.empty()) printAt(page, static_cast<float>(x0), 104, "[" + Latin1ToUtf8(w.Meas_unit) + "]");
  drawLegend(w, page, x0, o);
}

}  // namespace delvaris
