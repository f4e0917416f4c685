/*
 * Lays out printed pages for maps: either one plot per page or overview pages with several small
 * plots. Both kinds start with beginPage, which moves to a new page if needed and draws the
 * header, footer, remarks, size and statistics; the plots then go into the space left. Positions
 * are offsets within a fixed area that PrintAreaOrigin centres on the page, converted by X and Y.
 * The counting functions follow the same skipping and copy rules as the print loops, so the two
 * must change together.
 */
#include "print/print_job.h"

#include <algorithm>

#include "model/decimal_text.h"
#include "model/rounding.h"
#include "model/text_encoding.h"
#include "print/print_wafer.h"

namespace delvaris {

// A placeholder counts only when it is the whole cell; inside other text it is printed as it
// stands. The result ends in a blank in each case, so an empty cell gives " ".
std::string ExpandCell(const std::string& cell, const std::string& filename, int page, const DateTimeTexts& now) {
  if (cell == kFileNamePlaceholder) return "File: " + TextToUtf8(filename) + " ";
  if (cell == kDateTimePlaceholder) return now.longDate + "  Time: " + now.shortTime + " ";
  if (cell == kDatePlaceholder) return now.longDate + " ";
  if (cell == kPagePlaceholder) return "Page: - " + StrText(static_cast<float>(page)) + " - ";
  return TextToUtf8(cell) + " ";
}

AreaOrigin PrintAreaOrigin(float pageWidth, float pageHeight) {
  AreaOrigin o;
  o.top = roundToInt16((pageHeight - kAreaHeight) / 2.0);
  o.left = roundToInt16((pageWidth - kAreaWidth) / 2.0);
  // A page smaller than the area would give a negative margin; the area then starts at the edge
  // and runs over the far side.
  if (o.top < 0) o.top = 0;
  if (o.left < 0) o.left = 0;
  return o;
}

PrintJob::PrintJob(PrintTarget& target, const PrintSettings& settings, Prompter& prompter, int pagesBefore)
    : target_(target),
      settings_(settings),
      prompter_(prompter),
      origin_(PrintAreaOrigin(target.pageWidth(), target.pageHeight())),
      pagesBefore_(pagesBefore) {}

int16_t PrintJob::X(int x) const { return roundToInt16(static_cast<double>(origin_.left) + x); }
int16_t PrintJob::Y(int y) const { return roundToInt16(static_cast<double>(origin_.top) + y); }

// The progress callback is optional.
void PrintJob::report(const std::string& label) {
  if (settings_.progress) settings_.progress(label);
}

void PrintJob::beginPage(const wafer& w) {
  // The target's first page is taken to be open already, so a new one is asked for only from the
  // second page on.
  if (page_ > 0) target_.NewPage();
  ++page_;
  PrintWafer pw(target_.surface(), settings_.locale, prompter_);
  // The clock is read once per page, so the page's cells agree on the time. Without a clock they
  // get default texts.
  const DateTimeTexts now = settings_.clock ? settings_.clock() : DateTimeTexts{};
  const HeaderFooter& hf = settings_.headerFooter;
  // Numbering goes on from earlier pages: with pagesBefore_ 4, the job's page 1 is numbered 5.
  auto expand = [&](const std::string& cell) { return ExpandCell(cell, w.filename, pagesBefore_ + page_, now); };
  pw.Print_Header(X(0), Y(0), kAreaWidth, expand(hf.header[0]), expand(hf.header[1]), expand(hf.header[2]),
                  hf.headerLine);
  pw.Print_Footer(X(0), Y(10560), kAreaWidth, expand(hf.footer[0]), expand(hf.footer[1]), expand(hf.footer[2]),
                  hf.footerLine);
  pw.DrawWaferRemarks(w, X(240), Y(720));
  pw.DrawWaferSize(w, X(240), Y(3000));
  pw.DrawWaferStatistics(w, X(240), Y(4560));
}

void PrintJob::plotPage(const PlotPageEntry& entry) {
  wafer& w = *entry.map;
  const PrintPlotOptions& o = entry.options;
  beginPage(w);
  // surface() is asked for after beginPage, which may have moved the target to another page.
  PrintWafer pw(target_.surface(), settings_.locale, prompter_);
  pw.ScreenTwipsPerPixel = settings_.screenTwipsPerPixel;
  const int16_t lx = X(240), ly = Y(7140), px = X(3480), py = Y(720);
  // Types 1 to 4 get a legend below the statistics, at the left; 5 to 7 have none. An unknown type
  // leaves a page with its header, footer and map data only.
  switch (entry.plotType) {
    case 1:
      pw.DrawColoredLegend(w, lx, ly);
      pw.Print_2DPlot(w, px, py, o.resx);
      break;
    case 2:
      pw.DrawColoredLegend(w, lx, ly);
      pw.Print_3DPlot(w, px, py, o.plotopt, o.resx, o.resy, o.D3Scale, o.alp, o.phi, o.thet);
      break;
    case 3:
      pw.DrawSigmaLegend(lx, ly, o.sigrange);
      pw.Print_2DSigmaPlot(w, px, py, o.resx, o.sigrange);
      break;
    case 4:
      pw.DrawSigmaLegend(lx, ly, o.sigrange);
      pw.Print_3DSigmaPlot(w, px, py, o.resx, o.resy, o.D3Scale, o.alp, o.phi, o.thet, o.sigrange);
      break;
    case 5: pw.Print_Contour(w, px, py, o.Dist, o.ExCon, o.reso, o.colored); break;
    case 6: pw.Print_1DPlot(w, px, py, o.angle); break;
    case 7: pw.Print_Histo(w, px, py, o.stat_resol); break;
    default: break;
  }
}

void PrintJob::firstOverview(const MapPagesEntry& entry) {
  wafer& w = *entry.map;
  beginPage(w);
  PrintWafer pw(target_.surface(), settings_.locale, prompter_);
  pw.DrawColoredLegend(w, X(240), Y(7140));
  // options is indexed by plotType - 1 as in plotPage: 0 is the 2D plot, 4 the contour and 5 the
  // 1D plot. secondOverview takes 2, 3 and 6, so the order must not change.
  const PrintPlotOptions& o2 = entry.options[0];
  report("Printing 2D Plot ...");
  pw.Print_Small_2DPlot(w, X(3600), Y(1200), o2.resx);
  const PrintPlotOptions& o3 = entry.options[1];
  report("Printing 3D Plot ...");
  pw.Print_Small_3DPlot(w, X(9000), Y(1200), o3.plotopt, o3.resx, o3.resy, o3.D3Scale, o3.alp, o3.phi, o3.thet);
  report("Printing 1D Plot ...");
  pw.Print_Small_1DPlot(w, X(3600), Y(5760), entry.options[5].angle);
  const PrintPlotOptions& oc = entry.options[4];
  report("Printing 2D Contour Plot ...");
  pw.Print_Small_Contour(w, X(9000), Y(5760), oc.Dist, oc.ExCon, oc.reso, oc.colored);
}

void PrintJob::secondOverview(const MapPagesEntry& entry) {
  wafer& w = *entry.map;
  beginPage(w);
  PrintWafer pw(target_.surface(), settings_.locale, prompter_);
  pw.ScreenTwipsPerPixel = settings_.screenTwipsPerPixel;
  const PrintPlotOptions& s2 = entry.options[2];
  report("Printing 2D Sigma Range Plot ...");
  pw.Print_Small_2DSigmaPlot(w, X(3600), Y(1200), s2.resx, s2.sigrange);
  const PrintPlotOptions& s3 = entry.options[3];
  report("Printing 3D Sigma Range Plot ...");
  pw.Print_Small_3DSigmaPlot(w, X(9000), Y(1200), s3.resx, s3.resy, s3.D3Scale, s3.alp, s3.phi, s3.thet,
                             s3.sigrange);
  report("Printing Histogram ...");
  pw.Print_Small_Histo(w, X(5040), Y(5500), entry.options[6].stat_resol);
}

// Follows printPlotPages: entries without a map are skipped, and negative copies count as none.
// Three entries, one without a map, at 2 copies make 4 pages.
int PlotPageCount(const std::vector<PlotPageEntry>& entries, int copies) {
  const auto printed = std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.map != nullptr; });
  return static_cast<int>(printed) * std::max(copies, 0);
}

int OverviewPageCount(const std::vector<MapPagesEntry>& entries, bool first, bool second, int copies) {
  const auto printed = std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.map != nullptr; });
  // The two flags add up to 0, 1 or 2 pages per map and copy: 2 maps with both overviews at 3
  // copies make 12.
  return static_cast<int>(printed) * (int{first} + int{second}) * std::max(copies, 0);
}

void PrintJob::printPlotPages(const std::vector<PlotPageEntry>& entries) {
  for (const PlotPageEntry& entry : entries) {
    if (entry.map == nullptr) continue;
    // Copies of an entry follow one another, so two entries at 2 copies come out as A, A, B, B.
    for (int copy = 1; copy <= settings_.copies; ++copy) {
      report("Printing " + entry.caption);
      plotPage(entry);
    }
  }
}

void PrintJob::printOverviewPages(const std::vector<MapPagesEntry>& entries, bool first, bool second) {
  for (const MapPagesEntry& entry : entries) {
    if (entry.map == nullptr) continue;
    // All copies of a map's first overview come before those of its second, so 2 copies give
    // first, first, second, second and not two sorted sets.
    if (first)
      for (int copy = 1; copy <= settings_.copies; ++copy) firstOverview(entry);
    if (second)
      for (int copy = 1; copy <= settings_.copies; ++copy) secondOverview(entry);
  }
}

}  // namespace delvaris
