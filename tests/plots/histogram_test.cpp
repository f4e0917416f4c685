#include "plots/histogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "plot_fixtures.h"
#include "plots/recording_surface.h"

namespace delvaris {
namespace {

// Sites along a line with the given values; only the values matter here.
wafer valuesMap(const std::vector<float>& values) {
  wafer w;
  w.WafDiam = 200;
  w.WaferOrigRad = 100;
  w.test_diam = 190;
  w.flat_ratio = 1;
  w.SetNop(static_cast<float>(values.size()));
  for (std::size_t k = 0; k < values.size(); ++k) w.SetGridValue(static_cast<float>(k) * 0.01f, 0, values[k]);
  w.MaxMin();
  return w;
}

std::vector<float> zerosAndOne(int zeros) {
  std::vector<float> v(static_cast<std::size_t>(zeros), 0.0f);
  v.push_back(1);
  return v;
}

std::vector<SurfaceCall> linesIn(const RecordingSurface& s, Rgb colour) {
  std::vector<SurfaceCall> out;
  for (const SurfaceCall& c : s.callsOf(SurfaceOp::Line))
    if (c.colour == colour) out.push_back(c);
  return out;
}

// The histogram window: PLOT inside histPic at (24, 10).
struct HistogramWindow {
  RecordingSurface histPic{SurfaceKind::Screen, 500, 300};
  RecordingSurface PLOT{SurfaceKind::Screen, 441, 251};
  HistogramLabels labels;

  void draw(wafer& w, int16_t breite, int16_t hoehe, float stat_resol,
            const NumberLocale& locale = NumberLocale::point()) {
    Statistic(w, PLOT, histPic, &labels, 24, 10, breite, hoehe, stat_resol, 4, 0, 0, locale);
  }
  std::vector<SurfaceCall> curve() const {
    std::vector<SurfaceCall> out;
    for (const SurfaceCall& c : linesIn(PLOT, PaletteColour(kRed)))
      if (c.x1 != c.x2) out.push_back(c);
    return out;
  }
  std::vector<SurfaceCall> sigmaMarkers() const {
    std::vector<SurfaceCall> out;
    for (const SurfaceCall& c : linesIn(PLOT, PaletteColour(kRed)))
      if (c.x1 == c.x2) out.push_back(c);
    return out;
  }
};

TEST(HistogramClassCount, RoundsHalfToEvenWithinTheSixteenBitRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float density;
    int breite;
    int classes;
  } cases[] = {
      {0.1f, 440, 45},       // the first drawing: 44.9
      {70, 439, 30661},      // a redraw of the 440-pixel picture at the highest density
      {100, 440, 32767},     // 43 901 would not fit a 16-bit count
      {0.5f, 2, 2},          // 1.5 → 2
      {0.5f, 4, 2},          // 2.5 → 2
      {0, 440, 1},
      {-1, 440, 1},
      {0.1f, 0, 1},
      {nan, 440, 1},
      {inf, 440, 32767},
      {-inf, 440, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HistogramClassCount(c.density, c.breite), c.classes) << c.density << " x " << c.breite;
}

// Values 0 1 1 2 2 2 3 4 in four classes of width 1: class = round(v + 1), and 4, one
// class past the end, joins 3 in the last one.
TEST(Statistic, CountsBarsTicksAndLabelsOnScreen) {
  wafer w = valuesMap({0, 1, 1, 2, 2, 2, 3, 4});
  HistogramWindow win;
  win.draw(w, 40, 90, 3.0f / 39);

  EXPECT_EQ(w.maxHauf, 3);  // the curve's central class (about 2.74) stays below
  EXPECT_NEAR(w.GaussMax, 2.73935f / 0.4f, 1e-3);

  const auto fills = win.PLOT.callsOf(SurfaceOp::FilledBox);
  const auto outlines = win.PLOT.callsOf(SurfaceOp::Box);
  const float counts[] = {1, 2, 3, 2};
  ASSERT_EQ(fills.size(), 4u);
  ASSERT_EQ(outlines.size(), 4u);
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE(b + 1);
    EXPECT_EQ(fills[b].colour, PaletteColour(kGreen));
    EXPECT_EQ(outlines[b].colour, PaletteColour(kBlack));
    EXPECT_FLOAT_EQ(fills[b].x1, 10.0f * b);
    EXPECT_FLOAT_EQ(fills[b].x2, 10.0f * (b + 1));
    EXPECT_FLOAT_EQ(fills[b].y1, 90 - 90 * counts[b] / 3);
    EXPECT_FLOAT_EQ(fills[b].y2, 90);
    EXPECT_FLOAT_EQ(outlines[b].y1, fills[b].y1);
  }

  // Count axis: one tick per count at the left of the plot; then the class edges below
  // the baseline, the right one 2 pixels longer.
  const auto ticks = linesIn(win.histPic, PaletteColour(kBlue));
  ASSERT_EQ(ticks.size(), 3u + 8u);
  for (int l = 1; l <= 3; ++l) {
    EXPECT_FLOAT_EQ(ticks[l - 1].x1, 24);
    EXPECT_FLOAT_EQ(ticks[l - 1].x2, 20);
    EXPECT_FLOAT_EQ(ticks[l - 1].y1, 100 - 30.0f * l);
  }
  EXPECT_FLOAT_EQ(ticks[3].x1, 24);
  EXPECT_FLOAT_EQ(ticks[3].y1, 100);
  EXPECT_FLOAT_EQ(ticks[3].y2, 104);
  EXPECT_FLOAT_EQ(ticks[4].x1, 34);
  EXPECT_FLOAT_EQ(ticks[4].y2, 106);
  EXPECT_FLOAT_EQ(ticks.back().x1, 64);

  EXPECT_EQ(win.labels.lblXY, (std::array<std::string, 4>{"0", "3", "0.0", "4.0"}));
  EXPECT_FALSE(win.histPic.callsOf(SurfaceOp::Refresh).empty());
  EXPECT_EQ(win.PLOT.DrawWidth, 1);
}

// Values 0..20: mean 10, StdDev about 6.2, so only −1σ, the mean and +1σ fall inside.
TEST(Statistic, SigmaMarkersAndAFullCurveOnScreen) {
  std::vector<float> values;
  for (int v = 0; v <= 20; ++v) values.push_back(static_cast<float>(v));
  wafer w = valuesMap(values);
  HistogramWindow win;
  win.draw(w, 200, 100, 9.0f / 199);  // ten classes

  EXPECT_EQ(w.maxHauf, 4);
  const auto markers = win.sigmaMarkers();
  ASSERT_EQ(markers.size(), 3u);
  for (int l = -1; l <= 1; ++l) {
    const SurfaceCall& m = markers[static_cast<std::size_t>(l + 1)];
    const float x = (w.mean + static_cast<float>(l) * w.StdDev) * 200 / 20;
    EXPECT_NEAR(m.x1, x, 1e-3);
    EXPECT_FLOAT_EQ(m.y2, 140);  // 40 below the baseline
    EXPECT_EQ(m.state.DrawWidth, 2);
    ASSERT_TRUE(win.labels.sigmaLeft[static_cast<std::size_t>(l + 3)].has_value());
    EXPECT_NEAR(*win.labels.sigmaLeft[static_cast<std::size_t>(l + 3)], x + 1, 1e-3);
  }
  for (int k : {0, 1, 5, 6}) EXPECT_FALSE(win.labels.sigmaLeft[static_cast<std::size_t>(k)].has_value()) << k;

  // The whole curve fits: one connected segment per pixel, highest at the mean.
  const auto curve = win.curve();
  ASSERT_EQ(curve.size(), 200u);
  const SurfaceCall* peak = &curve.front();
  for (std::size_t p = 0; p < curve.size(); ++p) {
    EXPECT_FLOAT_EQ(curve[p].x1, static_cast<float>(p));
    if (p > 0) {
      EXPECT_FLOAT_EQ(curve[p].y1, curve[p - 1].y2);
    }
    EXPECT_GE(curve[p].y2, 0);
    if (curve[p].y2 < peak->y2) peak = &curve[p];
  }
  EXPECT_FLOAT_EQ(peak->x2, 100);
  EXPECT_NEAR(peak->y2, 100 - 100 * w.GaussMax / 4 * Gauss(w, w.mean), 1e-3);
}

// Nineteen zeros and a one in a single class: the curve's central class (about 21.41)
// is above the count of 20, so the count axis grows to round(21.41) = 21 and the curve's
// top, 1.7 % above it, is cut.
TEST(Statistic, CurveRaisesTheTopCountAndSkipsWhileAboveTheTop) {
  wafer w = valuesMap(zerosAndOne(19));
  HistogramWindow win;
  win.draw(w, 400, 100, 0);

  EXPECT_EQ(w.maxHauf, 21);
  EXPECT_NEAR(w.GaussMax, 21.41144f / 0.4f, 1e-3);
  EXPECT_EQ(win.labels.lblXY[1], "21");
  ASSERT_EQ(win.PLOT.callsOf(SurfaceOp::FilledBox).size(), 1u);
  EXPECT_NEAR(win.PLOT.callsOf(SurfaceOp::FilledBox)[0].y1, 100 - 100.0 * 20 / 21, 1e-4);

  // Pixels 4..36 are above the top: after pixel 3 the curve resumes at pixel 37 from the
  // height it was last drawn at.
  const auto curve = win.curve();
  ASSERT_EQ(curve.size(), 3u + 364u);
  EXPECT_FLOAT_EQ(curve[2].x2, 3);
  EXPECT_FLOAT_EQ(curve[3].x1, 36);
  EXPECT_FLOAT_EQ(curve[3].x2, 37);
  EXPECT_FLOAT_EQ(curve[3].y1, curve[2].y2);
  for (const SurfaceCall& c : curve) EXPECT_GE(c.y2, 0);
}

// All values equal: lo lies just below them, every site falls into the top class, and
// with no spread there is neither curve nor sigma marker.
TEST(Statistic, EqualValuesFillTheTopClassWithoutCurve) {
  wafer w = valuesMap({5, 5, 5, 5, 5, 5});
  HistogramWindow win;
  win.draw(w, 440, 250, 0.1f, NumberLocale::comma());

  EXPECT_EQ(w.maxHauf, 6);
  EXPECT_FLOAT_EQ(w.GaussMax, 1);
  const auto bars = win.PLOT.callsOf(SurfaceOp::FilledBox);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_FLOAT_EQ(bars[0].x1, 44.0f * 440 / 45);
  EXPECT_FLOAT_EQ(bars[0].x2, 440);
  EXPECT_FLOAT_EQ(bars[0].y1, 0);
  EXPECT_EQ(linesIn(win.histPic, PaletteColour(kBlue)).size(), 6u + 2u * 45u);
  EXPECT_TRUE(linesIn(win.PLOT, PaletteColour(kRed)).empty());
  for (const auto& left : win.labels.sigmaLeft) EXPECT_FALSE(left.has_value());
  EXPECT_EQ(win.labels.lblXY, (std::array<std::string, 4>{"0", "6", "4,5", "5,0"}));  // lo = 4.499
}

TEST(Statistic, DenseClassesOfARedrawStayBounded) {
  wafer w = test::polarMap(6, 200, 190, 1, [](float x, float y) { return 100 + 0.2f * x + 0.1f * y; });
  HistogramWindow win;
  win.draw(w, 439, 249, 70);

  // The count ticks (horizontal) stand at least 20 pixels apart; the class ticks stay.
  std::vector<float> countTicks;
  std::size_t classTicks = 0;
  for (const SurfaceCall& l : linesIn(win.histPic, PaletteColour(kBlue))) {
    if (l.y1 == l.y2) countTicks.push_back(l.y1);
    else ++classTicks;
  }
  EXPECT_EQ(classTicks, 2u * 30661u);
  ASSERT_FALSE(countTicks.empty());
  for (std::size_t k = 1; k < countTicks.size(); ++k) EXPECT_GE(countTicks[k - 1] - countTicks[k], 20.0f) << k;
  const auto bars = win.PLOT.callsOf(SurfaceOp::FilledBox);
  ASSERT_FALSE(bars.empty());
  EXPECT_LE(bars.size(), static_cast<std::size_t>(w.siteCount()));
  for (const SurfaceCall& b : bars) {
    EXPECT_GE(b.x1, 0);
    EXPECT_LE(b.x2, 439);
  }
}

// A huge curve scale (9999 zeros and a one in one class: about 39 894) is kept to the
// 16-bit top count. Its axis of 250 pixels gets a tick every 5000 counts: 2000 would
// leave them closer than 20 pixels.
TEST(Statistic, TopCountIsClampedToSixteenBitsAndItsTicksThinned) {
  wafer w = valuesMap(zerosAndOne(9999));
  HistogramWindow win;
  win.draw(w, 440, 250, 0);
  EXPECT_EQ(w.maxHauf, 32767);
  EXPECT_EQ(win.labels.lblXY[1], "32767");
  const auto blue = linesIn(win.histPic, PaletteColour(kBlue));
  ASSERT_EQ(blue.size(), 6u + 2u);
  EXPECT_NEAR(blue[0].y1, 260 - 250.0 * 5000 / 32767, 1e-3);
  EXPECT_NEAR(blue[5].y1, 260 - 250.0 * 30000 / 32767, 1e-3);
}

TEST(CountTickStep, SmallestRoundStepThatKeepsTheGap) {
  struct Case {
    int maxCount;
    double axis, gap;
    int step;
  } cases[] = {
      {3, 90, 20, 1},         // 30 pixels a count
      {20, 250, 20, 2},       // 1.6 counts needed
      {400, 250, 20, 50},     // 32
      {1000, 250, 20, 100},   // 80
      {1132, 250, 20, 100},   // 90.6
      {1132, 3765 / 2.4, 300 / 2.4, 100},  // the small printed histogram at 600 dpi
      {32767, 250, 20, 5000}, // 2621.4
      {7, 10, 20, 7},         // no round step fits below the top: one tick at the top
      {1, 250, 20, 1},
      {0, 250, 20, 1},
      {50, 0, 20, 50},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CountTickStep(c.maxCount, c.axis, c.gap), c.step) << c.maxCount << " on " << c.axis;
}

// The dense map's 1132 as the top count: ticks every 100 counts, over 20 pixels apart on
// screen and 300 twips apart on paper, the top count labelled in full on screen.
TEST(Statistic, CountTicksAtRoundCountsOnScreenAndPaper) {
  std::vector<float> values(1132, 5.0f);
  values.push_back(6);
  struct Case {
    SurfaceKind kind;
    float twipsPerPixel;
    int16_t hoehe;  // pixels on screen, twips on paper
    double gap;     // in the surface's pixels
  } cases[] = {{SurfaceKind::Screen, 15, 250, 20}, {SurfaceKind::Printer, 2.4f, 3765, 300 / 2.4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind == SurfaceKind::Screen ? "screen" : "paper");
    wafer w = valuesMap(values);
    RecordingSurface histPic(c.kind, 12000, 12000);
    RecordingSurface PLOT(c.kind, 12000, 12000);
    histPic.TwipsPerPixelX = histPic.TwipsPerPixelY = PLOT.TwipsPerPixelX = PLOT.TwipsPerPixelY = c.twipsPerPixel;
    HistogramLabels labels;
    Statistic(w, PLOT, histPic, c.kind == SurfaceKind::Screen ? &labels : nullptr, 24, 10, 440, c.hoehe, 0.1f, 4);
    ASSERT_EQ(w.maxHauf, 1132);
    const double axis = c.kind == SurfaceKind::Screen ? c.hoehe : std::round(c.hoehe / c.twipsPerPixel);
    std::vector<float> ticks;
    for (const SurfaceCall& l : linesIn(histPic, PaletteColour(kBlue)))
      if (l.y1 == l.y2) ticks.push_back(l.y1);
    ASSERT_EQ(ticks.size(), 11u);
    for (std::size_t k = 0; k < ticks.size(); ++k) {
      const float baseline = ticks[0] + static_cast<float>(axis * 100 / 1132);
      EXPECT_NEAR(ticks[k], baseline - axis * 100 * static_cast<double>(k + 1) / 1132, 1e-2) << k;
      if (k > 0) {
        EXPECT_GE(ticks[k - 1] - ticks[k], c.gap) << k;
      }
    }
    if (c.kind == SurfaceKind::Screen) {
      EXPECT_EQ(labels.lblXY[1], "1132");
    }
  }
}

TEST(Statistic, PrinterConvertsTwipsAndDrawsClassTicksIntoThePlot) {
  std::vector<float> values;
  for (int v = 0; v <= 20; ++v) values.push_back(static_cast<float>(v));
  wafer w = valuesMap(values);
  RecordingSurface page(SurfaceKind::Printer, 11000, 8000);
  page.TwipsPerPixelX = 10;
  page.TwipsPerPixelY = 12;
  // x0 = left 480 → 48, breite 2005 → 200.5 → 200; y0 = top 600 → 50, hoehe 1200 → 100,
  // laenge 66 → 5.5 → 6.
  Statistic(w, page, page, nullptr, 480, 600, 2005, 1200, 9.0f / 199, 66, 480, 600);

  EXPECT_TRUE(page.callsOf(SurfaceOp::Cls).empty());
  EXPECT_TRUE(page.callsOf(SurfaceOp::Refresh).empty());
  const auto bars = page.callsOf(SurfaceOp::FilledBox);
  ASSERT_EQ(bars.size(), 10u);
  EXPECT_EQ(bars[0].state.FillColor, PaletteColour(kGreen));
  EXPECT_FLOAT_EQ(bars[0].x1, 48);
  EXPECT_FLOAT_EQ(bars.back().x2, 248);
  EXPECT_FLOAT_EQ(bars[0].y2, 150);

  const auto blue = linesIn(page, PaletteColour(kBlue));
  ASSERT_EQ(blue.size(), 4u + 20u);
  EXPECT_FLOAT_EQ(blue[0].x1, 48);  // count ticks left of the class area
  EXPECT_FLOAT_EQ(blue[0].x2, 42);
  EXPECT_FLOAT_EQ(blue[0].y1, 125);
  for (std::size_t k = 4; k < blue.size(); ++k) {  // class ticks, both edges alike
    EXPECT_FLOAT_EQ(blue[k].y1, 150);
    EXPECT_FLOAT_EQ(blue[k].y2, 156);
  }
  EXPECT_FLOAT_EQ(blue[4].x1, 48);
  EXPECT_FLOAT_EQ(blue[5].x1, 68);

  const auto red = linesIn(page, PaletteColour(kRed));
  ASSERT_FALSE(red.empty());
  EXPECT_EQ(red.front().state.DrawWidth, 2);  // sigma markers
  EXPECT_EQ(red.back().state.DrawWidth, 4);   // the curve
  EXPECT_FLOAT_EQ(red.back().x2, 248);
}

// Three sites draw no bars, labels, markers or curve; the count axis still shows the
// top count of the earlier drawing.
TEST(Statistic, ThreeSitesDrawOnlyTheEarlierCountAxis) {
  wafer w = valuesMap({1, 2, 3});
  w.maxHauf = 5;
  HistogramWindow win;
  win.draw(w, 440, 250, 0.1f);
  EXPECT_EQ(w.maxHauf, 5);
  EXPECT_TRUE(win.PLOT.calls.empty());
  EXPECT_EQ(linesIn(win.histPic, PaletteColour(kBlue)).size(), 5u);
  EXPECT_EQ(win.labels.lblXY, (std::array<std::string, 4>{"0", "", "", ""}));
}

// A value range that cannot be cut into classes (maxi below mini) counts nothing.
TEST(Statistic, BrokenValueRangeDrawsNothing) {
  wafer w = valuesMap({0, 1, 2, 3, 4});
  w.maxi = -1;
  HistogramWindow win;
  win.draw(w, 440, 250, 0.1f);
  EXPECT_EQ(w.maxHauf, 0);
  EXPECT_TRUE(win.PLOT.calls.empty());
  EXPECT_TRUE(win.histPic.calls.empty());
}

TEST(HistogramGauss, StandardNormalOfTheStandardisedValue) {
  wafer w;
  w.mean = 10;
  w.StdDev = 2;
  const double peak = 1 / std::sqrt(2 * 3.14159265358979);
  EXPECT_NEAR(Gauss(w, 10), peak, 1e-12);
  EXPECT_NEAR(Gauss(w, 12), peak * std::exp(-0.5), 1e-12);
  EXPECT_NEAR(Gauss(w, 6), peak * std::exp(-2.0), 1e-12);
  w.StdDev = 0;  // no spread: the peak at the mean, nothing elsewhere
  EXPECT_NEAR(Gauss(w, 10), peak, 1e-12);
  EXPECT_EQ(Gauss(w, 10.5), 0);
}

}  // namespace
}  // namespace delvaris
