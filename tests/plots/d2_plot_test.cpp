#include "plots/d2_plot.h"

#include <gtest/gtest.h>

#include <set>

#include "plot_fixtures.h"
#include "plots/recording_surface.h"
#include "plots/value_scale.h"

namespace delvaris {
namespace {

using test::polarMap;

wafer gradientMap(float flatRatio = 1) {
  return polarMap(6, 200, 190, flatRatio, [](float x, float y) { return 100 + x * 0.2f + y * 0.1f; });
}

TEST(D2Plot, FewSitesClearButDrawNoCellsYetMarkSites) {
  wafer w = test::threeSiteMap();
  RecordingSurface surface;
  D2Plot(w, surface, 5, kColouredStyle, 0, true);
  ASSERT_FALSE(surface.calls.empty());
  EXPECT_EQ(surface.calls[0].op, SurfaceOp::Cls);
  EXPECT_TRUE(surface.callsOf(SurfaceOp::Polygon).empty());
  EXPECT_FALSE(surface.callsOf(SurfaceOp::FilledBox).empty());
}

TEST(D2Plot, EqualValuesAreGreenEverywhere) {
  wafer w = polarMap(3, 200, 190, 1, [](float, float) { return 7.0f; });
  RecordingSurface surface;
  D2Plot(w, surface, 5, kColouredStyle, 0, false);
  const auto cells = surface.callsOf(SurfaceOp::Polygon);
  ASSERT_FALSE(cells.empty());
  for (const auto& c : cells) {
    EXPECT_EQ(c.state.FillColor, PaletteColour(kGreen));
    EXPECT_EQ(c.state.FillStyle, 0);
    EXPECT_EQ(c.state.DrawStyle, 5);
  }
}

// Cells are drawn row by row from the top, right to left within a row, with the raster
// anchored at the bottom of the picture and centred horizontally.
TEST(D2Plot, CellOrderCornersAndGeometry) {
  wafer w = gradientMap();
  RecordingSurface surface(SurfaceKind::Screen, 400, 400);
  D2Plot(w, surface, 10, kColouredStyle, 0, false);
  // D = 190, step 10: n = round(9.5 + 2) = 12 (half to even), s = 400 / 240.
  const float s = 400.0f / 240.0f;
  const auto cells = surface.callsOf(SurfaceOp::Polygon);
  ASSERT_GT(cells.size(), 100u);
  for (std::size_t k = 0; k < cells.size(); ++k) {
    const auto& p = cells[k].points;
    ASSERT_EQ(p.size(), 4u);
    EXPECT_GT(p[0].x, p[1].x);  // (x_i, y_j) then (x_i+1, y_j): right to left
    EXPECT_EQ(p[0].y, p[1].y);
    EXPECT_EQ(p[1].x, p[2].x);
    EXPECT_LT(p[1].y, p[2].y);  // then the row below
    EXPECT_EQ(p[3].x, p[0].x);
    if (k > 0) {
      const auto& q = cells[k - 1].points;
      EXPECT_TRUE(p[0].y > q[0].y || (p[0].y == q[0].y && p[0].x < q[0].x)) << k;
    }
    for (const PlotPoint& pt : p) {
      // Every corner lies within the raster square, whose lowest row is the picture's bottom.
      EXPECT_GE(pt.y, 0);
      EXPECT_LE(pt.y, 400);
      EXPECT_GE(pt.x, PixelOf(200 - 120 * s) - 1);
      EXPECT_LE(pt.x, PixelOf(200 + 120 * s) + 1);
    }
  }
  // One Refresh after Cls and one per raster row.
  EXPECT_EQ(surface.callsOf(SurfaceOp::Refresh).size(), 1u + 2 * 12);
  EXPECT_EQ(surface.calls.front().op, SurfaceOp::Cls);
}

// A cell is filled exactly when its four corners lie inside the measured area.
TEST(D2Plot, CellsTouchingTheCircleOrTheFlatStayUnfilled) {
  for (float flat : {1.0f, 0.8f}) {
    wafer w = gradientMap(flat);
    RecordingSurface surface(SurfaceKind::Screen, 400, 400);
    D2Plot(w, surface, 10, kColouredStyle, 0, false);
    const RasterSetup raster = SetUpRaster(190, 10, 190);
    int expected = 0;
    for (int j = 0; j < 2 * raster.n; ++j)
      for (int i = 0; i < 2 * raster.n; ++i) {
        const float x0 = raster.step * (raster.n - i), x1 = raster.step * (raster.n - i - 1);
        const float y0 = raster.step * (raster.n - j), y1 = raster.step * (raster.n - j - 1);
        expected += InsideMeasuredArea(w, x0, y0) && InsideMeasuredArea(w, x1, y0) &&
                    InsideMeasuredArea(w, x0, y1) && InsideMeasuredArea(w, x1, y1);
      }
    EXPECT_EQ(surface.callsOf(SurfaceOp::Polygon).size(), static_cast<std::size_t>(expected)) << flat;
    if (flat != 1.0f) {
      // No cell reaches below the flat line y = -(0.8 - 0.5)·200 = -60 mm.
      const float s = 400.0f / 240.0f;
      const int flatPixel = PixelOf(400 - (120 - 60) * s);
      for (const auto& c : surface.callsOf(SurfaceOp::Polygon)) EXPECT_LE(c.points[2].y, flatPixel);
    }
  }
}

TEST(D2Plot, UserLimitsColourTheClippedClasses) {
  wafer w = polarMap(5, 200, 190, 1, [](float x, float) { return 6 + x / 15; });  // about 0 .. 12
  w.setMaximalMinial(10, 2);
  RecordingSurface surface;
  D2Plot(w, surface, 5, kColouredStyle, 0, false);
  std::set<Rgb> colours;
  for (const auto& c : surface.callsOf(SurfaceOp::Polygon)) colours.insert(c.state.FillColor);
  EXPECT_TRUE(colours.count(PaletteColour(ClassColours(1))));   // above the upper limit
  EXPECT_TRUE(colours.count(PaletteColour(ClassColours(10))));  // below the lower limit
  EXPECT_EQ(w.maximal, 10);  // the user scale stays
  EXPECT_EQ(w.minimal, 2);
  EXPECT_FLOAT_EQ(w.low, 2);  // the scale set again at the end
}

TEST(D2Plot, SigmaStyleUsesThreeColours) {
  wafer w = gradientMap();
  RecordingSurface surface;
  D2Plot(w, surface, 5, 1, 1.0f, false);
  std::set<Rgb> colours;
  for (const auto& c : surface.callsOf(SurfaceOp::Polygon)) colours.insert(c.state.FillColor);
  EXPECT_EQ(colours, (std::set<Rgb>{PaletteColour(kBlue), PaletteColour(kGreen), PaletteColour(kRed)}));
}

TEST(D2Plot, MarksArePlusAboveTheMeanAndMinusOtherwise) {
  wafer w;
  w.WafDiam = 200;
  w.test_diam = 190;
  w.flat_ratio = 1;
  w.SetNop(4);
  w.SetGridValue(0, 0, 5);    // at the mean: minus
  w.SetGridValue(50, 0, 9);   // above: plus
  w.SetGridValue(-50, 0, 1);  // below: minus
  w.SetGridValue(0, 50, 5);
  w.MaxMin();
  ASSERT_FLOAT_EQ(w.mean, 5);
  RecordingSurface surface(SurfaceKind::Screen, 400, 400);
  surface.ScaleWidth = 400;
  D2Plot(w, surface, 10, kColouredStyle, 0, true);
  const auto boxes = surface.callsOf(SurfaceOp::FilledBox);
  ASSERT_EQ(boxes.size(), 2u + 4 + 2 + 2);
  // n = 12, g = 10, D = 190: f = 2·12·10·10 / (13·190), s = 400/240.
  const float s = 400.0f / 240.0f, f = 2400.0f / (13 * 190);
  // Site 1 at the centre, a minus: white 12×4 background, black bar.
  EXPECT_EQ(boxes[0].colour, PaletteColour(kWhite));
  EXPECT_FLOAT_EQ(boxes[0].x1, 194);
  EXPECT_FLOAT_EQ(boxes[0].y2, 202);
  EXPECT_EQ(boxes[1].colour, PaletteColour(kBlack));
  EXPECT_FLOAT_EQ(boxes[1].y1, boxes[1].y2);
  // Site 2, a plus: two white and two black boxes, centred at (200 + 50·s·f, 200).
  EXPECT_EQ(boxes[3].colour, PaletteColour(kWhite));
  EXPECT_FLOAT_EQ(boxes[3].x1, 200 + 50 * s * f - 2);
  EXPECT_FLOAT_EQ(boxes[3].y1, 194);
  EXPECT_EQ(boxes[5].colour, PaletteColour(kBlack));
  EXPECT_FLOAT_EQ(boxes[5].x1, boxes[5].x2);
}

TEST(D2Plot, PrinterPageIsNotClearedAndUsesTheTwipsRectangle) {
  wafer w = gradientMap();
  RecordingSurface page(SurfaceKind::Printer, 5000, 5000);
  page.TwipsPerPixelX = page.TwipsPerPixelY = 2.4f;  // 600 dpi
  D2Plot(w, page, 10, kColouredStyle, 0, false, 1440, 2880, 7200, 7200);
  EXPECT_TRUE(page.callsOf(SurfaceOp::Cls).empty());
  EXPECT_TRUE(page.callsOf(SurfaceOp::Refresh).empty());
  // 7200 twips = 3000 printer pixels from x = 600, y = 1200.
  for (const auto& c : page.callsOf(SurfaceOp::Polygon))
    for (const PlotPoint& p : c.points) {
      EXPECT_GE(p.x, 600);
      EXPECT_LE(p.x, 3600);
      EXPECT_GE(p.y, 1200);
      EXPECT_LE(p.y, 4200);
    }
}

TEST(D2Plot, WholeWaferRasterStillFillsOnlyTheTestCircle) {
  wafer w = polarMap(5, 200, 150, 1, [](float x, float) { return 10 + x / 10; });
  RecordingSurface surface(SurfaceKind::Screen, 400, 400);
  D2Plot(w, surface, 5, kColouredStyle, 1, false);
  // D = 200: n = round(20 + 2) = 22, s = 400 / 220; the test circle has radius 75 mm.
  const float s = 400.0f / 220.0f;
  for (const auto& c : surface.callsOf(SurfaceOp::Polygon))
    for (const PlotPoint& p : c.points) {
      const float x = (p.x - 200) / s, y = (400 - p.y) / s - 110;
      EXPECT_LE(x * x + y * y, 76.0f * 76.0f);
    }
}

}  // namespace
}  // namespace delvaris
