/*
 * Prints maps on recording surfaces and checks the recorded calls: page order and numbering, block
 * positions, captions, cut texts and axis labels. RecordingTarget splits one long record into
 * pages for the PrintJob tests, while the PrintWafer tests draw single blocks straight on a
 * surface. Where real text widths matter, ArialPage takes the place of the plain recording
 * surface, whose characters are all 6 twips wide at the usual font. Expected positions are written
 * as sums of the area's origin, the block's corner and the offset within the block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plots/palette.h"
#include "plots/plot_fixtures.h"
#include "plots/recording_surface.h"
#include "plots/value_scale.h"
#include "print/print_job.h"
#include "print/print_wafer.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

using test::polarMap;
using test::ScriptedPrompter;

// A landscape letter page in twips; the area sits at (832, 120) on it.
constexpr float kPageW = 15840, kPageH = 12240;

// A printer whose pages are recorded one after another.
class RecordingTarget : public PrintTarget {
 public:
  RecordingTarget() : surface_(SurfaceKind::Printer, kPageW, kPageH) {}
  PlotSurface& surface() override { return surface_; }
  // Notes the index of the next call, which is where the new page begins in the shared record.
  void NewPage() override { starts.push_back(surface_.calls.size()); }
  float pageWidth() const override { return kPageW; }
  float pageHeight() const override { return kPageH; }

  // The texts printed on page i (from 0).
  std::vector<std::string> textsOf(std::size_t i) const {
    // A page runs to the start of the next one, and the last page to the end of the record. The
    // index i must be below pages().
    const std::size_t from = starts[i], to = i + 1 < starts.size() ? starts[i + 1] : surface_.calls.size();
    std::vector<std::string> out;
    for (std::size_t k = from; k < to; ++k)
      if (surface_.calls[k].op == SurfaceOp::Print) out.push_back(surface_.calls[k].text);
    return out;
  }
  // Compares whole texts, so the space that ends a header cell or a block title belongs in the
  // expected text.
  bool pageHas(std::size_t i, const std::string& text) const {
    const auto t = textsOf(i);
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  std::size_t pages() const { return starts.size(); }

  RecordingSurface surface_;
  // Starts with 0 because the first page is there without a NewPage. pages() is thus 1 even when
  // nothing was printed, and a test for no output has to look at the calls.
  std::vector<std::size_t> starts{0};
};

// A printer page that measures text as the layout's face does: the advance widths of
// Arial (per 1000 em) for printable ASCII, 600 for anything else, at 600 dpi.
class ArialPage : public RecordingSurface {
 public:
  ArialPage() : RecordingSurface(SurfaceKind::Printer, kPageW, kPageH) {
    // 1440 twips to the inch over 600 dots gives 2.4 twips a pixel.
    TwipsPerPixelX = TwipsPerPixelY = 2.4f;
    ScaleMode = 1;
  }
  float TextWidth(std::string_view text) const override {
    static constexpr int kWidths[95] = {
        278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556, 556,
        556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667, 611, 778,
        722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278,
        278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
        556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
    double em = 0;
    for (unsigned char c : text) {
      if ((c & 0xC0) == 0x80) continue;  // the rest of a UTF-8 character
      // The table covers codes 32 to 126, hence the offset of 32. The lead byte of a longer UTF-8
      // character falls outside and counts 600 for the whole character.
      em += c >= 32 && c < 127 ? kWidths[c - 32] : 600;
    }
    // A point is 20 twips. At size 8 a digit is 0.556 * 8 * 20 = 88.96 twips wide, or about 37
    // when the surface measures in pixels.
    return static_cast<float>(em / 1000 * Font.size * 20 / twipsPerUnit());
  }
  float TextHeight(std::string_view) const override {
    return static_cast<float>(Font.size * 20 * 1.15 / twipsPerUnit());
  }
  // Where a text printed in twips ends.
  static float rightOf(const SurfaceCall& c) {
    // A fresh page measures in twips, so this holds for calls whose currentX was recorded in twips
    // as well.
    ArialPage measure;
    measure.Font = c.state.Font;
    return c.currentX + measure.TextWidth(c.text);
  }

 private:
  double twipsPerUnit() const { return ScaleMode == 3 ? double{TwipsPerPixelX} : 1.0; }
};

// Four rings give 1 + 8 * (1 + 2 + 3 + 4) = 81 sites. The values form a tilted plane from about 90
// to 110, so the statistics and all plots have a real spread to show.
wafer sampleMap(const std::string& name) {
  wafer w = polarMap(4, 200, 190, 1, [](float x, float y) { return 100 + x * 0.1f + y * 0.05f; });
  w.filename = name;
  w.operator_ = "Anna";
  w.fab = "Fab 7";
  w.Meas_unit = "Ohm/sq";
  return w;
}

PrintSettings settingsFor(int copies) {
  PrintSettings s;
  s.headerFooter.header = {"Left head", "", "Date: <MM/DD/YY> Time: <hh:mm>"};
  s.headerFooter.footer = {"Maker", "File: <File-Name>", "Page - <#> -"};
  s.copies = copies;
  // A fixed clock and number locale keep the expected texts the same on any day and machine.
  s.clock = [] { return DateTimeTexts{"Tuesday, 15 December 2026", "10:20"}; };
  s.locale = NumberLocale::point();
  return s;
}

// The recorded text call with exactly this text, or null.
const SurfaceCall* findText(const RecordingSurface& s, const std::string& text) {
  // The first match wins, and the pointer is good only while no further call is recorded.
  for (const SurfaceCall& c : s.calls)
    if (c.op == SurfaceOp::Print && c.text == text) return &c;
  return nullptr;
}

TEST(ExpandCell, PlaceholdersAndPlainTexts) {
  const DateTimeTexts now{"Tuesday, 15 December 2026", "10:20"};
  // The expected texts all end in one added space, so an empty cell becomes a single space. The
  // second case already ends in a space: it no longer equals the known cell text, stays as typed
  // and gains another.
  struct Case {
    std::string cell, expected;
  } cases[] = {
      {"Page - <#> -", "Page: -  12 - "},
      {"Date: <MM/DD/YY> ", "Date: <MM/DD/YY>  "},  // not the whole text of a placeholder
      {"Date: <MM/DD/YY>", "Tuesday, 15 December 2026 "},
      {"Date: <MM/DD/YY> Time: <hh:mm>", "Tuesday, 15 December 2026  Time: 10:20 "},
      {"File: <File-Name>", "File: lot4.map "},
      {"", " "},
      {"Quality Lab", "Quality Lab "},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandCell(c.cell, "lot4.map", 12, now), c.expected) << c.cell;
}

TEST(PrintAreaOrigin, CentresTheAreaAndNeverGoesNegative) {
  // The area is 14175 twips wide, so (15840 - 14175) / 2 = 832.5 on either side.
  EXPECT_EQ(PrintAreaOrigin(15840, 12240).left, 832);  // 832.5, halves to even
  EXPECT_EQ(PrintAreaOrigin(15840, 12240).top, 120);
  // Here half the rest is 1331.5, and the even neighbour is the upper one. Together with 832
  // above, this rules out both cutting off and rounding halves up.
  EXPECT_EQ(PrintAreaOrigin(16838, 11906).left, 1332);  // A4: shorter than the area
  // 11906 is 94 less than the area's height, which would put the top at -47; it is held at 0.
  EXPECT_EQ(PrintAreaOrigin(16838, 11906).top, 0);
}

TEST(PrintJob, CopiesOfPlotWindowsCountPagesAcrossTheJob) {
  wafer a = sampleMap("a.map"), b = sampleMap("b.map");
  RecordingTarget target;
  ScriptedPrompter prompter;
  std::vector<std::string> labels;
  PrintSettings withProgress = settingsFor(2);
  withProgress.progress = [&](const std::string& l) { labels.push_back(l); };
  PrintJob reporting(target, withProgress, prompter);
  // The third field picks the plot: 1 is the 2D plot, 7 the histogram and, in a later test, 6 the
  // 1D plot.
  reporting.printPlotPages({{"2D Plot  a.map", &a, 1, {}}, {"Histogram  b.map", &b, 7, {}}});

  // Two windows of two copies. The copies of one window follow each other, and the page number
  // runs on through all four and does not start again for a copy.
  ASSERT_EQ(target.pages(), 4u);
  EXPECT_EQ(reporting.pages(), 4);
  const char* files[] = {"File: a.map ", "File: a.map ", "File: b.map ", "File: b.map "};
  for (std::size_t p = 0; p < 4; ++p) {
    EXPECT_TRUE(target.pageHas(p, "Page: -  " + std::to_string(p + 1) + " - ")) << p;
    EXPECT_TRUE(target.pageHas(p, files[p])) << p;
    EXPECT_TRUE(target.pageHas(p, "Tuesday, 15 December 2026  Time: 10:20 ")) << p;
    EXPECT_TRUE(target.pageHas(p, "Wafer Remarks ")) << p;
  }
  EXPECT_TRUE(target.pageHas(0, "2D Plot"));
  EXPECT_TRUE(target.pageHas(1, "Legend "));
  EXPECT_TRUE(target.pageHas(2, "Histogram "));
  // The legend goes with the 2D plot; the histogram page has none.
  EXPECT_FALSE(target.pageHas(2, "Legend "));
  EXPECT_EQ(labels, (std::vector<std::string>{"Printing 2D Plot  a.map", "Printing 2D Plot  a.map",
                                              "Printing Histogram  b.map", "Printing Histogram  b.map"}));
}

TEST(PrintJob, OverviewCopiesPrintFirstPagesThenSecondPages) {
  wafer a = sampleMap("a.map");
  RecordingTarget target;
  ScriptedPrompter prompter;
  PrintSettings settings = settingsFor(2);
  std::vector<std::string> labels;
  settings.progress = [&](const std::string& l) { labels.push_back(l); };
  PrintJob job(target, settings, prompter);
  // Both copies of the first page come before both copies of the second, so pages 0 and 1 show one
  // set of plots and pages 2 and 3 the other.
  job.printOverviewPages({{&a, {}}}, true, true);

  ASSERT_EQ(target.pages(), 4u);
  for (std::size_t p = 0; p < 4; ++p) {
    const bool first = p < 2;
    EXPECT_EQ(target.pageHas(p, "2D Plot"), first) << p;
    EXPECT_EQ(target.pageHas(p, "1D Plot"), first) << p;
    EXPECT_EQ(target.pageHas(p, "2D Contour Plot"), first) << p;
    EXPECT_EQ(target.pageHas(p, "2D Sigma Range Plot"), !first) << p;
    EXPECT_EQ(target.pageHas(p, "3D Sigma Range Plot"), !first) << p;
    EXPECT_EQ(target.pageHas(p, "Histogram "), !first) << p;
    EXPECT_TRUE(target.pageHas(p, "Page: -  " + std::to_string(p + 1) + " - ")) << p;
  }
  const std::vector<std::string> firstLabels = {"Printing 2D Plot ...", "Printing 3D Plot ...", "Printing 1D Plot ...",
                                                "Printing 2D Contour Plot ..."};
  // A first page reports four plots and a second page three, so two copies make 2 * 4 + 2 * 3 =
  // 14. The second pages begin at index 8.
  ASSERT_EQ(labels.size(), 14u);
  EXPECT_TRUE(std::equal(firstLabels.begin(), firstLabels.end(), labels.begin()));
  EXPECT_EQ(labels[8], "Printing 2D Sigma Range Plot ...");
  EXPECT_EQ(labels[13], "Printing Histogram ...");
}

TEST(PrintJob, OnlyTheTickedOverviewPageAndNothingForNoEntries) {
  wafer a = sampleMap("a.map");
  RecordingTarget target;
  ScriptedPrompter prompter;
  const PrintSettings settings = settingsFor(1);
  PrintJob job(target, settings, prompter);
  // With no entries the job must not touch the surface at all; target.pages() would say 1 in any
  // case, so the calls are checked.
  job.printOverviewPages({}, true, true);
  EXPECT_EQ(job.pages(), 0);
  EXPECT_TRUE(target.surface_.calls.empty());
  job.printOverviewPages({{&a, {}}}, false, true);
  // Still one page: the empty request before used up nothing, and the first real page needs no
  // NewPage.
  ASSERT_EQ(target.pages(), 1u);
  EXPECT_TRUE(target.pageHas(0, "Histogram "));
  EXPECT_FALSE(target.pageHas(0, "2D Plot"));
}

// A part of a job printed on a target of its own: its pages are numbered on from the
// pages before it, and its first page needs no new page. The counts say how many pages
// the parts before print, copies and null entries included.
TEST(PrintJob, APartNumbersItsPagesOnFromThePagesBeforeIt) {
  wafer a = sampleMap("a.map"), b = sampleMap("b.map");
  const PrintSettings settings = settingsFor(2);
  const std::vector<MapPagesEntry> overview = {{&a, {}}, {nullptr, {}}, {&b, {}}};
  // Two of the three entries have a map: 2 maps * 2 pages * 2 copies = 8. With one page ticked and
  // three copies it is 2 * 1 * 3 = 6.
  EXPECT_EQ(OverviewPageCount(overview, true, true, 2), 8);
  EXPECT_EQ(OverviewPageCount(overview, false, true, 3), 6);
  EXPECT_EQ(OverviewPageCount({}, true, true, 2), 0);
  const std::vector<PlotPageEntry> plots = {{"2D Plot  a.map", &a, 1, {}}, {"x", nullptr, 1, {}}, {"1D", &b, 6, {}}};
  EXPECT_EQ(PlotPageCount(plots, 2), 4);

  RecordingTarget target;
  ScriptedPrompter prompter;
  // The part before is one map with one page in two copies, so 2 pages are already numbered and
  // this part begins with page 3.
  PrintJob part(target, settings, prompter, OverviewPageCount({overview[0]}, true, false, 2));
  part.printOverviewPages({{&b, {}}}, true, false);
  ASSERT_EQ(target.pages(), 2u);
  for (std::size_t p = 0; p < 2; ++p) {
    EXPECT_TRUE(target.pageHas(p, "Page: -  " + std::to_string(p + 3) + " - ")) << p;
    EXPECT_TRUE(target.pageHas(p, "File: b.map ")) << p;
  }
  // The job counts the pages it printed itself, without those it numbers on from.
  EXPECT_EQ(part.pages(), 2);
}

// Block corners on the page: the area origin (832, 120) plus the layout's offsets.
TEST(PrintJob, BlocksStandAtTheirPlacesInTheArea) {
  wafer a = sampleMap("a.map");
  RecordingTarget target;
  ScriptedPrompter prompter;
  const PrintSettings settings = settingsFor(1);
  PrintJob job(target, settings, prompter);
  job.printPlotPages({{"1D Plot  a.map", &a, 6, {}}});
  const RecordingSurface& s = target.surface_;
  // A title starts half a text height below the block's corner, and the frame's upper line lies a
  // full height below it, so the line meets the title at mid height.
  const float th = 12;  // the recording surface's text height of Arial 8
  // Rows in a block start 360 below its corner and are 240 apart: "Style:" is the fourth, at 360 +
  // 3 * 240 = 1080, and "Unit:" the eighth, at 360 + 7 * 240 = 2040. Captions stand 120 from the
  // block's left edge and values 1080.
  struct Case {
    std::string text;
    float x, y;
  } cases[] = {
      {"Left head ", 832 + 360, 120 + 120},
      {"Maker ", 832 + 360, 120 + 10560 + 200},
      {"Wafer Remarks ", 832 + 240 + 150, 120 + 720 + th / 2},
      {"Operator ID:", 832 + 240 + 120, 120 + 720 + 360},
      {"Anna", 832 + 240 + 1080, 120 + 720 + 360},
      {"Fab 7", 832 + 240 + 1080, 120 + 720 + 600},
      {"Wafer Size ", 832 + 240 + 150, 120 + 3000 + th / 2},
      {"Wafer Diam:", 832 + 240 + 120, 120 + 3000 + 360},
      {"200.00 mm", 832 + 240 + 1080, 120 + 3000 + 360},
      {"Style:", 832 + 240 + 120, 120 + 3000 + 1080},
      {"Notch", 832 + 240 + 1080, 120 + 3000 + 1080},
      {"Wafer Statistics ", 832 + 240 + 150, 120 + 4560 + th / 2},
      {"Unit:", 832 + 240 + 120, 120 + 4560 + 2040},
      {"Ohm/sq", 832 + 240 + 1080, 120 + 4560 + 2040},
      {"1D Plot ", 832 + 3480 + 150, 120 + 720 + th / 2},
      {"Angle:  0 °", 832 + 3480 + 9360, 120 + 720 + 3960},
  };
  for (const Case& c : cases) {
    const SurfaceCall* call = findText(s, c.text);
    ASSERT_NE(call, nullptr) << c.text;
    EXPECT_FLOAT_EQ(call->currentX, c.x) << c.text;
    EXPECT_FLOAT_EQ(call->currentY, c.y) << c.text;
  }
  // The header line at y + 500 and the footer line at the footer's top, both the full width.
  auto lineAt = [&](float y) {
    // The coordinates are whole numbers that a float holds exactly, so they can be compared with
    // ==. The width 4 tells these lines from block frames, which are drawn at 3.
    for (const SurfaceCall& c : s.calls)
      if (c.op == SurfaceOp::Line && c.y1 == y && c.y2 == y && c.x1 == 832 && c.x2 == 832 + 14175 &&
          c.state.DrawWidth == 4)
        return true;
    return false;
  };
  EXPECT_TRUE(lineAt(120 + 500));
  EXPECT_TRUE(lineAt(120 + 10560));
}

TEST(PrintWafer, TitledFrameLeavesAGapForItsTitle) {
  RecordingSurface s(SurfaceKind::Printer, kPageW, kPageH);
  ScriptedPrompter prompter;
  PrintWafer pw(s, NumberLocale::point(), prompter);
  wafer w = sampleMap("a.map");
  pw.DrawWaferSize(w, 1000, 2000);
  const auto lines = s.callsOf(SurfaceOp::Line);
  ASSERT_GE(lines.size(), 5u);
  const float th = 12, tw = 11 * 6;  // "Wafer Size " at 6 per character
  // The frame is drawn as one path: left from the title's gap, down, right, up and back to the
  // gap. The title starts at 1150 and is 66 wide, so the gap from 1100 to 1266 leaves 50 free on
  // both sides of it.
  const float expected[5][4] = {{1100, 2000 + th, 1000, 2000 + th},
                                {1000, 2000 + th, 1000, 2000 + th + 1155},
                                {1000, 2000 + th + 1155, 1000 + 2775, 2000 + th + 1155},
                                {1000 + 2775, 2000 + th + 1155, 1000 + 2775, 2000 + th},
                                {1000 + 2775, 2000 + th, 1000 + tw + 200, 2000 + th}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(lines[i].x1, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(lines[i].y1, expected[i][1]) << i;
    EXPECT_FLOAT_EQ(lines[i].x2, expected[i][2]) << i;
    EXPECT_FLOAT_EQ(lines[i].y2, expected[i][3]) << i;
    EXPECT_EQ(lines[i].colour, rgb(64, 64, 64));
    EXPECT_EQ(lines[i].state.DrawWidth, 3);
  }
  // The printer state is back to its rest after the block.
  EXPECT_EQ(s.ScaleMode, 1);
  EXPECT_EQ(s.DrawWidth, 1);
  EXPECT_EQ(s.Font.name, "Arial");
}

TEST(PrintWafer, StatisticsRowsFollowTheMap) {
  // The high/low variation is half the span over the middle: (60 - 40) / (60 + 40) = 20 %. For -5
  // and 5 the divisor is 0 and the row shows 0.00 %. For -4 and -2 the quotient is negative and
  // appears without its sign. The row for the relative deviation is printed for a mean above 0 but
  // not for 0 or -3.
  struct Case {
    float mean, mini, maxi;
    std::string unit;
    bool relativeRow;
    std::string hiLo, unitShown;
  } cases[] = {
      {50, 40, 60, "Ohm/sq", true, "20.00 %", "Ohm/sq"},
      {0, -5, 5, "12345678901234567890", false, "0.00 %", "123456789012345"},
      {-3, -4, -2, "nm", false, "33.33 %", "nm"},
  };
  for (const Case& c : cases) {
    RecordingSurface s(SurfaceKind::Printer, kPageW, kPageH);
    ScriptedPrompter prompter;
    PrintWafer pw(s, NumberLocale::point(), prompter);
    wafer w = sampleMap("a.map");
    // Set after the map is built, because these figures need not fit its sites. The deviation of 2
    // over the mean 50 gives the 4.00 % expected below.
    w.mean = c.mean, w.mini = c.mini, w.maxi = c.maxi, w.StdDev = 2, w.Meas_unit = c.unit;
    pw.DrawWaferStatistics(w, 0, 0);
    bool relative = false;
    // 1320 is the fifth row, 360 + 4 * 240. No print call at all may land there when the row is
    // left out.
    for (const SurfaceCall& call : s.callsOf(SurfaceOp::Print))
      if (call.currentY == 1320) relative = true;
    EXPECT_EQ(relative, c.relativeRow) << c.mean;
    const SurfaceCall* hiLo = findText(s, c.hiLo);
    ASSERT_NE(hiLo, nullptr) << c.hiLo;
    EXPECT_FLOAT_EQ(hiLo->currentY, 1800);
    ASSERT_NE(findText(s, c.unitShown), nullptr) << c.unitShown;
    if (c.relativeRow) {
      EXPECT_NE(findText(s, "4.00 %"), nullptr);
    }
  }
}

TEST(PrintWafer, HeaderCellsLoseCharactersAtTheirOuterEnds) {
  RecordingSurface s(SurfaceKind::Printer, kPageW, kPageH);
  ScriptedPrompter prompter;
  PrintWafer pw(s, NumberLocale::point(), prompter);
  // A third of 1800 is 600 twips: 100 characters at 6 each.
  const std::string left = std::string(100, 'a') + "END", right = "START" + std::string(100, 'b');
  // Four characters too many: cutting at the end and the start in turn takes two from either side
  // and leaves the run of c.
  const std::string centre = "<<" + std::string(100, 'c') + ">>";
  pw.Print_Header(0, 0, 1800, left, centre, right);
  const auto texts = s.callsOf(SurfaceOp::Print);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, std::string(100, 'a'));
  EXPECT_EQ(texts[1].text, std::string(100, 'c'));
  EXPECT_EQ(texts[2].text, std::string(100, 'b'));
  EXPECT_FLOAT_EQ(texts[1].currentX, 540 - 300);  // centred on round((1800 − 720)/2)
  // The right cell ends 360 before the right edge, so its start depends on the width of the text
  // after the cut.
  EXPECT_FLOAT_EQ(texts[2].currentX, 1800 - 360 - 600);
}

// The cut as a cell has always made it: one character at a time, measuring after each.
std::string cutOneByOne(const PlotSurface& surface, std::string text, float maxWidth, CellAlign align) {
  auto popFirst = [](std::string& t) {
    // Takes the first byte whatever it is, then the continuation bytes behind it. At least one
    // byte goes each time, so the cutting loop comes to an end even on broken UTF-8.
    std::size_t n = 1;
    while (n < t.size() && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) ++n;
    t.erase(0, n);
  };
  // Continuation bytes go first and then the byte before them. Stray ones are thus dropped along
  // with the ordinary character in front of them.
  auto popLast = [](std::string& t) {
    while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
    if (!t.empty()) t.pop_back();
  };
  // A centred text loses its last character first and then alternates, so after an odd number of
  // cuts the end has lost one more than the start.
  bool fromEnd = true;
  // A text exactly as wide as allowed stays whole, and a negative width empties it.
  while (!text.empty() && surface.TextWidth(text) > maxWidth) {
    if (align == CellAlign::Left || (align == CellAlign::Centre && fromEnd)) popLast(text);
    else popFirst(text);
    fromEnd = !fromEnd;
  }
  return text;
}

// Arial widths, but pairs such as "AV" and "To" set closer and every measure rounded to
// whole pixels, so a text is not the sum of its characters.
class KernedPage : public ArialPage {
 public:
  // Dropping a character can change the width by more or less than that character's own width. A
  // cut that merely adds up single widths would go wrong here.
  float TextWidth(std::string_view text) const override {
    float w = ArialPage::TextWidth(text);
    for (std::size_t i = 1; i < text.size(); ++i)
      if ((text[i - 1] == 'A' && text[i] == 'V') || (text[i - 1] == 'T' && text[i] == 'o')) w -= 12;
    return std::round(w / 2.4f) * 2.4f;
  }
};

// Counts the bytes it is asked to measure.
class CountingPage : public ArialPage {
 public:
  float TextWidth(std::string_view text) const override {
    measured += text.size();
    return ArialPage::TextWidth(text);
  }
  // Mutable, because TextWidth is const and still has to count.
  mutable std::size_t measured = 0;
};

TEST(FitText, CutsAsCharacterByCharacterOnEverySurfaceAndText) {
  const std::vector<std::string> texts = {
      "Lot AV-17 Tool To3 wafer 25",
      "Ωhm/□ σ 3.2 % — Dicke µm",                 // two- and three-byte characters
      "日本語のテキスト and ASCII",                 // three-byte runs
      std::string("bad \x80\x80 utf\xC3 8 \xE6\x97") + " end",  // stray and cut-off bytes
      "W",
  };
  ArialPage arial;
  KernedPage kerned;
  for (const PlotSurface* surface : {static_cast<const PlotSurface*>(&arial), static_cast<const PlotSurface*>(&kerned)})
    for (const std::string& text : texts)
      for (CellAlign align : {CellAlign::Left, CellAlign::Centre, CellAlign::Right}) {
        const float full = surface->TextWidth(text);
        // Starts below zero, where nothing may remain, and ends above the full width, where
        // nothing may be lost.
        for (float maxWidth = -10; maxWidth <= full + 10; maxWidth += 7.3f)
          ASSERT_EQ(FitText(*surface, text, maxWidth, align), cutOneByOne(*surface, text, maxWidth, align))
              << text << " align " << static_cast<int>(align) << " width " << maxWidth;
      }
  EXPECT_EQ(FitText(arial, "", 100, CellAlign::Left), "");
}

TEST(FitText, AHundredThousandCharactersAreCutOnceAndLikeTheirEnds) {
  const std::string unit = "Lot A-17 wafer 3 site 42; ";
  std::string text;
  while (text.size() < 100000) text += unit;
  // The unit has 26 characters, so n is 3847 * 26 = 100022. For the centred case 98022 characters
  // lie outside the slice, 49011 at either end. With equal shares the next cut is again at the
  // end, just as the slice alone would begin.
  const std::size_t n = text.size(), slice = 2000;
  CountingPage page;
  // A third of the header width 14175 used below, so the printed left cell can be compared with a
  // direct FitText call.
  const float maxWidth = 4725;
  // The first steps of a long cut only shorten the text: the kept part of a short piece from
  // the same end (or, centred, from the middle) is what the whole text keeps.
  EXPECT_EQ(FitText(page, text, maxWidth, CellAlign::Left), cutOneByOne(page, text.substr(0, slice), maxWidth, CellAlign::Left));
  EXPECT_EQ(FitText(page, text, maxWidth, CellAlign::Right),
            cutOneByOne(page, text.substr(n - slice), maxWidth, CellAlign::Right));
  EXPECT_EQ(FitText(page, text, maxWidth, CellAlign::Centre),
            cutOneByOne(page, text.substr((n - slice) / 2, slice), maxWidth, CellAlign::Centre));

  // The whole text is measured about once per cell, not once per dropped character.
  page.measured = 0;
  ScriptedPrompter prompter;
  PrintWafer pw(page, NumberLocale::point(), prompter);
  pw.Print_Header(0, 0, 14175, text, text, text);
  // Allows three cells three text lengths each, about 900,000 bytes. Measuring after each dropped
  // character would come to roughly n * n / 2, or 5,000,000,000 bytes, for one cell.
  EXPECT_LT(page.measured, 3 * 3 * n);
  const auto printed = page.callsOf(SurfaceOp::Print);
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_EQ(printed[0].text, FitText(page, text, maxWidth, CellAlign::Left));
}

TEST(PrintWafer, HeaderLineOnlyWhenItsFlagIsSet) {
  for (bool line : {true, false}) {
    RecordingSurface s(SurfaceKind::Printer, kPageW, kPageH);
    ScriptedPrompter prompter;
    PrintWafer pw(s, NumberLocale::point(), prompter);
    pw.Print_Footer(0, 500, 14175, "a", "b", "c", line);
    EXPECT_EQ(s.callsOf(SurfaceOp::Line).size(), line ? 1u : 0u);
  }
}

TEST(PrintWafer, ClippedLegendOpensItsEndRows) {
  RecordingSurface s(SurfaceKind::Printer, kPageW, kPageH);
  ScriptedPrompter prompter;
  PrintWafer pw(s, NumberLocale::point(), prompter);
  wafer w = sampleMap("a.map");
  // Limits inside the data range clip the scale at both ends, so the first and last class have no
  // outer edge to name.
  w.maximal = w.maxi - 1;
  w.minimal = w.mini + 1;
  pw.DrawColoredLegend(w, 0, 0);
  const auto polys = s.callsOf(SurfaceOp::Polygon);
  ASSERT_EQ(polys.size(), 10u);
  std::vector<std::string> labels;
  // The block's title is a print call too and is left out, so that the labels match the ten rows.
  for (const SurfaceCall& c : s.callsOf(SurfaceOp::Print))
    if (c.text != "Legend ") labels.push_back(c.text);
  ASSERT_EQ(labels.size(), 10u);
  EXPECT_EQ(labels.front().substr(labels.front().size() - 3), " > ");
  EXPECT_EQ(labels.back().substr(0, 3), " < ");
  // Rows in printer pixels: origin (210, 500) twips, pitch 16 px, squares 17 px wide.
  EXPECT_EQ(polys[0].points[0], (PlotPoint{14, 33}));
  EXPECT_EQ(polys[1].points[0], (PlotPoint{14, 49}));
  // The lower edge of a square is the upper edge of the next: 33 + 16 = 49, the value polys[1]
  // starts with.
  EXPECT_EQ(polys[0].points[2], (PlotPoint{31, 49}));
  EXPECT_EQ(polys[0].state.FillColor, PaletteColour(ClassColours(1)));
}

TEST(PrintWafer, SigmaLegendHasThreeRowsWithTheirSigma) {
  RecordingSurface s(SurfaceKind::Printer, kPageW, kPageH);
  ScriptedPrompter prompter;
  PrintWafer pw(s, NumberLocale::point(), prompter);
  pw.DrawSigmaLegend(0, 0, 1.5f);
  const auto polys = s.callsOf(SurfaceOp::Polygon);
  ASSERT_EQ(polys.size(), 3u);
  EXPECT_EQ(polys[0].state.FillColor, PaletteColour(kRed));
  EXPECT_EQ(polys[1].state.FillColor, PaletteColour(kGreen));
  EXPECT_EQ(polys[2].state.FillColor, PaletteColour(kBlue));
  ASSERT_NE(findText(s, ">   1.5"), nullptr);
  ASSERT_NE(findText(s, "+-  1.5"), nullptr);
  ASSERT_NE(findText(s, "< - 1.5"), nullptr);
  int sigmas = 0;
  // The sigma sign is a print call of its own in another font, which is why the captions above are
  // found without it.
  for (const SurfaceCall& c : s.callsOf(SurfaceOp::Print))
    if (c.text == "σ") {
      ++sigmas;
      EXPECT_EQ(c.state.Font.name, "Symbol");
    }
  EXPECT_EQ(sigmas, 3);
}

// A 1D plot across the flat: the indicator is cut short on the flat's side, the "+"
// stays on its first end.
TEST(PrintWafer, OneDIndicatorStopsAtTheFlat) {
  RecordingSurface s(SurfaceKind::Printer, kPageW, kPageH);
  ScriptedPrompter prompter;
  PrintWafer pw(s, NumberLocale::point(), prompter);
  wafer w = polarMap(3, 200, 190, 0.8f, [](float x, float) { return 10 + x; });
  pw.Print_Small_1DPlot(w, 0, 0, 0);
  const Rgb green = PaletteColour(kGreen);
  const SurfaceCall* indicator = nullptr;
  // No break, so the last green line drawn is the one kept.
  for (const SurfaceCall& c : s.calls)
    if (c.op == SurfaceOp::Line && c.colour == green) indicator = &c;
  ASSERT_NE(indicator, nullptr);
  // Angle 0 runs down from the centre (4568, 3680) towards the flat: 0.6 of 400 there.
  EXPECT_FLOAT_EQ(indicator->x1, 4568);
  // 0.6 is 2 * 0.8 - 1: cut off at 0.8 of its diameter, a circle ends 0.6 of a radius past its
  // centre. The line thus runs from 3680 + 240 = 3920 up to 3280, its full length on the side
  // without the flat.
  EXPECT_NEAR(indicator->y1, 3680 + 0.6f * 400, 0.01);
  EXPECT_NEAR(indicator->y2, 3680 - 400, 0.01);
}

TEST(PrintWafer, HistogramSigmaLabelsOnlyInsideTheClassArea) {
  RecordingSurface s(SurfaceKind::Printer, kPageW, kPageH);
  ScriptedPrompter prompter;
  PrintWafer pw(s, NumberLocale::point(), prompter);
  wafer w = sampleMap("a.map");
  // A spread so wide that only the mean lies inside the values.
  w.StdDev = (w.maxi - w.mini) * 2;
  pw.Print_Small_Histo(w, 0, 0, 0.1f);
  std::vector<std::string> red;
  for (const SurfaceCall& c : s.callsOf(SurfaceOp::Print))
    if (c.state.ForeColor == PaletteColour(kRed) && c.text != "σ") red.push_back(c.text);
  EXPECT_EQ(red, std::vector<std::string>{"Mean"});
}

// Measured as the layout's face measures, every caption ends before its value and no
// value loses a character: a remark of 13 or 15 characters is wider than the caption
// column, and stays inside its frame.
TEST(PrintWafer, InformationBlocksShowCaptionsApartFromWholeValues) {
  ArialPage s;
  ScriptedPrompter prompter;
  PrintWafer pw(s, NumberLocale::point(), prompter);
  wafer w = sampleMap("a.map");
  w.WafDiam = 150;
  w.test_diam = 145;
  w.operator_ = "me";
  w.equip = "CVD chamber 4";
  w.meq = "Mapper 300";
  // Longer than the 15 characters a remark shows, so "Dense thickness" is the whole of what can be
  // printed; "Angstrom per mm" has exactly 15 and keeps them all.
  w.special = "Dense thickness map";
  w.Meas_unit = "Angstrom per mm";
  pw.DrawWaferRemarks(w, 240, 720);
  pw.DrawWaferSize(w, 240, 3000);
  pw.DrawWaferStatistics(w, 240, 4560);
  const std::pair<std::string, std::string> rows[] = {
      {"Operator ID:", "me"},         {"Equip Info:", "CVD chamber 4"}, {"Meas. Equip:", "Mapper 300"},
      {"Special:", "Dense thickness"}, {"Wafer Diam:", "150.00 mm"},    {"Test Diam:", "145.00 mm"},
      {"Unit:", "Angstrom per mm"}};
  for (const auto& [caption, value] : rows) {
    const SurfaceCall* c = findText(s, caption);
    const SurfaceCall* v = findText(s, value);
    ASSERT_NE(c, nullptr) << caption;
    ASSERT_NE(v, nullptr) << value << " is not printed whole";
    EXPECT_FLOAT_EQ(c->currentY, v->currentY) << caption;
    // Compares the caption's measured end with the value's start, so a value wider than its column
    // may not run back into the caption.
    EXPECT_LT(ArialPage::rightOf(*c), v->currentX) << caption;
    EXPECT_LE(ArialPage::rightOf(*v), 240 + 2775) << value;
  }
}

// n − 1 equal values and one other: one class holds nearly every site.
wafer spikeMap(int n) {
  wafer w;
  w.WafDiam = 200;
  w.WaferOrigRad = 100;
  w.test_diam = 190;
  w.flat_ratio = 1;
  w.SetNop(static_cast<float>(n));
  // A grid 100 sites wide gives every site a point of its own. Site 0 alone has the value 6, which
  // leaves n - 1 sites in one class: 1199 for 1200 sites, 19999 for 20000.
  for (int k = 0; k < n; ++k) w.SetGridValue(static_cast<float>(k % 100), static_cast<float>(k / 100), k == 0 ? 6 : 5);
  w.MaxMin();
  return w;
}

// The largest count of a printed histogram stands whole between the frame and the count
// ticks at either size; one too wide for that room is set smaller rather than cut.
TEST(PrintWafer, HistogramTopCountStandsWholeLeftOfTheTicks) {
  // The room is 420 twips in the small plot and 660 in the full one. At size 8, four digits take 4
  // * 88.96 = 356 and five take 445, so five digits in the small plot are the one case that needs
  // a smaller font.
  struct Case {
    int sites;
    bool small;
    std::size_t digits;
    bool smaller;
  } cases[] = {{1200, true, 4, false}, {1200, false, 4, false}, {20000, true, 5, true}, {20000, false, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sites) + (c.small ? " small" : " full"));
    ArialPage s;
    ScriptedPrompter prompter;
    PrintWafer pw(s, NumberLocale::point(), prompter);
    wafer w = spikeMap(c.sites);
    if (c.small) pw.Print_Small_Histo(w, 1000, 2000, 0.1f);
    else pw.Print_Histo(w, 1000, 2000, 0.1f);
    const std::string top = std::to_string(w.maxHauf);
    ASSERT_EQ(top.size(), c.digits);
    const SurfaceCall* label = findText(s, top);
    ASSERT_NE(label, nullptr) << top << " is not printed whole";
    const SurfaceCall* zero = findText(s, "0");
    ASSERT_NE(zero, nullptr);
    // The count axis stands 480 or 720 from the frame's left, and its ticks reach 60 further left.
    const float ticks = 1000.0f + (c.small ? 480 : 720) - 60;
    for (const SurfaceCall* l : {label, zero}) {
      EXPECT_EQ(l->state.ForeColor, PaletteColour(kBlue));
      EXPECT_GT(l->currentX, 1000);
      EXPECT_LT(ArialPage::rightOf(*l), ticks);
    }
    EXPECT_EQ(label->state.Font.size < 8, c.smaller);
    // The smaller size holds for the label alone; the printer must be back at 8 for what follows.
    EXPECT_EQ(s.Font.size, 8);
  }
}

// The value numbers of a printed 1D plot end left of its box and of the "+" on its
// corner, and they and the position numbers keep every digit.
TEST(PrintWafer, OneDAxisNumbersStandWhole) {
  for (const bool small : {true, false}) {
    SCOPED_TRACE(small ? "small" : "full");
    ArialPage s;
    ScriptedPrompter prompter;
    PrintWafer pw(s, NumberLocale::point(), prompter);
    wafer w = sampleMap("a.map");
    w.maximal = 1032.25f;
    // The minus sign makes this the widest label: 3.947 em at size 8 is about 632 twips. The small
    // plot offers 720 - 45 = 675 between the frame and the "+", so it just fits.
    w.low = -1032.25f;
    w.test_diam = 294;
    if (small) pw.Print_Small_1DPlot(w, 1000, 2000, 0);
    else pw.Print_1DPlot(w, 1000, 2000, 0);
    const float box = 1000.0f + (small ? 720 : 1080);
    for (const std::string text : {"1032.25", "-1032.25"}) {
      const SurfaceCall* label = findText(s, text);
      ASSERT_NE(label, nullptr) << text << " is not printed whole";
      EXPECT_EQ(label->state.Font.size, 8) << text;
      EXPECT_GT(label->currentX, 1000) << text;
      EXPECT_LT(ArialPage::rightOf(*label), box - 45) << text;
    }
    // A diameter of 294 puts the ends at -147 and 147, and -73.50 is halfway from the left end to
    // the centre.
    for (const std::string text : {"-147.00", "-73.50", "147.00"}) EXPECT_NE(findText(s, text), nullptr) << text;
  }
}

}  // namespace
}  // namespace delvaris
