#include "plots/d2_contour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "plot_fixtures.h"
#include "plots/interpolation.h"
#include "plots/recording_surface.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

using test::polarMap;
using test::ScriptedPrompter;
using Tri = std::vector<int>;

const Rgb kBlackRgb = PaletteColour(kBlack);
const Rgb kBlueRgb = PaletteColour(kBlue);
const Rgb kGreenRgb = PaletteColour(kGreen);
const Rgb kRedRgb = PaletteColour(kRed);
const Rgb kLightRedRgb = PaletteColour(kLightRed);
const Rgb kWhiteRgb = PaletteColour(kWhite);

constexpr float kSt = 195;           // disc radius in a 400 × 400 picture
constexpr float kS = kSt / 100.0f;   // pixels per mm for a 200 mm wafer
constexpr int16_t kAuto = 2;

wafer geometryOnly(float waferDiam = 200, float testDiam = 200, float flat = 1) {
  wafer w;
  w.WafDiam = waferDiam;
  w.WaferOrigRad = waferDiam / 2;
  w.test_diam = testDiam;
  w.flat_ratio = flat;
  return w;
}

std::vector<Tri> trianglesOf(const ContourMesh& mesh) {
  std::vector<Tri> out;
  for (const auto& t : mesh.triangles) out.push_back({t.a, t.b, t.c});
  return out;
}

// A map whose 25 sites sit exactly on the vertices of the 25-vertex mesh (Auto picks it
// for 25 sites), so every vertex value is that site's own value. value(ring, m) with ring
// 0 for the centre and m the vertex's place in its ring (0 at the bottom, counter-clockwise).
wafer meshSitesMap(const std::function<float(int, int)>& value, float flat = 1) {
  wafer w = geometryOnly(200, 200, flat);
  const ContourMesh mesh = BuildContourMesh(w, 25);
  w.SetNop(25);
  for (int i = 1; i <= 25; ++i) {
    const int ring = i == 1 ? 0 : (i <= 9 ? 1 : 2);
    const int m = ring == 0 ? 0 : i - ((2 * ring - 1) * (2 * ring - 1) + 1);
    w.SetGridValue(mesh.x[i], mesh.y[i], value(ring, m));
  }
  w.MaxMin();
  return w;
}

// Centre 10, every ring alternating 8 (even places) and 12 (odd places): the mean is 10.
wafer alternatingMap(float flat = 1) {
  return meshSitesMap([](int ring, int m) { return ring == 0 ? 10.0f : (m % 2 == 0 ? 8.0f : 12.0f); }, flat);
}

// Values from −10 to 10 mirrored left and right of the vertical axis: mean exactly 0.
wafer symmetricMap() {
  static const float ring1[8] = {0, 4, 5, 4, 0, -4, -5, -4};
  static const float ring2[16] = {0, 4, 7, 9, 10, 9, 7, 4, 0, -4, -7, -9, -10, -9, -7, -4};
  return meshSitesMap([](int ring, int m) { return ring == 0 ? 0.0f : ring == 1 ? ring1[m] : ring2[m]; });
}

std::vector<SurfaceCall> linesOf(const RecordingSurface& s, Rgb colour) {
  std::vector<SurfaceCall> out;
  for (const auto& c : s.callsOf(SurfaceOp::Line))
    if (c.colour == colour) out.push_back(c);
  return out;
}

// On screen every traced level ends with a Refresh; its ForeColor tells the level's kind.
int levelsIn(const RecordingSurface& s, Rgb colour) {
  int n = 0;
  bool afterDisc = false;
  for (const auto& c : s.calls) {
    if (c.op == SurfaceOp::Circle) afterDisc = true;
    if (afterDisc && c.op == SurfaceOp::Refresh && c.state.ForeColor == colour) ++n;
  }
  return n;
}

std::vector<SurfaceOp> opsOf(const RecordingSurface& s) {
  std::vector<SurfaceOp> out;
  for (const auto& c : s.calls) out.push_back(c.op);
  return out;
}

void drawScreen(wafer& w, RecordingSurface& surface, Prompter& prompter, float distance = 5,
                int16_t marks = 0, int16_t colored = 1, int16_t reso = kAuto) {
  D2Contour(w, surface, kSt, distance, marks, reso, colored, 0, prompter);
}

// ---------------------------------------------------------------- mesh size

TEST(ContourVertexCount, ResolutionTable) {
  struct Case {
    int16_t reso;
    float sites;
    int vertices;
  };
  const Case cases[] = {
      {0, 5, 121},     {0, 1000, 121},  {1, 5, 441},     {1, 30000, 441},  {2, 0, 25},
      {2, 4, 25},      {2, 25, 25},     {2, 26, 49},     {2, 49, 49},      {2, 50, 81},
      {2, 81, 81},     {2, 82, 121},    {2, 121, 121},   {2, 122, 169},    {2, 169, 169},
      {2, 170, 225},   {2, 225, 225},   {2, 226, 289},   {2, 289, 289},    {2, 290, 361},
      {2, 361, 361},   {2, 362, 441},   {2, 32767, 441},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ContourVertexCount(c.reso, c.sites), c.vertices) << "reso " << c.reso << ", sites " << c.sites;
}

// ---------------------------------------------------------------- mesh numbering

TEST(ContourMesh, OneRingIsAFanClosedAtSectorSeven) {
  const ContourMesh mesh = BuildContourMesh(geometryOnly(), 9);
  EXPECT_EQ(mesh.rings, 1);
  EXPECT_EQ(mesh.x.size(), 10u);
  const std::vector<Tri> expected = {{1, 2, 3}, {1, 3, 4}, {1, 4, 5}, {1, 5, 6},
                                     {1, 6, 7}, {1, 7, 8}, {1, 8, 9}, {1, 2, 9}};
  EXPECT_EQ(trianglesOf(mesh), expected);
}

TEST(ContourMesh, TwoRingsInSectorOrderWithTheClosure) {
  const ContourMesh mesh = BuildContourMesh(geometryOnly(), 25);
  EXPECT_EQ(mesh.rings, 2);
  EXPECT_EQ(mesh.x.size(), 26u);
  const std::vector<Tri> expected = {
      // ring 1
      {1, 2, 3}, {1, 3, 4}, {1, 4, 5}, {1, 5, 6}, {1, 6, 7}, {1, 7, 8}, {1, 8, 9}, {1, 2, 9},
      // ring 2, per sector: outward, inward, outward
      {2, 10, 11}, {2, 3, 11}, {3, 11, 12},    // k = 0
      {3, 12, 13}, {3, 4, 13}, {4, 13, 14},    // k = 1
      {4, 14, 15}, {4, 5, 15}, {5, 15, 16},    // k = 2
      {5, 16, 17}, {5, 6, 17}, {6, 17, 18},    // k = 3
      {6, 18, 19}, {6, 7, 19}, {7, 19, 20},    // k = 4
      {7, 20, 21}, {7, 8, 21}, {8, 21, 22},    // k = 5
      {8, 22, 23}, {8, 9, 23}, {9, 23, 24},    // k = 6
      {9, 24, 25}, {9, 2, 25}, {2, 10, 25},    // k = 7: the closure
  };
  EXPECT_EQ(trianglesOf(mesh), expected);
}

TEST(ContourMesh, EveryResolutionTilesTheTestCircle) {
  for (int V : {25, 49, 121, 441}) {
    const ContourMesh mesh = BuildContourMesh(geometryOnly(200, 190), V);
    const int R = mesh.rings;
    ASSERT_EQ((2 * R + 1) * (2 * R + 1), V);
    ASSERT_EQ(mesh.triangles.size(), static_cast<std::size_t>(8 * R * R));
    std::map<std::pair<int, int>, int> edgeUse;
    double area = 0;
    for (const auto& t : mesh.triangles) {
      for (int v : {t.a, t.b, t.c}) {
        ASSERT_GE(v, 1);
        ASSERT_LE(v, V);
      }
      const double a = std::fabs((mesh.x[t.b] - mesh.x[t.a]) * (mesh.y[t.c] - mesh.y[t.a]) -
                                 (mesh.x[t.c] - mesh.x[t.a]) * (mesh.y[t.b] - mesh.y[t.a])) / 2;
      EXPECT_GT(a, 1.0) << V;
      area += a;
      for (auto [p, q] : {std::pair{t.a, t.b}, std::pair{t.a, t.c}, std::pair{t.b, t.c}})
        ++edgeUse[{std::min(p, q), std::max(p, q)}];
    }
    // Together the triangles cover the outer 8R-gon once.
    const double n = 8.0 * R, r = 95;
    EXPECT_NEAR(area, n * r * r * std::sin(2 * std::numbers::pi / n) / 2, 1e-3 * area) << V;
    // Inner edges are shared by two triangles, the outer ring's edges belong to one.
    int boundary = 0;
    for (const auto& [edge, uses] : edgeUse) {
      EXPECT_LE(uses, 2) << edge.first << "-" << edge.second;
      boundary += uses == 1;
    }
    EXPECT_EQ(boundary, 8 * R) << V;
  }
}

TEST(ContourMesh, VerticesStartAtTheBottomAndGoCounterClockwise) {
  const ContourMesh mesh = BuildContourMesh(geometryOnly(200, 200), 25);
  // Ring 1 on r = 200·1/4 = 50 mm, ring 2 on the test circle (100 mm).
  EXPECT_EQ(mesh.x[1], 0);
  EXPECT_EQ(mesh.y[1], 0);
  EXPECT_FLOAT_EQ(mesh.x[2], 0);
  EXPECT_FLOAT_EQ(mesh.y[2], -50);
  EXPECT_NEAR(mesh.x[3], 50 * std::sqrt(0.5), 1e-4);  // 45° further: lower right
  EXPECT_NEAR(mesh.y[3], -50 * std::sqrt(0.5), 1e-4);
  EXPECT_NEAR(mesh.x[4], 50, 1e-4);  // right
  EXPECT_NEAR(mesh.y[4], 0, 1e-4);
  EXPECT_NEAR(mesh.x[6], 0, 1e-4);  // top
  EXPECT_NEAR(mesh.y[6], 50, 1e-4);
  EXPECT_NEAR(mesh.x[8], -50, 1e-4);  // left
  EXPECT_FLOAT_EQ(mesh.x[10], 0);
  EXPECT_FLOAT_EQ(mesh.y[10], -100);
  EXPECT_NEAR(mesh.x[14], 100, 1e-4);
  for (int d = 1; d <= 2; ++d) {
    const int first = (2 * d - 1) * (2 * d - 1) + 1;
    for (int m = 0; m < 8 * d; ++m) {
      const int i = first + m;
      EXPECT_NEAR(std::hypot(mesh.x[i], mesh.y[i]), 50.0 * d, 1e-4);
      // Angle measured from the bottom, counter-clockwise.
      double a = std::atan2(mesh.x[i], -mesh.y[i]);
      if (a < -1e-6) a += 2 * std::numbers::pi;
      EXPECT_NEAR(a, m * std::numbers::pi / (4 * d), 1e-5) << i;
    }
  }
}

TEST(ContourMesh, VertexValuesAreTheInterpolationOfTheMap) {
  const wafer w = polarMap(4, 200, 190, 1, [](float x, float y) { return 50 + x * 0.3f - y * 0.1f; });
  for (int V : {25, 121, 441}) {
    const ContourMesh mesh = BuildContourMesh(w, V);
    for (std::size_t i = 1; i < mesh.value.size(); ++i)
      ASSERT_EQ(mesh.value[i], Interpolation(w, mesh.x[i], mesh.y[i])) << V << " vertex " << i;
  }
}

TEST(ContourMesh, DegenerateCountsStayBounded) {
  for (int V : {0, -5}) {
    const ContourMesh mesh = BuildContourMesh(geometryOnly(), V);
    EXPECT_EQ(mesh.rings, 0);
    EXPECT_EQ(mesh.x.size(), 2u);  // the centre only
    EXPECT_TRUE(mesh.triangles.empty());
  }
  // Vertex numbers stay within 16-bit indices: at most 90 rings.
  EXPECT_EQ(BuildContourMesh(geometryOnly(), 1 << 30).rings, 90);
}

// ---------------------------------------------------------------- set-up, disc and flat

TEST(D2Contour, ScreenClearsAndDrawsTheWhiteDiscAtTheCentre) {
  wafer w = alternatingMap();
  RecordingSurface surface(SurfaceKind::Screen, 400, 300);
  ScriptedPrompter prompter;
  D2Contour(w, surface, 145, 5, 0, kAuto, 1, 0, prompter);
  ASSERT_GE(surface.calls.size(), 3u);
  EXPECT_EQ(surface.calls[0].op, SurfaceOp::Cls);
  EXPECT_EQ(surface.calls[1].op, SurfaceOp::Refresh);
  const SurfaceCall& disc = surface.calls[2];
  ASSERT_EQ(disc.op, SurfaceOp::Circle);
  EXPECT_FLOAT_EQ(disc.x1, 200);
  EXPECT_FLOAT_EQ(disc.y1, 150);
  EXPECT_FLOAT_EQ(disc.x2, 145);
  EXPECT_EQ(disc.colour, kBlackRgb);
  EXPECT_EQ(disc.state.FillColor, kWhiteRgb);
  EXPECT_EQ(disc.state.DrawStyle, 0);
  // A notch: no cut, no flat line.
  EXPECT_TRUE(surface.callsOf(SurfaceOp::FilledBox).empty());
  EXPECT_TRUE(linesOf(surface, kLightRedRgb).empty());
  EXPECT_TRUE(prompter.shown.empty());
}

TEST(D2Contour, FlatCutsTheDiscOnScreenOnly) {
  wafer w = alternatingMap(0.9f);
  RecordingSurface screen(SurfaceKind::Screen, 400, 400);
  screen.BackColor = kButtonFace;
  ScriptedPrompter prompter;
  drawScreen(w, screen, prompter);
  // f = 0.8, q = 0.6: y_f = 200 + 0.8·195 = 356, half width 117.
  const auto boxes = screen.callsOf(SurfaceOp::FilledBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].colour, kButtonFace);
  EXPECT_NEAR(boxes[0].x1, 200 - 117, 1e-3);
  EXPECT_NEAR(boxes[0].y1, 356, 1e-3);
  EXPECT_NEAR(boxes[0].x2, 200 + 117, 1e-3);
  EXPECT_FLOAT_EQ(boxes[0].y2, 400);
  const auto flat = linesOf(screen, kLightRedRgb);
  ASSERT_EQ(flat.size(), 1u);
  EXPECT_NEAR(flat[0].x1, 83, 1e-3);
  EXPECT_NEAR(flat[0].x2, 317, 1e-3);
  EXPECT_FLOAT_EQ(flat[0].y1, flat[0].y2);
  EXPECT_NEAR(flat[0].y1, 356, 1e-3);
  // The cut comes right after the disc, before any level.
  EXPECT_EQ(screen.calls[3].op, SurfaceOp::FilledBox);
  EXPECT_EQ(screen.calls[4].op, SurfaceOp::Line);

  RecordingSurface page(SurfaceKind::Printer, 12000, 9000);
  D2Contour(w, page, 4445, 5, 0, kAuto, 1, 0, prompter, 240, 360, 8895, 8895);
  EXPECT_TRUE(page.callsOf(SurfaceOp::FilledBox).empty());
  EXPECT_TRUE(linesOf(page, kLightRedRgb).empty());
  EXPECT_FALSE(linesOf(page, kGreenRgb).empty());
}

TEST(D2Contour, PrinterStaysInTwipsWithoutClearing) {
  wafer w = polarMap(2, 200, 190, 1, [](float x, float) { return 100 + x; });
  RecordingSurface page(SurfaceKind::Printer, 12000, 9000);
  ScriptedPrompter prompter;
  D2Contour(w, page, 4445, 5, 2, kAuto, 1, 0, prompter, 240, 360, 8895, 8895);
  EXPECT_TRUE(page.callsOf(SurfaceOp::Cls).empty());
  EXPECT_TRUE(page.callsOf(SurfaceOp::Refresh).empty());
  // Centre round(8895/2 + 240) = round(4687.5) = 4688 and round(4807.5) = 4808 (halves to even).
  const auto discs = page.callsOf(SurfaceOp::Circle);
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_FLOAT_EQ(discs[0].x1, 4688);
  EXPECT_FLOAT_EQ(discs[0].y1, 4808);
  EXPECT_FLOAT_EQ(discs[0].x2, 4445);
  // Site 1 is the centre: its minus mark has half-size 45 twips.
  const auto marks = linesOf(page, kBlackRgb);
  ASSERT_FALSE(marks.empty());
  EXPECT_FLOAT_EQ(marks[0].x1, 4688 - 45);
  EXPECT_FLOAT_EQ(marks[0].x2, 4688 + 45);
  EXPECT_FLOAT_EQ(marks[0].y1, 4808);
  EXPECT_FLOAT_EQ(marks[0].y2, 4808);
}

// ---------------------------------------------------------------- tracing

// Centre 10 = the mean, ring 1 alternating 8/12: in every fan triangle (1, a, b) the level
// passes through corner 1, so all three edges count as crossed and the segment runs from
// the (1, 2) crossing (corner 1 itself) to the (2, 3) crossing, not to the (1, 3) one.
TEST(D2Contour, LevelThroughAVertexRunsToTheTwoThreeCrossing) {
  wafer w = alternatingMap();
  ASSERT_EQ(w.mean, 10);
  RecordingSurface surface(SurfaceKind::Screen, 400, 400);
  ScriptedPrompter prompter;
  drawScreen(w, surface, prompter, 1000);  // interval 100: the mean is the only level
  const auto lines = linesOf(surface, kGreenRgb);
  // Every triangle has corners of 8 and 12, so each gives exactly one segment.
  ASSERT_EQ(lines.size(), 32u);
  for (const auto& l : lines) EXPECT_EQ(l.state.DrawWidth, 2);
  // (1, 2, 3): centre to the midpoint of vertices 2 (0, −50) and 3 (35.36, −35.36),
  // rounded to (18, −43).
  EXPECT_FLOAT_EQ(lines[0].x1, 200);
  EXPECT_FLOAT_EQ(lines[0].y1, 200);
  EXPECT_FLOAT_EQ(lines[0].x2, 200 + kS * 18);
  EXPECT_FLOAT_EQ(lines[0].y2, 200 + kS * 43);
  // The closure (1, 2, 9): to the midpoint of vertices 2 and 9 (−35.36, −35.36).
  EXPECT_FLOAT_EQ(lines[7].x1, 200);
  EXPECT_FLOAT_EQ(lines[7].y1, 200);
  EXPECT_FLOAT_EQ(lines[7].x2, 200 - kS * 18);
  EXPECT_FLOAT_EQ(lines[7].y2, 200 + kS * 43);
  // (2, 10, 11) = 8, 8, 12: (1, 2) is not crossed (equal values), so (1, 3) to (2, 3):
  // midpoint of 2 and 11 (38.27, −92.39) → (19, −71); of 10 (0, −100) and 11 → (19, −96).
  EXPECT_FLOAT_EQ(lines[8].x1, 200 + kS * 19);
  EXPECT_FLOAT_EQ(lines[8].y1, 200 + kS * 71);
  EXPECT_FLOAT_EQ(lines[8].x2, 200 + kS * 19);
  EXPECT_FLOAT_EQ(lines[8].y2, 200 + kS * 96);
  // (2, 3, 11) = 8, 12, 12: (1, 2) to (1, 3), as (2, 3) is not crossed.
  EXPECT_FLOAT_EQ(lines[9].x1, 200 + kS * 18);
  EXPECT_FLOAT_EQ(lines[9].y1, 200 + kS * 43);
  EXPECT_FLOAT_EQ(lines[9].x2, 200 + kS * 19);
  EXPECT_FLOAT_EQ(lines[9].y2, 200 + kS * 71);
  // No other levels, no marks.
  EXPECT_EQ(surface.callsOf(SurfaceOp::Line).size(), 32u);
}

// A crossing at exactly −2.5 mm snaps to −2 (halves to even), not −3.
TEST(D2Contour, CrossingsRoundToWholeMillimetresHalvesToEven) {
  // Centre 0, vertices 2 and 3 at 20: the level 1 meets the edge (1, 2) at 1/20 of 50 mm.
  wafer w = meshSitesMap([](int ring, int m) {
    if (ring == 1) return m <= 1 ? 20.0f : (m == 7 ? -20.0f : 0.0f);
    if (ring == 2) return m == 8 ? -20.0f : 0.0f;
    return 0.0f;
  });
  ASSERT_EQ(w.mean, 0);
  w.setMaximalMinial(10, -10);  // interval 10 % of |maximal| = 1: levels 1 .. 9 upwards
  RecordingSurface surface(SurfaceKind::Screen, 400, 400);
  ScriptedPrompter prompter;
  drawScreen(w, surface, prompter, 10);
  const auto red = linesOf(surface, kRedRgb);
  ASSERT_FALSE(red.empty());
  // (1, 2, 3) = 0, 20, 20: from (0, −2.5) → (0, −2) to (1.77, −1.77) → (2, −2).
  EXPECT_FLOAT_EQ(red[0].x1, 200);
  EXPECT_FLOAT_EQ(red[0].y1, 200 + kS * 2);
  EXPECT_FLOAT_EQ(red[0].x2, 200 + kS * 2);
  EXPECT_FLOAT_EQ(red[0].y2, 200 + kS * 2);
  EXPECT_EQ(red[0].state.DrawWidth, 1);
}

TEST(D2Contour, MeanIsHeavyGreenThenRedUpwardsAndBlueDownwards) {
  wafer w = symmetricMap();
  RecordingSurface surface(SurfaceKind::Screen, 400, 400);
  ScriptedPrompter prompter;
  drawScreen(w, surface, prompter, 10);
  // The levels in drawing order, by the colour in force at each level's Refresh.
  std::vector<Rgb> order;
  bool afterDisc = false;
  for (const auto& c : surface.calls) {
    if (c.op == SurfaceOp::Circle) afterDisc = true;
    if (afterDisc && c.op == SurfaceOp::Refresh) order.push_back(c.state.ForeColor);
  }
  std::vector<Rgb> expected = {kBlackRgb, kGreenRgb};  // after the flat step, the mean
  expected.insert(expected.end(), 9, kRedRgb);
  expected.insert(expected.end(), 9, kBlueRgb);
  EXPECT_EQ(order, expected);
  for (const auto& c : surface.callsOf(SurfaceOp::Line)) {
    EXPECT_EQ(c.colour, c.state.ForeColor);
    EXPECT_EQ(c.state.DrawWidth, c.colour == kGreenRgb ? 2 : 1);
  }
  EXPECT_FALSE(linesOf(surface, kGreenRgb).empty());
  EXPECT_FALSE(linesOf(surface, kRedRgb).empty());
  EXPECT_FALSE(linesOf(surface, kBlueRgb).empty());
  EXPECT_EQ(surface.ForeColor, kBlackRgb);
  EXPECT_EQ(surface.DrawWidth, 1);
}

TEST(D2Contour, BlackAndWhiteDrawsEveryLevelBlack) {
  wafer w = symmetricMap();
  RecordingSurface surface(SurfaceKind::Screen, 400, 400);
  ScriptedPrompter prompter;
  drawScreen(w, surface, prompter, 10, 0, 0);
  const auto lines = surface.callsOf(SurfaceOp::Line);
  ASSERT_FALSE(lines.empty());
  int heavy = 0;
  for (const auto& c : lines) {
    EXPECT_EQ(c.colour, kBlackRgb);
    heavy += c.state.DrawWidth == 2;
  }
  EXPECT_GT(heavy, 0);  // the mean is still heavy
  EXPECT_LT(heavy, static_cast<int>(lines.size()));
}

// ---------------------------------------------------------------- intervals

TEST(D2Contour, IntervalFallsBackToMaximalThenMinimal) {
  struct Case {
    const char* what;
    float offset;  // added to every value
    bool userScale;
    float maximal, minimal;
    float distance;
    int up, down;
  };
  const Case cases[] = {
      // mean 0, maximal 10, 10 %: interval 1, levels 1..9 and −1..−9.
      {"maximal", 0, false, 0, 0, 10, 9, 9},
      // The upper user limit decides the interval; downwards the data minimum −10 stops.
      {"user maximal", 0, true, 10, -20, 10, 9, 9},
      {"user maximal 20", 0, true, 20, 0, 10, 9, 4},
      // maximal 0: 10 % of |minimal| = 2: no level below maximal, −2, −4, −6, −8.
      {"minimal", 0, true, 0, -20, 10, 0, 4},
      // A mean of 100 decides itself: 2 % → 2; 102 .. 108 and 98 .. 92.
      {"mean", 100, false, 0, 0, 2, 4, 4},
  };
  for (const Case& c : cases) {
    const float offset = c.offset;
    static const float ring1[8] = {0, 4, 5, 4, 0, -4, -5, -4};
    static const float ring2[16] = {0, 4, 7, 9, 10, 9, 7, 4, 0, -4, -7, -9, -10, -9, -7, -4};
    wafer w = meshSitesMap([offset](int ring, int m) {
      return offset + (ring == 0 ? 0.0f : ring == 1 ? ring1[m] : ring2[m]);
    });
    if (c.userScale) w.setMaximalMinial(c.maximal, c.minimal);
    RecordingSurface surface(SurfaceKind::Screen, 400, 400);
    ScriptedPrompter prompter;
    drawScreen(w, surface, prompter, c.distance);
    EXPECT_EQ(levelsIn(surface, kGreenRgb), 1) << c.what;
    EXPECT_EQ(levelsIn(surface, kRedRgb), c.up) << c.what;
    EXPECT_EQ(levelsIn(surface, kBlueRgb), c.down) << c.what;
    EXPECT_TRUE(prompter.shown.empty()) << c.what;
  }
}

TEST(D2Contour, TooSmallIntervalShowsItsMessageOncePerMap) {
  struct Case {
    const char* what;
    float value;
    float distance;
  };
  const Case cases[] = {{"interval 0", 7, 0}, {"all zero", 0, 5}, {"negative interval", 7, -5}};
  for (const Case& c : cases) {
    for (float flat : {1.0f, 0.9f}) {
      const float value = c.value;
      wafer w = meshSitesMap([value](int, int) { return value; }, flat);
      ScriptedPrompter prompter;
      RecordingSurface first(SurfaceKind::Screen, 400, 400);
      drawScreen(w, first, prompter, c.distance, 2);
      ASSERT_EQ(prompter.shown.size(), 1u) << c.what;
      EXPECT_EQ(prompter.shown[0].text, "Difference of Mean, Maximum, and Minimum too small");
      EXPECT_EQ(prompter.shown[0].title, "No Contour Plot possible");
      EXPECT_EQ(prompter.shown[0].buttons, MessageButtons::Ok);
      EXPECT_TRUE(prompter.shown[0].systemModal);
      EXPECT_FALSE(w.contourMsgPending());
      // Only the disc (and the flat): nothing after step 5, no marks.
      std::vector<SurfaceOp> expected = {SurfaceOp::Cls, SurfaceOp::Refresh, SurfaceOp::Circle};
      if (flat != 1) expected.insert(expected.end(), {SurfaceOp::FilledBox, SurfaceOp::Line});
      expected.push_back(SurfaceOp::Refresh);
      EXPECT_EQ(opsOf(first), expected) << c.what;

      // The second drawing of the same map is silent and draws the same.
      RecordingSurface second(SurfaceKind::Screen, 400, 400);
      drawScreen(w, second, prompter, c.distance, 2);
      EXPECT_EQ(prompter.shown.size(), 1u) << c.what;
      EXPECT_EQ(opsOf(second), expected) << c.what;

      // A fresh map asks again.
      w.reset();
      EXPECT_TRUE(w.contourMsgPending());
    }
  }
}

TEST(D2Contour, FewerThanFourSitesDrawDiscAndFlatOnly) {
  wafer w = test::threeSiteMap(0.9f);
  ScriptedPrompter prompter;
  RecordingSurface surface(SurfaceKind::Screen, 400, 400);
  drawScreen(w, surface, prompter, 0, 2);  // interval 0 and marks asked for: neither matters
  EXPECT_EQ(opsOf(surface), (std::vector<SurfaceOp>{SurfaceOp::Cls, SurfaceOp::Refresh, SurfaceOp::Circle,
                                                    SurfaceOp::FilledBox, SurfaceOp::Line, SurfaceOp::Refresh}));
  EXPECT_EQ(surface.calls[4].colour, kLightRedRgb);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_TRUE(w.contourMsgPending());
}

// ---------------------------------------------------------------- marks

void expectMarks(const std::vector<SurfaceCall>& lines, const std::vector<std::pair<float, float>>& places,
                 const std::vector<bool>& plus, float xc, float yc, float s, float t) {
  std::size_t k = 0;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const float X = static_cast<float>(PixelOf(places[i].first * s + xc));
    const float Y = static_cast<float>(PixelOf(yc - places[i].second * s));
    ASSERT_LT(k, lines.size());
    EXPECT_FLOAT_EQ(lines[k].x1, X - t) << i;
    EXPECT_FLOAT_EQ(lines[k].y1, Y) << i;
    EXPECT_FLOAT_EQ(lines[k].x2, X + t) << i;
    EXPECT_FLOAT_EQ(lines[k].y2, Y) << i;
    EXPECT_EQ(lines[k].state.DrawWidth, 1);
    ++k;
    if (plus[i]) {
      ASSERT_LT(k, lines.size());
      EXPECT_FLOAT_EQ(lines[k].x1, X) << i;
      EXPECT_FLOAT_EQ(lines[k].y1, Y - t) << i;
      EXPECT_FLOAT_EQ(lines[k].x2, X) << i;
      EXPECT_FLOAT_EQ(lines[k].y2, Y + t) << i;
      ++k;
    }
  }
  EXPECT_EQ(k, lines.size());
}

TEST(D2Contour, ExactMarksSitAtTheSitesConvertedAtTheMeshVertices) {
  // 25 sites on rings that are not the mesh's: the two kinds of marks differ.
  wafer w = polarMap(2, 200, 190, 1, [](float x, float y) { return 100 + x - 0.5f * y; });
  ASSERT_EQ(ContourVertexCount(kAuto, w.GetNop()), 25);
  const float s = kSt / 100.0f;

  {
    RecordingSurface surface(SurfaceKind::Screen, 400, 400);
    ScriptedPrompter prompter;
    drawScreen(w, surface, prompter, 5, 2);
    std::vector<std::pair<float, float>> places;
    std::vector<bool> plus;
    for (int k = 1; k <= w.siteCount(); ++k) {
      places.emplace_back(w.siteX(k), w.siteY(k));
      plus.push_back(w.siteValue(k) > w.mean);
    }
    expectMarks(linesOf(surface, kBlackRgb), places, plus, 200, 200, s, 3);
  }
  {
    RecordingSurface surface(SurfaceKind::Screen, 400, 400);
    ScriptedPrompter prompter;
    drawScreen(w, surface, prompter, 5, 1);
    const ContourMesh mesh = BuildContourMesh(w, 25);
    std::vector<std::pair<float, float>> places;
    std::vector<bool> plus;
    for (int i = 1; i <= 25; ++i) {
      places.emplace_back(mesh.x[i], mesh.y[i]);
      plus.push_back(mesh.value[i] > w.mean);
    }
    expectMarks(linesOf(surface, kBlackRgb), places, plus, 200, 200, s, 3);
  }
  for (int16_t none : {0, 3, -1}) {
    RecordingSurface surface(SurfaceKind::Screen, 400, 400);
    ScriptedPrompter prompter;
    drawScreen(w, surface, prompter, 5, none);
    EXPECT_TRUE(linesOf(surface, kBlackRgb).empty()) << none;
  }
}

// ---------------------------------------------------------------- guards

// Counts levels and lines without keeping them: for drawings with very many levels.
class CountingSurface final : public PlotSurface {
 public:
  SurfaceKind kind() const override { return SurfaceKind::Screen; }
  float TextWidth(std::string_view) const override { return 0; }
  float TextHeight(std::string_view) const override { return 0; }
  std::map<Rgb, long> refreshes;
  long lines = 0;
  bool allFinite = true;

 protected:
  void doCls() override {}
  void doRefresh() override { ++refreshes[ForeColor]; }
  void doLine(float x1, float y1, float x2, float y2, Rgb) override {
    ++lines;
    allFinite = allFinite && std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
  }
  void doBox(float, float, float, float, Rgb, bool) override {}
  void doCircle(float, float, float, Rgb, float) override {}
  void doPolygon(const PlotPoint*, int) override {}
  void doPrint(std::string_view) override {}
};

TEST(D2Contour, AnIntervalLostInSinglePrecisionEndsTheLoops) {
  // Mean 1000: 1e-6 % of it is 1e-5, less than half a step of a Single near 1000.
  wafer w = meshSitesMap([](int ring, int m) { return 1000.0f + (ring == 0 ? 0.0f : (m % 2 ? 100.0f : -100.0f)); });
  ASSERT_EQ(w.mean, 1000);
  CountingSurface surface;
  surface.ScaleWidth = surface.ScaleHeight = 400;
  ScriptedPrompter prompter;
  D2Contour(w, surface, kSt, 1e-6f, 0, kAuto, 1, 0, prompter);
  EXPECT_LE(surface.refreshes[kRedRgb], 1);
  EXPECT_LE(surface.refreshes[kBlueRgb], 1);
}

TEST(D2Contour, LevelsPerDirectionAreBounded) {
  // Mean about 1 with the smallest interval the dialogs allow (0.001 %: 1e-5) and an upper
  // limit of a million: the upward loop stops after 100 000 levels.
  wafer w = meshSitesMap([](int ring, int m) { return 1.0f + (ring == 0 ? 0.0f : (m % 2 ? 0.5f : -0.5f)); });
  w.setMaximalMinial(1e6f, 0);
  CountingSurface surface;
  surface.ScaleWidth = surface.ScaleHeight = 400;
  ScriptedPrompter prompter;
  D2Contour(w, surface, kSt, 0.001f, 0, kAuto, 1, 0, prompter);
  EXPECT_EQ(surface.refreshes[kRedRgb], 100000);
  // Downwards the data minimum 0.5 comes first: about 50 000 levels, all drawn.
  EXPECT_GT(surface.refreshes[kBlueRgb], 49000);
  EXPECT_LT(surface.refreshes[kBlueRgb], 51000);
  EXPECT_GT(surface.lines, 0);
}

TEST(D2Contour, NonFiniteValuesAndGeometryDrawNoInvalidLines) {
  struct Case {
    const char* what;
    float bad;
    float waferDiam;
  };
  const Case cases[] = {
      {"infinite value", INFINITY, 200},
      {"NaN value", NAN, 200},
      {"zero wafer diameter", 12, 0},
  };
  for (const Case& c : cases) {
    const float bad = c.bad;
    wafer w = meshSitesMap([bad](int ring, int m) {
      if (ring == 2 && m == 3) return bad;
      return ring == 0 ? 10.0f : (m % 2 ? 12.0f : 8.0f);
    });
    w.WafDiam = c.waferDiam;
    for (int16_t marks : {0, 1, 2}) {
      CountingSurface surface;
      surface.ScaleWidth = surface.ScaleHeight = 400;
      ScriptedPrompter prompter;
      D2Contour(w, surface, kSt, 5, marks, kAuto, 1, 0, prompter);
      EXPECT_TRUE(surface.allFinite) << c.what << " marks " << marks;
    }
  }
}

}  // namespace
}  // namespace delvaris
