#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/number_locale.h"
#include "model/prompter.h"
#include "model/wafer.h"
#include "plots/plot_surface.h"

namespace delvaris {

// The printed area: 14175 × 12000 twips centred on the landscape page.
inline constexpr int kAreaWidth = 14175;
inline constexpr int kAreaHeight = 12000;

// The placeholders a header or footer cell may hold as its whole text.
inline constexpr const char* kFileNamePlaceholder = "File: <File-Name>";
inline constexpr const char* kDateTimePlaceholder = "Date: <MM/DD/YY> Time: <hh:mm>";
inline constexpr const char* kDatePlaceholder = "Date: <MM/DD/YY>";
inline constexpr const char* kPagePlaceholder = "Page - <#> -";

// The six header/footer cells (left, centre, right) and whether each gets its line.
struct HeaderFooter {
  std::array<std::string, 3> header;
  std::array<std::string, 3> footer;
  bool headerLine = true;
  bool footerLine = true;
};

// The current date and time as the caller's locale writes them ("Long Date", "Short
// Time"); asked afresh for every page.
struct DateTimeTexts {
  std::string longDate;
  std::string shortTime;
};
using PrintClock = std::function<DateTimeTexts()>;

// A cell's printed text for a page: a placeholder is filled in, any other text gets one
// trailing blank.
std::string ExpandCell(const std::string& cell, const std::string& filename, int page, const DateTimeTexts& now);

// The options a printed plot takes: those of the map's open window or the program-wide
// current options of that kind.
struct PrintPlotOptions {
  float resx = 5, resy = 5;
  int16_t plotopt = 2, D3Scale = 40, alp = 40, phi = 40, thet = 35;
  float sigrange = 0.5f;
  float Dist = 1;
  int16_t ExCon = 2, reso = 0, colored = 1;
  int16_t angle = 0;
  float stat_resol = 0.1f;
};

// The plot types (1 2D, 2 3D, 3 2D sigma, 4 3D sigma, 5 contour, 6 1D, 7 histogram).
inline constexpr int kPrintPlotTypes = 7;

// One plot page (wafer-plots mode): a window's map, plot type and options.
struct PlotPageEntry {
  std::string caption;  // the progress label names it
  wafer* map = nullptr;
  int plotType = 1;
  PrintPlotOptions options;
};

// One map of file mode with the options of each plot type (index plotType − 1).
struct MapPagesEntry {
  wafer* map = nullptr;
  std::array<PrintPlotOptions, kPrintPlotTypes> options;
};

// The printer: one page surface in twips, turned to a fresh page on request.
class PrintTarget {
 public:
  virtual ~PrintTarget() = default;
  virtual PlotSurface& surface() = 0;
  virtual void NewPage() = 0;
  // The page size in twips.
  virtual float pageWidth() const = 0;
  virtual float pageHeight() const = 0;
};

// Everything a print job needs besides the pages.
struct PrintSettings {
  HeaderFooter headerFooter;
  int copies = 1;
  PrintClock clock;
  NumberLocale locale;
  // Screen twips per pixel, for the histogram's class density.
  float screenTwipsPerPixel = 15;
  // Shows the progress label before each page and block; may be empty.
  std::function<void(const std::string&)> progress;
};

struct AreaOrigin {
  int16_t left = 0;
  int16_t top = 0;
};
AreaOrigin PrintAreaOrigin(float pageWidth, float pageHeight);

// Prints pages onto the target, counting pages across the whole job (copies included).
class PrintJob {
 public:
  // pagesBefore: the pages of the job printed elsewhere before this part of it (each
  // part of a job printed at once on a target of its own); the pages' numbers go on
  // from there.
  PrintJob(PrintTarget& target, const PrintSettings& settings, Prompter& prompter, int pagesBefore = 0);

  // One page per copy for each window, in order.
  void printPlotPages(const std::vector<PlotPageEntry>& entries);
  // For each map: the first overview page once per copy, then the second once per copy.
  void printOverviewPages(const std::vector<MapPagesEntry>& entries, bool first, bool second);

  // Pages printed so far (by this part).
  int pages() const { return page_; }
  AreaOrigin origin() const { return origin_; }

 private:
  // Starts the next page: a new page except for the job's first, then header, footer
  // and the map's information blocks.
  void beginPage(const wafer& w);
  void plotPage(const PlotPageEntry& entry);
  void firstOverview(const MapPagesEntry& entry);
  void secondOverview(const MapPagesEntry& entry);
  void report(const std::string& label);
  int16_t X(int x) const;
  int16_t Y(int y) const;

  PrintTarget& target_;
  const PrintSettings& settings_;
  Prompter& prompter_;
  AreaOrigin origin_;
  int pagesBefore_ = 0;
  int page_ = 0;
};

// The pages printPlotPages and printOverviewPages print for these entries, copies
// included.
int PlotPageCount(const std::vector<PlotPageEntry>& entries, int copies);
int OverviewPageCount(const std::vector<MapPagesEntry>& entries, bool first, bool second, int copies);

}  // namespace delvaris
