#include "plots/ui/polygon_pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plots/d2_plot.h"
#include "plots/plot_fixtures.h"
#include "plots/plot_picture.h"
#include "plots/recording_surface.h"

namespace delvaris {
namespace {

using Polygon = std::vector<PlotPoint>;

std::string describe(const Polygon& p) {
  std::string s;
  for (const PlotPoint& q : p) s += " (" + std::to_string(q.x) + "," + std::to_string(q.y) + ")";
  return s;
}

// The clips a cell meets on a picture of width × height: the whole picture, an odd
// window that cuts through cells, a sliver, one beyond the picture and an empty one.
std::vector<PixelRect> clipsFor(int width, int height) {
  return {{0, 0, width - 1, height - 1},
          {3, 5, width / 2 + 1, height / 3},
          {width / 3, 0, width / 3, height - 1},
          {width, height, width + 40, height + 40},
          {10, 10, 9, 20}};
}

// Every polygon through both converters under every clip. Returns how many took the
// rectangle road.
int compareBoth(const std::vector<Polygon>& polygons, int width, int height) {
  int rectangles = 0;
  std::vector<PixelRect> general, fast;
  for (const Polygon& p : polygons) {
    bool isRectangle = false;
    for (const PixelRect& clip : clipsFor(width, height)) {
      ClosedPolygonPixels(p, clip, general);
      fast = {{-7, -7, -7, -7}};  // left as it was when the road does not apply
      isRectangle = RectanglePixels(p, clip, fast);
      if (isRectangle) {
        EXPECT_EQ(fast, general) << "polygon" << describe(p) << " clip " << clip.left << "," << clip.top << " "
                                 << clip.right << "," << clip.bottom;
      } else {
        EXPECT_EQ(fast, (std::vector<PixelRect>{{-7, -7, -7, -7}}));
      }
      PolygonPixels(p, clip, fast);
      EXPECT_EQ(fast, general) << "polygon" << describe(p);
    }
    rectangles += isRectangle ? 1 : 0;
  }
  return rectangles;
}

std::vector<Polygon> polygonsOf(const RecordingSurface& surface) {
  std::vector<Polygon> out;
  for (const SurfaceCall& c : surface.callsOf(SurfaceOp::Polygon)) out.push_back(c.points);
  return out;
}

wafer rippleMap() {
  return test::polarMap(5, 200, 190, 0.98f, [](float x, float y) { return 100 + x / 3 + 5 * std::sin(y / 7); });
}

// The cells the plots draw, at odd sizes and raster steps that fall between pixels.
struct PlotCase {
  const char* name;
  int width, height;
  std::function<void(PlotSurface&)> draw;
  bool allRectangles;  // raster plots draw nothing else
};

void PrintTo(const PlotCase& c, std::ostream* os) { *os << c.name; }

class RectangleRoadTest : public ::testing::TestWithParam<PlotCase> {};

TEST_P(RectangleRoadTest, GivesTheGeneralConvertersPixels) {
  const PlotCase& c = GetParam();
  RecordingSurface surface(SurfaceKind::Screen, static_cast<float>(c.width), static_cast<float>(c.height));
  c.draw(surface);
  const std::vector<Polygon> cells = polygonsOf(surface);
  ASSERT_FALSE(cells.empty());
  const int rectangles = compareBoth(cells, c.width, c.height);
  if (c.allRectangles) {
    EXPECT_EQ(rectangles, static_cast<int>(cells.size()));
  }
}

void d2(PlotSurface& s, float res, int16_t style, float sigma) {
  wafer w = rippleMap();
  D2Plot(w, s, res, style, sigma, true);
}

void picture(PlotSurface& s, PlotKind kind, int size) {
  wafer w = rippleMap();
  PlotPictureOptions o;
  o.kind = kind;
  o.size = size;
  SilentPrompter prompter;
  DrawPlotPicture(w, s, o, prompter);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, RectangleRoadTest,
    ::testing::Values(
        PlotCase{"D2Fine", 401, 397, [](PlotSurface& s) { d2(s, 1.7f, kColouredStyle, 0); }, true},
        PlotCase{"D2Coarse", 333, 211, [](PlotSurface& s) { d2(s, 13.3f, kColouredStyle, 0); }, true},
        PlotCase{"D2Tile", 61, 59, [](PlotSurface& s) { d2(s, 3.1f, kColouredStyle, 0); }, true},
        PlotCase{"D2Sigma", 257, 263, [](PlotSurface& s) { d2(s, 2.9f, 1, 1.5f); }, true},
        PlotCase{"D2Picture", 600, 600, [](PlotSurface& s) { picture(s, PlotKind::D2, 451); }, false},
        PlotCase{"D2SigmaPicture", 600, 600, [](PlotSurface& s) { picture(s, PlotKind::D2Sigma, 451); }, false},
        PlotCase{"D3Picture", 600, 600, [](PlotSurface& s) { picture(s, PlotKind::D3, 333); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Shapes a plot might hand over, rectangles among them in every vertex order.
TEST(RectangleRoadTest, HandMadeShapes) {
  const std::vector<Polygon> shapes = {
      {{3, 4}, {12, 4}, {12, 9}, {3, 9}},            // clockwise, across first
      {{12, 9}, {12, 4}, {3, 4}, {3, 9}},            // down first
      {{3, 9}, {12, 9}, {12, 4}, {3, 4}, {3, 9}},    // closing point repeated
      {{4, 10}, {20, 10}, {20, 10}, {4, 10}},        // flat on one row
      {{7, 2}, {7, 2}, {7, 30}, {7, 30}},            // flat on one column
      {{5, 5}, {5, 5}, {5, 5}, {5, 5}},              // one pixel
      {{-1000000000, -5}, {1000000000, -5}, {1000000000, 1000000000}, {-1000000000, 1000000000}},
      {{0, 0}, {10, 0}, {0, 10}, {10, 10}},          // crossed: not a rectangle
      {{3, 4}, {12, 4}, {12, 9}},                    // three corners
      {{3, 4}, {12, 5}, {12, 9}, {3, 9}},            // one edge slanted
      {{3, 4}, {12, 4}, {12, 9}, {3, 9}, {3, 5}},    // five distinct corners
  };
  EXPECT_EQ(compareBoth(shapes, 33, 31), 7);
}

}  // namespace
}  // namespace delvaris
