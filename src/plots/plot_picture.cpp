/*
 * Chooses the layout for a plot kind and holds the text helpers the layouts share. Both switches
 * send the same kinds to the same layout, so a page made with PlotPictureSize fits what
 * DrawPlotPicture puts on it.
 */
#include "plots/plot_picture.h"

#include "plots/picture_parts.h"

namespace delvaris {

namespace picture {

void printAt(PlotSurface& page, float x, float y, const std::string& text) {
  page.CurrentX = x;
  page.CurrentY = y;
  page.Print(text);
}

// With right = 100 and a text 30 wide, printing starts at 70.
void printRightAligned(PlotSurface& page, float right, float y, const std::string& text) {
  printAt(page, right - page.TextWidth(text), y, text);
}

void printCentred(PlotSurface& page, float centre, float y, const std::string& text) {
  printAt(page, centre - page.TextWidth(text) / 2, y, text);
}

}  // namespace picture

PictureSize PlotPictureSize(const PlotPictureOptions& o) {
  switch (o.kind) {
    case PlotKind::D1: return picture::profileSize(o);
    case PlotKind::Histogram: return picture::histogramSize(o);
    default: return picture::squareSize(o);
  }
}

void DrawPlotPicture(wafer& w, PlotSurface& page, const PlotPictureOptions& o, Prompter& prompter) {
  // Set before any layout runs, since Cls clears to BackColor.
  page.BackColor = PaletteColour(kWhite);
  page.ForeColor = PaletteColour(kBlack);
  page.ScaleLeft = page.ScaleTop = 0;
  switch (o.kind) {
    case PlotKind::D1: picture::drawProfile(w, page, o); break;
    case PlotKind::Histogram: picture::drawHistogram(w, page, o); break;
    default: picture::drawSquare(w, page, o, prompter); break;
  }
}

}  // namespace delvaris
