#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/number_locale.h"
#include "model/wafer.h"

namespace delvaris {

// The options dialog's uses, numbered as the dialog keeps them.
enum class ImportDialogMode : int16_t { Defaults = 0, ImportOptions = 1, ColumnPicker = 2, RecordPicker = 3 };

// One tile of a picker: its title, its caption line and the map its picture shows.
struct PickerTile {
  std::string title;    // FileName of the tile
  std::string caption;  // "Mean: 0.00"
  wafer map;
};

// The tiles a reader offers for choice, gathered before the picker is shown.
class PickerTiles {
 public:
  explicit PickerTiles(const NumberLocale& locale) : locale_(locale) {}

  ImportDialogMode mode() const { return mode_; }
  const std::vector<PickerTile>& tiles() const { return tiles_; }

  // One tile for the data record now held in w; header titles it ("Record No. n" when
  // empty). Makes a record picker.
  void SetWaferfile(const wafer& w, std::string_view header);

  // One tile per value column: column j shows the sites at X[k], Y[k] with the values
  // V[j][k] (k from 0). names are the "@"-terminated column names, empty for numbered
  // captions. Afterwards w is reset and holds siteCount empty sites. Makes a column picker.
  void GetCol(wafer& w, int16_t siteCount, int columns, std::string_view names, const std::vector<float>& X,
              const std::vector<float>& Y, const std::vector<std::vector<float>>& V);

 private:
  void addTile(const wafer& w, std::string title);

  NumberLocale locale_;
  ImportDialogMode mode_ = ImportDialogMode::RecordPicker;
  std::vector<PickerTile> tiles_;
};

// The most sites all tiles of one picker may hold together: a file promising more (a
// header's count of wafers or columns times its sites) is corrupt, not a reason to run
// out of memory.
inline constexpr std::size_t kMostPickerSites = std::size_t{1} << 24;

// The picker dialog's caption.
std::string_view PickerCaption(ImportDialogMode mode);
// Four tiles a row, two rows visible: the rows and the scroll bar's maximum.
inline constexpr int kTilesPerRow = 4;
inline constexpr int kVisibleTileRows = 2;
int PickerRowCount(std::size_t tiles);
int PickerScrollMaximum(std::size_t tiles);

}  // namespace delvaris
