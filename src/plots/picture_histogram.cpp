// The histogram window: the bars' picture inside the axis picture, with the count and
// value labels and the sigma labels under the markers.
#include "plots/histogram.h"
#include "plots/picture_parts.h"
#include "plots/sub_surface.h"

namespace delvaris::picture {

namespace {

constexpr int kX0 = 24;  // the plot picture inside the axis picture
constexpr int kY0 = 10;
constexpr int kWidth = 440;
constexpr int kHeight = 250;
constexpr int kTick = 4;
constexpr int kMargin = 40;  // room for the count labels left of the axis picture

constexpr const char* kSigmaLabels[7] = {"-3\xCF\x83", "-2\xCF\x83", "-1\xCF\x83", "Mean",
                                         "+1\xCF\x83", "+2\xCF\x83", "+3\xCF\x83"};

void drawLabels(PlotSurface& page, const HistogramLabels& labels) {
  const float left = kMargin + kX0;
  const float lineHeight = page.TextHeight("0");
  page.ForeColor = PaletteColour(kBlack);
  printRightAligned(page, left - kTick - 3, kY0 + kHeight - lineHeight / 2, labels.lblXY[0]);
  printRightAligned(page, left - kTick - 3, 0, labels.lblXY[1]);
  printAt(page, left, kY0 + kHeight + 10, labels.lblXY[2]);
  printRightAligned(page, left + kWidth, kY0 + kHeight + 10, labels.lblXY[3]);
  for (int k = 0; k < 7; ++k)
    if (labels.sigmaLeft[k]) printAt(page, left + *labels.sigmaLeft[k], kY0 + kHeight + 10 + lineHeight, kSigmaLabels[k]);
}

}  // namespace

PictureSize histogramSize(const PlotPictureOptions& o) {
  if (o.plotOnly) return {kX0 + kWidth + 8, kY0 + kHeight + 10};
  return {kMargin + kX0 + kWidth + 24, kY0 + kHeight + 50};
}

void drawHistogram(wafer& w, PlotSurface& page, const PlotPictureOptions& o) {
  const PictureSize size = histogramSize(o);
  const int offset = o.plotOnly ? 0 : kMargin;
  page.Cls();
  SubSurface histPic(page, offset, 0, size.width - offset, size.height);
  SubSurface plot(page, offset + kX0, kY0, kWidth, kHeight);
  plot.Cls();
  HistogramLabels labels;
  Statistic(w, plot, histPic, o.plotOnly ? nullptr : &labels, kX0, kY0, kWidth, kHeight, o.statResol, kTick, 0, 0,
            o.locale);
  if (!o.plotOnly) drawLabels(page, labels);
}

}  // namespace delvaris::picture
