#include "plots/d1_plot.h"

#include <gtest/gtest.h>

#include "plot_fixtures.h"
#include "plots/interpolation.h"
#include "plots/recording_surface.h"

namespace delvaris {
namespace {

using test::polarMap;

// The picture of the 1D window: 440 × 250 pixels, baseline at y0 = 250, top at 0.
constexpr float kWidth = 440;
constexpr int16_t kY0 = 250;

wafer slopedMap(float flatRatio, float testDiam, float slopeX, float slopeY) {
  return polarMap(6, 200, testDiam, flatRatio,
                  [=](float x, float y) { return 100 + slopeX * x + slopeY * y; });
}

// Screen height of a value on the window's value axis.
float screenY(const wafer& w, float v) { return kY0 - (v - w.low) * kY0 / (w.maximal - w.low); }

std::vector<SurfaceCall> drawOnScreen(wafer& w, int16_t angle, RecordingSurface& s, float& deltaX) {
  D1Plot(w, s, angle, 0, kY0, deltaX, 0);
  return s.callsOf(SurfaceOp::Line);
}

// Each segment starts where the one before ended and moves one step to the right.
void expectConnected(const std::vector<SurfaceCall>& lines, float deltaX) {
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].colour, PaletteColour(kRed));
    EXPECT_NEAR(lines[k].x2 - lines[k].x1, deltaX, 1e-3) << k;
    if (k == 0) continue;
    EXPECT_FLOAT_EQ(lines[k].x1, lines[k - 1].x2) << k;
    EXPECT_FLOAT_EQ(lines[k].y1, lines[k - 1].y2) << k;
  }
}

struct FlatCase {
  const char* name;
  float flatRatio;
  float testDiam;
  int firstDrawn;     // first step whose end lies above the flat line
  bool startsAtFloor;  // the start point is on or below the flat line
};
void PrintTo(const FlatCase& c, std::ostream* os) { *os << c.name; }

class D1PlotAtAngleZero : public testing::TestWithParam<FlatCase> {};

// Angle 0 runs from the bottom of the wafer (the flat side) up to the top; the steps
// whose end lies on or below the flat line are left out.
TEST_P(D1PlotAtAngleZero, SkipsTheStepsBelowTheFlat) {
  const FlatCase& c = GetParam();
  wafer w = slopedMap(c.flatRatio, c.testDiam, 0, 0.1f);
  RecordingSurface s(SurfaceKind::Screen, kWidth, 250);
  float deltaX = 0;
  const auto lines = drawOnScreen(w, 0, s, deltaX);

  ASSERT_EQ(s.calls.front().op, SurfaceOp::Cls);
  EXPECT_FLOAT_EQ(deltaX, 5);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(88 - c.firstDrawn + 1));
  expectConnected(lines, deltaX);
  const float R = c.testDiam / 2;
  const float step = c.testDiam / 88;
  EXPECT_NEAR(lines.front().x1, (c.firstDrawn - 1) * deltaX, 1e-3);
  const float before = -R + static_cast<float>(c.firstDrawn - 1) * step;
  const float startValue = c.startsAtFloor ? w.low : Interpolation(w, 0, before);
  EXPECT_NEAR(lines.front().y1, screenY(w, startValue), 1e-3);
  EXPECT_NEAR(lines.back().x2, kWidth, 1e-3);
  EXPECT_NEAR(lines.back().y2, screenY(w, Interpolation(w, 0, R)), 1e-3);
  EXPECT_LT(lines.back().y2, lines.front().y1);  // higher values at the top of the wafer
}

INSTANTIATE_TEST_SUITE_P(
    D1Plot, D1PlotAtAngleZero,
    testing::Values(FlatCase{"Notch", 1, 190, 1, false},
                    // Flat line at y = −80: the ends of steps 1..6 lie below it.
                    FlatCase{"FlatCutsSixSteps", 0.9f, 190, 7, false},
                    // Flat line at y = −99: the start (−100) is below it, step 1's end above.
                    FlatCase{"StartBelowFlat", 0.995f, 200, 1, true}),
    [](const testing::TestParamInfo<FlatCase>& info) { return info.param.name; });

// At 90 degrees the profile runs from x = +R to x = −R; values beyond the upper limit
// are not clipped but run off the top of the area.
TEST(D1Plot, AtNinetyDegreesRunsFromRightToLeftAndOffTheTop) {
  wafer w = slopedMap(1, 190, 0.2f, 0);
  w.setMaximalMinial(110, 90);
  RecordingSurface s(SurfaceKind::Screen, kWidth, 250);
  float deltaX = 0;
  const auto lines = drawOnScreen(w, 90, s, deltaX);

  ASSERT_EQ(lines.size(), 88u);
  expectConnected(lines, deltaX);
  EXPECT_NEAR(lines.front().y1, screenY(w, Interpolation(w, 95, 0)), 1e-3);
  EXPECT_NEAR(lines.back().y2, screenY(w, Interpolation(w, -95, 0)), 1e-3);
  EXPECT_LT(lines.front().y1, 0);   // about 117, above the limit of 110
  EXPECT_GT(lines.back().y2, 250);  // about 83, below the floor of 90
}

TEST(D1Plot, PrinterConvertsTwipsKeepsThePageAndWidensThePen) {
  wafer w = slopedMap(1, 190, 0, 0.1f);
  RecordingSurface page(SurfaceKind::Printer, 11000, 8000);
  page.TwipsPerPixelX = 16;
  page.TwipsPerPixelY = 12;
  page.Box(1, 1, 2, 2, 0);  // something already on the page
  float deltaX = 0;
  // x0 40 → 2.5 → 2 (halves to even); left 720 → 45; y0 3000 → 250; top 780 → 65.
  D1Plot(w, page, 0, 40, 3000, deltaX, 0, 720, 780, 7040);

  EXPECT_TRUE(page.callsOf(SurfaceOp::Cls).empty());
  EXPECT_TRUE(page.callsOf(SurfaceOp::Refresh).empty());
  EXPECT_FLOAT_EQ(deltaX, 5);  // 7040 twips = 440 pixels over 88 steps
  const auto lines = page.callsOf(SurfaceOp::Line);
  ASSERT_EQ(lines.size(), 88u);
  EXPECT_EQ(lines.front().state.DrawWidth, 4);
  EXPECT_FLOAT_EQ(lines.front().x1, 47);
  EXPECT_FLOAT_EQ(lines.back().x2, 487);
  const float span = w.maximal - w.low;
  EXPECT_NEAR(lines.front().y1, 65 + 250 - (Interpolation(w, 0, -95) - w.low) * 250 / span, 1e-3);
}

TEST(D1Plot, ThreeSitesClearTheAreaAndDrawNothing) {
  wafer w = test::threeSiteMap();
  RecordingSurface s(SurfaceKind::Screen, kWidth, 250);
  float deltaX = 0;
  D1Plot(w, s, 0, 0, kY0, deltaX, 0);
  ASSERT_EQ(s.calls.size(), 1u);
  EXPECT_EQ(s.calls[0].op, SurfaceOp::Cls);
  EXPECT_FLOAT_EQ(deltaX, 5);
}

// An axis from low to maximal of no height has no place for a value: nothing is drawn
// rather than lines at infinite heights.
TEST(D1Plot, ValueAxisOfNoHeightDrawsNothing) {
  wafer w = slopedMap(1, 190, 0, 0.1f);
  w.maximal = w.low;
  RecordingSurface s(SurfaceKind::Screen, kWidth, 250);
  float deltaX = 0;
  D1Plot(w, s, 0, 0, kY0, deltaX, 0);
  EXPECT_TRUE(s.callsOf(SurfaceOp::Line).empty());
}

TEST(D1PlotLabels, FiveValuesFromFloorToLimitAndFivePositions) {
  wafer w;
  w.test_diam = 190;
  w.low = 2.5f;
  w.maximal = 10;
  const AxisLabels1D point = Show_lblXY(w, NumberLocale::point());
  EXPECT_EQ(point.lblY, (std::array<std::string, 5>{"2.50", "4.38", "6.25", "8.13", "10.00"}));
  EXPECT_EQ(point.lblX, (std::array<std::string, 5>{"-95.00", "-47.50", "0", "47.50", "95.00"}));
  const AxisLabels1D comma = Show_lblXY(w, NumberLocale::comma());
  EXPECT_EQ(comma.lblY[1], "4,38");
  EXPECT_EQ(comma.lblX[1], "-47,50");
  EXPECT_EQ(comma.lblX[2], "0");
}

struct IndicatorCase {
  int16_t angle;
  float flatRatio;
  Indicator expected;
};

// The window's sketch: centre (33, 33), half length 25, cross 29 out.
TEST(D1PlotIndicator, LineShortenedAtTheFlatAndCrossAtTheStart) {
  const IndicatorCase cases[] = {
      {0, 1, {33, 58, 33, 8, 29, 58}},            // notch: full length, start at the bottom
      {0, 0.98f, {33, 57, 33, 8, 29, 58}},        // the flat cuts the bottom end to 0.96
      {180, 0.98f, {33, 8, 33, 57, 29, 0}},       // turned: the far end is cut
      {90, 0.98f, {58, 33, 8, 33, 58, 29}},       // across: the flat is not reached
      {60, 0.6f, {41.660254f, 38, 11.349365f, 20.5f, 54.114737f, 43.5f}},  // f = 0.2 < cos 60°
  };
  for (const IndicatorCase& c : cases) {
    wafer w;
    w.flat_ratio = c.flatRatio;
    const Indicator got = draw_indicator(w, c.angle, 33, 33, 25, 29);
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << ", flat_ratio " << c.flatRatio);
    EXPECT_NEAR(got.x1, c.expected.x1, 1e-3);
    EXPECT_NEAR(got.y1, c.expected.y1, 1e-3);
    EXPECT_NEAR(got.x2, c.expected.x2, 1e-3);
    EXPECT_NEAR(got.y2, c.expected.y2, 1e-3);
    EXPECT_NEAR(got.crossLeft, c.expected.crossLeft, 1e-3);
    EXPECT_NEAR(got.crossTop, c.expected.crossTop, 1e-3);
  }
}

}  // namespace
}  // namespace delvaris
