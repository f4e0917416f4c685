#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/wafer.h"

namespace delvaris {

// The browser's tiles in rows from the left; sizes in any one unit (the window uses pixels).
struct TileGrid {
  int columns = 1;       // tiles a row
  int visibleRows = 0;   // rows that fit the area
  int offset = 0;        // left margin of every tile
  int rows = 0;          // rows the tiles fill
  int scrollMaximum = 0; // half-tile steps beyond the visible rows; 0: no scroll bar
  int boardHeight = 0;   // the browser area grown to hold every row
};
TileGrid LayoutTiles(int areaWidth, int areaHeight, int scrollBarWidth, int tileWidth, int tileHeight, int count);
struct TilePlace {
  int x = 0, y = 0;
};
// Tile k (from 1).
TilePlace TilePosition(const TileGrid& grid, int k, int tileWidth, int tileHeight);
// How far the browser area moves up for a scroll value: half a tile a step.
int TileScrollOffset(int tileHeight, int value);

// The colour scale of every tile: 0 each map its own, 1 one automatic scale over all
// (largest maximum, smallest minimum), 2 the user's limits.
void ApplyBrowserScaling(std::vector<std::unique_ptr<wafer>>& maps, int16_t mode, float userMin, float userMax,
                         float allMax, float allMin);

}  // namespace delvaris
