/*
 * Draws the small wafer outline onto a recording surface and checks the logged calls, so no real
 * window is needed. A flat_ratio of 1 must give a notch, and the smaller ratios tried give a
 * straight flat. Both start from a filled circle, whose rim is then cut by a background-coloured
 * polygon and closed with lines along the new edge.
 */
#include "plots/flat_notch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "plots/recording_surface.h"

namespace delvaris {
namespace {

// Only flat_ratio is set, since it selects the shape here; no sites are added.
wafer withFlatRatio(float ratio) {
  wafer w;
  w.flat_ratio = ratio;
  return w;
}

TEST(FlatNotchShow, NotchCaptionAndRedVAtTheBottom) {
  RecordingSurface pic(SurfaceKind::Screen, 68, 68);
  std::string caption = "Flat";
  FlatNotchShow(withFlatRatio(1), &caption, pic, 34, 34, 30, 0, 90);
  EXPECT_EQ(caption, "Notch");
  ASSERT_EQ(pic.calls[0].op, SurfaceOp::Cls);
  const auto circles = pic.callsOf(SurfaceOp::Circle);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_FLOAT_EQ(circles[0].x2, 30);
  EXPECT_FLOAT_EQ(circles[0].aspect, 1);
  EXPECT_EQ(circles[0].state.FillColor, PaletteColour(kWhite));
  EXPECT_EQ(circles[0].state.FillStyle, 0);

  const auto cut = pic.callsOf(SurfaceOp::Polygon);
  ASSERT_EQ(cut.size(), 1u);
  ASSERT_EQ(cut[0].points.size(), 5u);
  // P1 = (34 + 30 sin 10°, 34 + 30 cos 10°) = (39.21, 63.54), tip = (34, 58).
  EXPECT_EQ(cut[0].points[0], (PlotPoint{39, 64}));
  EXPECT_EQ(cut[0].points[1], (PlotPoint{34, 58}));
  EXPECT_EQ(cut[0].points[2], (PlotPoint{29, 64}));
  // Five pixels below the rim point at y = 64, so the patch also covers the arc, whose lowest
  // point is 34 + 30 = 64.
  EXPECT_EQ(cut[0].points[3], (PlotPoint{29, 69}));
  EXPECT_EQ(cut[0].state.FillColor, pic.BackColor);

  const auto lines = pic.callsOf(SurfaceOp::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].colour, PaletteColour(kLightRed));
  EXPECT_FLOAT_EQ(lines[0].x2, 34);
  EXPECT_FLOAT_EQ(lines[0].y2, 58);
  EXPECT_FLOAT_EQ(lines[1].x1, 34);  // continued from the tip
  EXPECT_NEAR(lines[1].x2, 34 - 30 * std::sin(10 * 3.14159265 / 180), 1e-4);
  EXPECT_EQ(pic.calls.back().op, SurfaceOp::Refresh);
  EXPECT_EQ(pic.ForeColor, pic.BackColor);
}

TEST(FlatNotchShow, FlatIsAChordAndLeavesTheCaption) {
  // Both ratios expect the same chord at ±35°, about y = 58.6: the ratio selects the flat but does
  // not scale it.
  for (float ratio : {0.98f, 0.5f}) {
    RecordingSurface pic(SurfaceKind::Screen, 68, 68);
    std::string caption = "Flat";
    FlatNotchShow(withFlatRatio(ratio), &caption, pic, 34, 34, 30, 0, 90);
    EXPECT_EQ(caption, "Flat");
    const auto lines = pic.callsOf(SurfaceOp::Line);
    ASSERT_EQ(lines.size(), 1u);
    // A = (34 + 30 sin 35°, 34 + 30 cos 35°), B mirrored: a chord at the bottom.
    EXPECT_NEAR(lines[0].x1, 34 + 30 * std::sin(35 * 3.14159265 / 180), 1e-4);
    EXPECT_NEAR(lines[0].y1, 34 + 30 * std::cos(35 * 3.14159265 / 180), 1e-4);
    EXPECT_NEAR(lines[0].x2, 34 - 30 * std::sin(35 * 3.14159265 / 180), 1e-4);
    EXPECT_FLOAT_EQ(lines[0].y1, lines[0].y2);
    EXPECT_EQ(pic.callsOf(SurfaceOp::Polygon).at(0).points.size(), 4u);
  }
}

TEST(FlatNotchShow, TurnedAndTilted) {
  RecordingSurface pic(SurfaceKind::Screen, 68, 68);
  // A null caption must be accepted even for a notch, the case that otherwise rewrites the text.
  FlatNotchShow(withFlatRatio(1), nullptr, pic, 34, 34, 30, 90, 35);
  const auto circle = pic.callsOf(SurfaceOp::Circle).at(0);
  EXPECT_NEAR(circle.aspect, std::sin(35 * 3.14159265 / 180), 1e-6);  // height 2·R·sin 35°
  // phi 90: the notch tip lies on the right-hand side.
  const auto lines = pic.callsOf(SurfaceOp::Line);
  // The tip sits at 0.8 of the radius, so x = 34 + 24 = 58; at this angle it has no vertical
  // offset for the tilt to shrink.
  EXPECT_NEAR(lines[0].x2, 34 + 0.8f * 30, 1e-3);
  EXPECT_NEAR(lines[0].y2, 34, 1e-3);
}

}  // namespace
}  // namespace delvaris
