#include "plots/d3_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "plot_fixtures.h"
#include "plots/interpolation.h"
#include "plots/recording_surface.h"
#include "plots/value_scale.h"

namespace delvaris {
namespace {

using test::polarMap;

struct View {
  float alp, phi, thet;
};
constexpr View kTop{0, 0, 90};
constexpr View kTilted{40, 40, 35};  // the map square to the grid

struct Options {
  View view = kTilted;
  int16_t style = k3DPolygons;
  float resx = 10, resy = 10, fwscal = 40, sigmarange = 0;
  int16_t fprint = 0;
};

wafer gradientMap() {
  return polarMap(6, 200, 190, 1, [](float x, float y) { return 100 + x * 0.2f + y * 0.1f; });
}

std::vector<SurfaceCall> drawCells(wafer& w, RecordingSurface& surface, const Options& o) {
  D3Plot(w, surface, o.resx, o.resy, o.fwscal, o.view.alp, o.view.phi, o.view.thet, o.style, o.sigmarange,
         o.fprint);
  return surface.callsOf(SurfaceOp::Polygon);
}

// With test diameter 190 and steps of 10 mm: n = round(9.5 + 2) = 12 (half to even),
// m = 11.5, so 24 cells per row and rows for k = 0 .. 22.
constexpr int kColumns = 24, kRows = 23;

// Cells of the 10 mm grid with the map square to the grid that have a corner outside
// the measured area.
int outsideCellsSquareToGrid(const wafer& w) {
  int count = 0;
  for (int k = 0; k < kRows; ++k)
    for (int i = 0; i < kColumns; ++i) {
      const float u0 = 10.0f * static_cast<float>(12 - i), u1 = u0 - 10;
      const float r0 = 10.0f * (11.5f - static_cast<float>(k)), r1 = r0 - 10;
      count += !(InsideMeasuredArea(w, u0, r0) && InsideMeasuredArea(w, u1, r0) && InsideMeasuredArea(w, u1, r1) &&
                 InsideMeasuredArea(w, u0, r1));
    }
  return count;
}

bool isClassColour(Rgb c) {
  for (int k = 1; k <= 10; ++k)
    if (c == PaletteColour(ClassColours(k))) return true;
  return false;
}

// Only the top view on screen marks the cells off the wafer with the system colour;
// on paper and in any other view they are white like the base plane.
TEST(D3Plot, OutsideCellsPerView) {
  struct Case {
    std::string name;
    SurfaceKind kind;
    int16_t fprint;
    View view;
    Rgb outside;
  };
  const Case cases[] = {
      {"top view on screen", SurfaceKind::Screen, 0, kTop, kScrollBarColour},
      {"top view on paper", SurfaceKind::Printer, 1, kTop, PaletteColour(kWhite)},
      {"tilted on screen", SurfaceKind::Screen, 0, kTilted, PaletteColour(kWhite)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wafer w = gradientMap();
    RecordingSurface surface(c.kind, 400, 400);
    Options o;
    o.view = c.view;
    o.fprint = c.fprint;
    D3Plot(w, surface, o.resx, o.resy, o.fwscal, o.view.alp, o.view.phi, o.view.thet, o.style, 0, o.fprint, 0, 0,
           6000, 6000);
    const auto cells = surface.callsOf(SurfaceOp::Polygon);
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(kColumns * kRows));
    int outside = 0;
    for (const auto& cell : cells) {
      if (cell.state.FillColor == c.outside) {
        ++outside;
      } else {
        EXPECT_TRUE(isClassColour(cell.state.FillColor));
      }
    }
    EXPECT_EQ(outside, outsideCellsSquareToGrid(w));
  }
}

// From straight above the grid is the flat map: columns right to left, rows from the
// top, the last row on the picture's bottom edge.
TEST(D3Plot, TopViewCornersAreTheFlatGrid) {
  wafer w = gradientMap();
  RecordingSurface surface(SurfaceKind::Screen, 400, 400);
  Options o;
  o.view = kTop;
  const auto cells = drawCells(w, surface, o);
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(kColumns * kRows));
  // Sh = 200 / 120 is smaller than Sv = 400 / 230.
  const double S = 200.0 / 120.0;
  auto X = [&](int u) { return PixelOf(200 + S * 10 * u); };
  auto Y = [&](double r) { return PixelOf(400 - S * (11.5 + r) * 10); };
  for (int k = 0; k < kRows; ++k)
    for (int i = 0; i < kColumns; ++i) {
      const auto& p = cells[static_cast<std::size_t>(k * kColumns + i)].points;
      const double r = 11.5 - k;
      const std::vector<PlotPoint> expected = {
          {X(12 - i), Y(r)}, {X(11 - i), Y(r)}, {X(11 - i), Y(r - 1)}, {X(12 - i), Y(r - 1)}};
      ASSERT_EQ(p, expected) << "row " << k << " cell " << i;
    }
  EXPECT_EQ(cells.back().points[2].y, 400);
}

// Rows run from r = m down while k ≤ 2m − 1; the step along that axis stays as asked even
// when m is held at 4, and a fractional m leaves the front row short of the bottom edge.
TEST(D3Plot, RowsFollowTheUnroundedSecondAxis) {
  struct Case {
    float resy, m;
    int rows;
  };
  const Case cases[] = {
      {10, 11.5f, 23},
      {40, 4.375f, 8},  // 2m − 1 = 7.75
      {60, 4, 8},       // 95/60 + 2 < 4
      {0.5f, 100, 200}, // 192 held at 100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resy);
    wafer w = gradientMap();
    RecordingSurface surface(SurfaceKind::Screen, 400, 400);
    Options o;
    o.view = kTop;
    o.resy = c.resy;
    const auto cells = drawCells(w, surface, o);
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(kColumns * c.rows));
    EXPECT_EQ(surface.callsOf(SurfaceOp::Refresh).size(), 1u + c.rows);
    const double S = std::min(200.0 / 120.0, 400.0 / (2 * c.m * c.resy));
    int minX = 400, maxX = 0, minY = 400, maxY = 0;
    for (const auto& cell : cells)
      for (const PlotPoint& p : cell.points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      }
    EXPECT_EQ(minX, PixelOf(200 - S * 120));
    EXPECT_EQ(maxX, PixelOf(200 + S * 120));
    EXPECT_EQ(minY, PixelOf(400 - S * 2 * c.m * c.resy));
    EXPECT_EQ(maxY, PixelOf(400 - S * (2 * c.m - c.rows) * c.resy));
  }
}

// Without a height scale every cell lies on the base plane and counts as outside. Seen
// edge-on (sin T = 0) the vertical scale falls back to the horizontal one.
TEST(D3Plot, ZeroHeightScaleLeavesAWhiteBasePlane) {
  for (float thet : {35.0f, 0.0f}) {
    SCOPED_TRACE(thet);
    wafer w = gradientMap();
    RecordingSurface surface(SurfaceKind::Screen, 400, 400);
    Options o;
    o.fwscal = 0;
    o.view.thet = thet;
    const auto cells = drawCells(w, surface, o);
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(kColumns * kRows));
    std::set<int> ys;
    for (const auto& cell : cells) {
      EXPECT_EQ(cell.state.FillColor, PaletteColour(kWhite));
      EXPECT_EQ(cell.state.FillStyle, 0);
      for (const PlotPoint& p : cell.points) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 400);
        ys.insert(p.y);
      }
    }
    if (thet == 0) {
      EXPECT_EQ(ys, std::set<int>{400});
    } else {
      EXPECT_GT(ys.size(), 20u);
    }
  }
}

// Fill and outline per style; the outline keeps the caller's ForeColor.
TEST(D3Plot, StylesChooseFillAndColours) {
  const Rgb blue = PaletteColour(kBlue), green = PaletteColour(kGreen), red = PaletteColour(kRed);
  const Rgb white = PaletteColour(kWhite);
  struct Case {
    std::string name;
    int16_t style;
    float sigmarange;
    bool flatMap;
    int16_t fillStyle;
    std::set<Rgb> insideColours;  // empty: any class colours, at least eight of them
  };
  const Case cases[] = {
      {"wireframe", k3DWire, 0, false, 1, {white}},
      {"hidden wireframe", k3DHidden, 0, false, 0, {white}},
      {"sigma", k3DSigma, 1, false, 0, {blue, green, red}},
      {"sigma, flat map", k3DSigma, 1, true, 0, {green}},
      {"classes", k3DPolygons, 0, false, 0, {}},
      {"classes, style 5", 5, 0, false, 0, {}},
      {"classes, flat map", k3DPolygons, 0, true, 0, {green}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wafer w = c.flatMap ? polarMap(6, 200, 190, 1, [](float, float) { return 7.0f; }) : gradientMap();
    RecordingSurface surface(SurfaceKind::Screen, 400, 400);
    surface.ForeColor = rgb(1, 2, 3);
    surface.DrawStyle = 5;
    Options o;
    o.style = c.style;
    o.sigmarange = c.sigmarange;
    const auto cells = drawCells(w, surface, o);
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(kColumns * kRows));
    std::set<Rgb> colours;
    int whites = 0;
    for (const auto& cell : cells) {
      EXPECT_EQ(cell.state.DrawStyle, 0);
      EXPECT_EQ(cell.state.ForeColor, rgb(1, 2, 3));
      EXPECT_EQ(cell.state.FillStyle, c.fillStyle);
      whites += cell.state.FillColor == white;
      if (cell.state.FillColor != white) colours.insert(cell.state.FillColor);
    }
    if (c.insideColours == std::set<Rgb>{white}) {
      EXPECT_EQ(whites, kColumns * kRows);
    } else if (c.insideColours.empty()) {
      EXPECT_EQ(whites, outsideCellsSquareToGrid(w));
      EXPECT_GE(colours.size(), 8u);
      for (Rgb colour : colours) EXPECT_TRUE(isClassColour(colour));
    } else {
      EXPECT_EQ(whites, outsideCellsSquareToGrid(w));
      EXPECT_EQ(colours, c.insideColours);
    }
  }
}

// Painter's order: rows from the back to the front, each row right to left, and each
// grid point placed once, so neighbouring cells share their corners exactly.
TEST(D3Plot, RowsAreDrawnFromTheBackAndShareTheirCorners) {
  wafer w = gradientMap();
  RecordingSurface surface(SurfaceKind::Screen, 400, 400);
  Options o;
  o.view = {0, 40, 35};
  const auto cells = drawCells(w, surface, o);
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(kColumns * kRows));
  auto cell = [&](int k, int i) -> const std::vector<PlotPoint>& {
    return cells[static_cast<std::size_t>(k * kColumns + i)].points;
  };
  for (int k = 0; k < kRows; ++k) {
    // The grid's corner column lies off the wafer, so its page y is the row's base line.
    if (k > 0) {
      EXPECT_GT(cell(k, 0)[0].y, cell(k - 1, 0)[0].y) << k;
    }
    for (int i = 0; i < kColumns; ++i) {
      const auto& p = cell(k, i);
      EXPECT_GT(p[0].x, p[1].x);
      EXPECT_EQ(p[1].x, p[2].x);  // no grid rotation: columns stand upright
      EXPECT_EQ(p[0].x, p[3].x);
      if (i + 1 < kColumns) {
        EXPECT_EQ(p[1], cell(k, i + 1)[0]);
        EXPECT_EQ(p[2], cell(k, i + 1)[3]);
      }
      if (k + 1 < kRows) {
        EXPECT_EQ(p[3], cell(k + 1, i)[0]);
        EXPECT_EQ(p[2], cell(k + 1, i)[1]);
      }
    }
  }
  // Inside the wafer the cells stand up from the base plane.
  const auto& middle = cell(11, 12);
  const auto& edge = cell(11, 0);
  EXPECT_LT(middle[0].y, edge[0].y);
}

// The map's orientation on the page follows its own rotation, whatever the grid's.
TEST(D3Plot, MapRotationTurnsThePictureOnThePage) {
  struct Case {
    float alp, phi;
    bool highSideUp;  // else to the right
  };
  const Case cases[] = {{0, 0, false}, {0, 90, true}, {90, 0, false}, {90, 90, true}};
  const std::set<Rgb> warm = {PaletteColour(ClassColours(1)), PaletteColour(ClassColours(2)),
                              PaletteColour(ClassColours(3))};
  const std::set<Rgb> cold = {PaletteColour(ClassColours(8)), PaletteColour(ClassColours(9)),
                              PaletteColour(ClassColours(10))};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alp << "/" << c.phi);
    wafer w = polarMap(6, 200, 190, 1, [](float x, float) { return 10 + x / 10; });
    RecordingSurface surface(SurfaceKind::Screen, 400, 400);
    Options o;
    o.view = {c.alp, c.phi, 90};
    o.fwscal = 1;
    const auto cells = drawCells(w, surface, o);
    double warmX = 0, warmY = 0, coldX = 0, coldY = 0;
    int warmCount = 0, coldCount = 0;
    for (const auto& cell : cells) {
      const bool isWarm = warm.count(cell.state.FillColor) > 0, isCold = cold.count(cell.state.FillColor) > 0;
      if (!isWarm && !isCold) continue;
      (isWarm ? warmX : coldX) += cell.points[0].x;
      (isWarm ? warmY : coldY) += cell.points[0].y;
      ++(isWarm ? warmCount : coldCount);
    }
    ASSERT_GT(warmCount, 0);
    ASSERT_GT(coldCount, 0);
    warmX /= warmCount, warmY /= warmCount, coldX /= coldCount, coldY /= coldCount;
    if (c.highSideUp) {
      EXPECT_LT(warmY, coldY - 100);
      EXPECT_NEAR(warmX, coldX, 10);
    } else {
      EXPECT_GT(warmX, coldX + 100);
      EXPECT_NEAR(warmY, coldY, 10);
    }
  }
}

// A turned grid fills the picture from its bottom edge up: the front corner stands on the
// bottom, nothing hangs below it, and the top of the surface reaches the top.
TEST(D3Plot, TurnedGridFitsThePicture) {
  for (int alp : {0, 40, 90}) {
    wafer w = gradientMap();
    RecordingSurface surface(SurfaceKind::Screen, 400, 400);
    D3Plot(w, surface, 5, 5, 40, static_cast<float>(alp), 40, 35, k3DPolygons, 0, 0);
    int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    for (const auto& c : surface.callsOf(SurfaceOp::Polygon))
      for (const PlotPoint& p : c.points) {
        lowest = std::max(lowest, p.y);
        highest = std::min(highest, p.y);
      }
    EXPECT_EQ(lowest, 400) << alp;
    EXPECT_GE(highest, -1) << alp;
  }
}

TEST(D3Plot, ThreeSitesOnlyClearThePicture) {
  wafer w = test::threeSiteMap();
  RecordingSurface surface;
  drawCells(w, surface, Options{});
  ASSERT_EQ(surface.calls.size(), 2u);
  EXPECT_EQ(surface.calls[0].op, SurfaceOp::Cls);
  EXPECT_EQ(surface.calls[1].op, SurfaceOp::Refresh);
  EXPECT_EQ(w.low, 1);  // the scale is set again at the end
  EXPECT_EQ(w.maximal, 3);
  EXPECT_EQ(w.minimal, 1);
}

TEST(D3Plot, PrinterPageIsNotClearedAndUsesTheTwipsRectangle) {
  wafer w = gradientMap();
  w.setMaximalMinial(120, 90);  // user limits survive the drawing
  RecordingSurface page(SurfaceKind::Printer, 5000, 5000);
  page.TwipsPerPixelX = page.TwipsPerPixelY = 2.4f;  // 600 dpi
  D3Plot(w, page, 10, 10, 40, 0, 0, 90, k3DPolygons, 0, 1, 1440, 2880, 7200, 7200);
  EXPECT_TRUE(page.callsOf(SurfaceOp::Cls).empty());
  EXPECT_TRUE(page.callsOf(SurfaceOp::Refresh).empty());
  // 3000 × 3000 printer pixels from (600, 1200); S = 1500 / 120 = 12.5.
  int minX = 1 << 30, maxX = 0, minY = 1 << 30, maxY = 0;
  for (const auto& cell : page.callsOf(SurfaceOp::Polygon))
    for (const PlotPoint& p : cell.points) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  EXPECT_EQ(minX, 600);
  EXPECT_EQ(maxX, 3600);
  EXPECT_EQ(minY, PixelOf(4200 - 12.5 * 230));
  EXPECT_EQ(maxY, 4200);
  EXPECT_EQ(w.maximal, 120);
  EXPECT_EQ(w.minimal, 90);
}

// Inputs that would divide by zero or carry a missing number into the page: every corner
// drawn stays a real position in the picture.
TEST(D3Plot, DegenerateInputsStayInsideThePicture) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::string name;
    float testDiam;
    View view;
    float fwscal;
    bool nanSite;
    std::size_t cells;
  };
  const Case cases[] = {
      // The grid has no width: the horizontal scale sets no limit.
      {"zero test diameter", 0, {0, 0, 35}, 40, false, 8 * 8},
      // No width, no height and no tilt: nothing can be scaled, nothing is drawn.
      {"zero test diameter, edge-on, no height", 0, {0, 0, 0}, 0, false, 0},
      // The cells around a site without a number lie on the base plane.
      {"a site without a number", 190, {0, 0, 35}, 40, true, kColumns * kRows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wafer w = polarMap(6, 200, 190, 1, [&](float x, float y) {
      return c.nanSite && x > 45 && x < 46 && std::abs(y) < 0.5f ? nan : 100 + x * 0.2f;
    });
    w.test_diam = c.testDiam;
    RecordingSurface surface(SurfaceKind::Screen, 400, 400);
    Options o;
    o.view = c.view;
    o.fwscal = c.fwscal;
    const auto cells = drawCells(w, surface, o);
    ASSERT_EQ(cells.size(), c.cells);
    int whites = 0;
    for (const auto& cell : cells) {
      whites += cell.state.FillColor == PaletteColour(kWhite);
      for (const PlotPoint& p : cell.points) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 400);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 400);
      }
    }
    if (c.testDiam == 0) {
      EXPECT_EQ(whites, static_cast<int>(c.cells));
    }
    if (c.nanSite) {
      EXPECT_GT(whites, outsideCellsSquareToGrid(w));
    }
  }
}

}  // namespace
}  // namespace delvaris
