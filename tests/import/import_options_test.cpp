/*
 * Tests the parts of the import dialog that work without a window: the checks on typed options and
 * the tiles from which a user picks a record or a column. DiameterInputError takes both boxes as
 * text and returns the faults, or nothing when they are accepted. PickerTiles is filled either
 * record by record through SetWaferfile or with all columns at once through GetCol, and that
 * choice sets its mode and caption. Row count and scroll range follow from the number of tiles
 * alone.
 */
#include <gtest/gtest.h>

#include "import/import_options_check.h"
#include "import/picker_tiles.h"

namespace delvaris {
namespace {

TEST(ImportOptionsCheck, DiameterBoxes) {
  struct Case {
    const char* test;
    const char* waf;
    bool comma;
    const char* error;  // nullptr: accepted
  };
  // 999 is the largest diameter accepted here, and 1000 and 1 are refused. Two faults give two
  // lines in the order test, wafer. The comparison of the diameters has no line break at its end,
  // unlike the other messages.
  const Case cases[] = {
      {"194", "200", false, nullptr},
      {"200", "200", false, nullptr},  // equal diameters are fine
      {"999", "999", false, nullptr},
      {"99,5", "150,5", true, nullptr},
      {"1", "200", false, "Test diameter not valid\n"},
      {"194", "1000", false, "Wafer diameter not valid\n"},
      {"", "", false, "Test diameter can not be empty\nWafer diameter can not be empty\n"},
      {"abc", "", false, "Test diameter must be numeric\nWafer diameter can not be empty\n"},
      {"99.5", "200", true, "Test diameter must be numeric\n"},
      {"194", "150", false, "Test diameter can not be greater than wafer diameter."},
  };
  for (const auto& c : cases) {
    const auto error = DiameterInputError(c.test, c.waf, c.comma ? NumberLocale::comma() : NumberLocale::point());
    if (!c.error)
      EXPECT_FALSE(error) << c.test << " / " << c.waf << ": " << *error;
    else
      EXPECT_EQ(error.value_or("(accepted)"), c.error) << c.test << " / " << c.waf;
  }
}

TEST(ImportOptionsCheck, DelimitersAndFlatTexts) {
  EXPECT_EQ(DelimiterText(DelimiterChoice::Blank, "x"), " ");
  EXPECT_EQ(DelimiterText(DelimiterChoice::Tab, "x"), "\t");
  EXPECT_EQ(DelimiterText(DelimiterChoice::Comma, "x"), ",");
  EXPECT_EQ(DelimiterText(DelimiterChoice::Semicolon, "x"), ";");
  // The typed text counts for Other alone, where it may be longer than one character or empty; the
  // choices above ignore the same "x".
  EXPECT_EQ(DelimiterText(DelimiterChoice::Other, "||"), "||");
  EXPECT_EQ(DelimiterText(DelimiterChoice::Other, ""), "");

  EXPECT_EQ(FlatText(false, NumberLocale::point()), "1");
  EXPECT_EQ(FlatText(true, NumberLocale::point()), "0.98");
  EXPECT_EQ(FlatText(true, NumberLocale::comma()), "0,98");
  // The text 1 is what FlatText gives for a wafer without a flat, so it reads as a notch. An empty
  // text does not.
  EXPECT_TRUE(IsNotchText("1", NumberLocale::point()));
  EXPECT_FALSE(IsNotchText("0.98", NumberLocale::point()));
  EXPECT_FALSE(IsNotchText("", NumberLocale::point()));
}

// Puts the values on a row at x = 0, 1, 2 and so on. SetNop comes first to size the map, and
// MaxMin last, once the values its statistics rest on are in: {1, 2} has the mean 1.5.
wafer mapWith(std::initializer_list<float> values) {
  wafer w;
  w.SetNop(static_cast<float>(values.size()));
  float x = 0;
  for (float v : values) w.SetGridValue(x++, 0, v);
  w.MaxMin();
  return w;
}

TEST(PickerTiles, RecordTilesAreTitledByHeaderOrNumber) {
  PickerTiles tiles(NumberLocale::comma());
  tiles.SetWaferfile(mapWith({1, 2}), "Wafer 7");
  // Without a header the tile is titled by its place, here the second.
  tiles.SetWaferfile(mapWith({2.005f, 2.005f}), "");
  ASSERT_EQ(tiles.tiles().size(), 2u);
  EXPECT_EQ(tiles.mode(), ImportDialogMode::RecordPicker);
  EXPECT_EQ(tiles.tiles()[0].title, "Wafer 7");
  EXPECT_EQ(tiles.tiles()[0].caption, "Mean: 1,50");
  EXPECT_EQ(tiles.tiles()[1].title, "Record No. 2");
  EXPECT_EQ(tiles.tiles()[1].map.siteCount(), 2);
  EXPECT_EQ(PickerCaption(tiles.mode()), "Multiple data records found");
}

TEST(PickerTiles, ColumnTilesShowEachColumnAndLeaveTheMapEmpty) {
  wafer w;
  w.SetNop(2);
  const std::vector<float> X{1, 2}, Y{3, 4};
  // Indexed by column, then site. The third column lies beyond the count of 2 passed below and
  // must not become a tile.
  const std::vector<std::vector<float>> V{{10, 20}, {30, 50}, {0, 0}};
  PickerTiles named(NumberLocale::point());
  // Names end at an @ and lose the blanks round them. The mean of the second column is (30 + 50) /
  // 2 = 40.
  named.GetCol(w, 2, 2, " Processed@  Raw Rs@", X, Y, V);
  ASSERT_EQ(named.tiles().size(), 2u);
  EXPECT_EQ(named.mode(), ImportDialogMode::ColumnPicker);
  EXPECT_EQ(named.tiles()[0].title, "Processed");
  EXPECT_EQ(named.tiles()[1].title, "Raw Rs");
  EXPECT_EQ(named.tiles()[1].caption, "Mean: 40.00");
  EXPECT_EQ(named.tiles()[1].map.siteX(2), 2);
  EXPECT_EQ(named.tiles()[1].map.siteY(2), 4);
  EXPECT_EQ(named.tiles()[1].map.siteValue(2), 50);
  EXPECT_EQ(w.siteCount(), 2);
  // w lends its site count, but the values go into the tiles' own maps, so it keeps its zeros
  // until a column is chosen.
  EXPECT_EQ(w.siteValue(1), 0);
  EXPECT_EQ(w.mean, 0);
  EXPECT_EQ(PickerCaption(named.mode()), "Multiple data columns found");

  PickerTiles numbered(NumberLocale::point());
  // With no names given, titles fall back to the column's number, counted from 1.
  numbered.GetCol(w, 2, 3, "", X, Y, V);
  EXPECT_EQ(numbered.tiles()[2].title, "Colomn No. 3");
}

TEST(PickerTiles, ColumnTilesOfTheLargestMap) {
  constexpr int16_t n = wafer::kMaxSites;
  wafer w;
  w.SetNop(n);
  const std::vector<float> X(n, 1.0f), Y(n, 2.0f);
  const std::vector<std::vector<float>> V{std::vector<float>(n, 3.0f), std::vector<float>(n, 4.0f)};
  PickerTiles tiles(NumberLocale::point());
  tiles.GetCol(w, n, 2, "", X, Y, V);
  ASSERT_EQ(tiles.tiles().size(), 2u);
  EXPECT_EQ(tiles.tiles()[1].map.siteCount(), n);
  // The last site is read back to show that the full count fits, with no value dropped at the end.
  EXPECT_EQ(tiles.tiles()[1].map.siteValue(n), 4.0f);
  EXPECT_EQ(tiles.tiles()[1].caption, "Mean: 4.00");
}

TEST(PickerTiles, RowsAndScrollBar) {
  struct Case {
    std::size_t tiles;
    int rows, scrollMax;
  };
  // Four tiles make a row and two rows need no scrolling, so the maximum is the rows less 2 and at
  // least 0: 17 tiles fill 5 rows and scroll by up to 3.
  for (const Case c : {Case{1, 1, 0}, Case{4, 1, 0}, Case{8, 2, 0}, Case{9, 3, 1}, Case{17, 5, 3}}) {
    EXPECT_EQ(PickerRowCount(c.tiles), c.rows) << c.tiles;
    EXPECT_EQ(PickerScrollMaximum(c.tiles), c.scrollMax) << c.tiles;
  }
}

}  // namespace
}  // namespace delvaris
