/*
 * Draws the wafer summary on a recording surface and reads the print calls back, to check where
 * the blocks stand for a given width, what their rows say and how long texts are cut. The surface
 * and the map are handed over before DrawWaferData, which takes the full width and the height at
 * which the summary starts.
 */
#include "plots/view_bitmap.h"

#include <gtest/gtest.h>

#include "plots/recording_surface.h"

namespace delvaris {
namespace {

// The fab text is longer than a row shows, so the tests can see it cut; a and b alone decide the
// statistics.
wafer remarkedMap(float a, float b) {
  wafer w;
  w.WafDiam = 200;
  w.test_diam = 190;
  w.flat_ratio = 1;
  w.fab = "A fab name of forty characters, no less!";
  w.filename = "lot7.map";
  w.SetNop(2);
  w.SetGridValue(0, 0, a);
  w.SetGridValue(1, 0, b);
  w.MaxMin();
  return w;
}

// Where each block title went: the underlined texts.
std::vector<std::pair<float, float>> titleCorners(const RecordingSurface& s) {
  std::vector<std::pair<float, float>> corners;
  for (const auto& c : s.callsOf(SurfaceOp::Print))
    if (c.state.Font.underline) corners.emplace_back(c.currentX, c.currentY);
  return corners;
}

// Gives the first match. The pointer leads into s.calls, so it holds only until more calls are
// recorded.
const SurfaceCall* printed(const RecordingSurface& s, const std::string& text) {
  for (const auto& c : s.calls)
    if (c.op == SurfaceOp::Print && c.text == text) return &c;
  return nullptr;
}

TEST(viewbitmap, BlocksArePlacedByTheWidth) {
  struct Case {
    float width;
    int added;
    std::vector<std::pair<float, float>> corners;  // remarks, statistics, size
  };
  const float h = 3000;
  // A width of 4000 stacks the blocks, 6000 puts two abreast with the third below, and 8000 fits
  // all three in one row. Block rows are 2400 apart.
  const Case cases[] = {
      {4000, 6600, {{100, h}, {100, h + 2400}, {100, h + 4800}}},
      {6000, 4400, {{100, h}, {2950, h}, {100, h + 2400}}},
      {8000, 3000, {{100, h}, {2607, h}, {5214, h}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(viewbitmap::HeightAdded(c.width), c.added);
    const wafer w = remarkedMap(1, 2);
    RecordingSurface picture(SurfaceKind::Printer, c.width, h + static_cast<float>(c.added));
    viewbitmap summary(NumberLocale::point());
    summary.BitmapObj(&picture);
    summary.WaferObj(&w);
    summary.DrawWaferData(c.width, h);
    EXPECT_EQ(titleCorners(picture), c.corners) << c.width;
    const SurfaceCall* footer = printed(picture, "DELVARIS for Win95/NT 1.0");
    ASSERT_NE(footer, nullptr);
    // The footer stands 400 above the bottom of the enlarged picture: at width 8000 that is 3000 +
    // 3000 - 400 = 5600.
    EXPECT_EQ(footer->currentY, h + static_cast<float>(c.added) - 400);
    EXPECT_TRUE(footer->state.Font.bold);
    EXPECT_EQ(picture.Font.size, 10);
    EXPECT_FALSE(picture.Font.bold);
  }
}

TEST(viewbitmap, RowsAndTheirTexts) {
  const wafer w = remarkedMap(0.0003f, 0.0005f);
  RecordingSurface picture(SurfaceKind::Printer, 8000, 4000);
  viewbitmap summary(NumberLocale::point());
  summary.BitmapObj(&picture);
  summary.WaferObj(&w);
  summary.DrawWaferData(8000, 1000);
  const SurfaceCall* fab = printed(picture, "A fab name of f");  // first 15 characters
  ASSERT_NE(fab, nullptr);
  EXPECT_EQ(fab->currentX, 100 + 1300);
  // Rows start 360 below the block's top and are 240 apart, so this is the second row.
  EXPECT_EQ(fab->currentY, 1000 + 360 + 240);
  EXPECT_NE(printed(picture, "0.0004"), nullptr);  // the mean, never shown as zero
  EXPECT_NE(printed(picture, "Notch"), nullptr);
  EXPECT_NE(printed(picture, "200.00 mm"), nullptr);
  EXPECT_NE(printed(picture, "lot7.map"), nullptr);
  // The deviation of 0.0003 and 0.0005 is 0.0001414, and divided by the mean 0.0004 that is 35.36
  // %.
  EXPECT_NE(printed(picture, "35.36 %"), nullptr);  // the relative deviation row
  // Half the span over the middle: 0.0002 / 0.0008 = 25 %.
  EXPECT_NE(printed(picture, "25.00 %"), nullptr);  // high/low variation

  // Mean 0: the relative deviation row stays empty.
  const wafer zero = remarkedMap(-1, 1);
  RecordingSurface second(SurfaceKind::Printer, 8000, 4000);
  summary.BitmapObj(&second);
  summary.WaferObj(&zero);
  summary.DrawWaferData(8000, 1000);
  const float statsX = 2607 + 1300, row4 = 1000 + 360 + 240 * 4;
  for (const auto& c : second.callsOf(SurfaceOp::Print)) {
    // Passes whether an empty text is printed here or nothing at all.
    if (c.currentX == statsX && c.currentY == row4) {
      EXPECT_EQ(c.text, "");
    }
  }
}

TEST(viewbitmap, TextsAreCutToTheirWidth) {
  const wafer w = remarkedMap(1, 2);
  RecordingSurface picture(SurfaceKind::Printer, 8000, 4000);
  picture.Font.size = 200;  // 150 twips a character in the recording: 8 fit in 1200
  viewbitmap summary(NumberLocale::point());
  summary.BitmapObj(&picture);
  summary.WaferObj(&w);
  summary.DrawWaferData(8000, 1000);
  // Fifteen characters would need 15 * 150 = 2250 twips, so here the width decides and not the
  // character limit.
  EXPECT_NE(printed(picture, "A fab na"), nullptr);
}

}  // namespace
}  // namespace delvaris
