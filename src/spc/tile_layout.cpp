/*
 * Works out how equal tiles fill the browser area, where each one goes and how far a scroll step
 * moves them, and sets the colour scale of the maps. TilePosition relies on a grid from
 * LayoutTiles, which has at least one column.
 */
#include "spc/tile_layout.h"

#include <algorithm>

#include "model/rounding.h"

namespace delvaris {

// For an 820 by 500 area, a scroll bar of 20 and twelve 150 by 200 tiles: 800 / 150 gives 5
// columns, 2 rows are visible, the margin is 50 / 5 = 10, 3 rows are needed, the scroll maximum is
// 2 and the board is 600 high.
TileGrid LayoutTiles(int areaWidth, int areaHeight, int scrollBarWidth, int tileWidth, int tileHeight, int count) {
  TileGrid g;
  // A window narrower than one tile still shows one column rather than dividing by zero.
  g.columns = std::max(1, (areaWidth - scrollBarWidth) / tileWidth);
  g.visibleRows = std::max(0, areaHeight / tileHeight);
  g.offset = std::max(0, (areaWidth - scrollBarWidth - tileWidth * g.columns) / g.columns);
  g.rows = count > 0 ? (count + g.columns - 1) / g.columns : 0;
  g.scrollMaximum = g.rows > g.visibleRows ? 2 * (g.rows - g.visibleRows) : 0;
  g.boardHeight = g.scrollMaximum > 0 ? g.rows * tileHeight : areaHeight;
  return g;
}

TilePlace TilePosition(const TileGrid& grid, int k, int tileWidth, int tileHeight) {
  // With 5 columns, tile 7 falls in column 1 of row 1, both counted from 0.
  const int column = (k - 1) % grid.columns;
  const int row = (k - 1) / grid.columns;
  return {grid.offset + tileWidth * column, tileHeight * row};
}

int TileScrollOffset(int tileHeight, int value) {
  // Dividing by 2.0 keeps the half of an odd height until the final rounding: height 201 at value
  // 1 is 100.5 and becomes 100.
  return static_cast<int>(roundHalfEven(tileHeight / 2.0 * value));
}

void ApplyBrowserScaling(std::vector<std::unique_ptr<wafer>>& maps, int16_t mode, float userMin, float userMax,
                         float allMax, float allMin) {
  for (auto& w : maps) {
    switch (mode) {
      case 0: w->setMaximalMinial(w->maxi, w->mini); break;
      case 1: w->setMaximalMinial(allMax, allMin); break;
      default: w->setMaximalMinial(userMax, userMin); break;
    }
  }
}

}  // namespace delvaris
