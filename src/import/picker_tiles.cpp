/*
 * Collects a picker's tiles and works out its rows. Each tile keeps its own copy of the map, so
 * one wafer can be refilled for tile after tile. SetWaferfile adds one record per call, GetCol a
 * tile per column in one call, and the last of them to run decides the mode.
 */
#include "import/picker_tiles.h"

#include <algorithm>

#include "import/nth_item.h"
#include "model/decimal_text.h"

namespace delvaris {

void PickerTiles::addTile(const wafer& w, std::string title) {
  PickerTile tile{std::move(title), "Mean: " + FormatPattern(w.mean, "0.00", locale_), w};
  tiles_.push_back(std::move(tile));
}

void PickerTiles::SetWaferfile(const wafer& w, std::string_view header) {
  mode_ = ImportDialogMode::RecordPicker;
  const std::size_t number = tiles_.size() + 1;
  addTile(w, header.empty() ? "Record No. " + std::to_string(number) : std::string(header));
}

void PickerTiles::GetCol(wafer& w, int16_t siteCount, int columns, std::string_view names,
                         const std::vector<float>& X, const std::vector<float>& Y,
                         const std::vector<std::vector<float>>& V) {
  mode_ = ImportDialogMode::ColumnPicker;
  for (int j = 1; j <= columns; ++j) {
    const auto& values = V.at(static_cast<std::size_t>(j - 1));
    for (int k = 1; k <= siteCount; ++k) {
      const auto i = static_cast<std::size_t>(k - 1);
      w.SetGridValueD(static_cast<int16_t>(k), X.at(i), Y.at(i), values.at(i));
    }
    w.MaxMin();
    std::string title = NthItem(names, j);
    // For a title of blanks the search gives npos; the minimum turns that into the full length and
    // the title becomes empty.
    title.erase(0, std::min(title.size(), title.find_first_not_of(' ')));
    // Numbers stand in when there are no names at all; a blank name within a list leaves its tile
    // untitled.
    addTile(w, title.empty() && names.empty() ? "Colomn No. " + std::to_string(j) : title);
  }
  w.reset();
  w.SetNop(siteCount);
}

std::string_view PickerCaption(ImportDialogMode mode) {
  return mode == ImportDialogMode::ColumnPicker ? "Multiple data columns found" : "Multiple data records found";
}

int PickerRowCount(std::size_t tiles) {
  // Rounds up: 9 tiles give (9 + 3) / 4 = 3 rows, so the scroll maximum is 1.
  return static_cast<int>((tiles + kTilesPerRow - 1) / kTilesPerRow);
}

int PickerScrollMaximum(std::size_t tiles) { return std::max(0, PickerRowCount(tiles) - kVisibleTileRows); }

}  // namespace delvaris
