#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/grid_generation.h"
#include "edit/wafer_defaults.h"
#include "model/number_locale.h"
#include "model/prompter.h"
#include "model/wafer.h"

namespace delvaris {

// The remark and geometry boxes of the editor's first tab by their winfo index.
enum WaferBox : int {
  kBoxWaferId = 0,
  kBoxLot = 1,
  kBoxOperator = 2,
  kBoxEquip = 3,  // "Meas Equip:" edits equip
  kBoxMeq = 4,    // "Equip Info:" edits meq
  kBoxFab = 5,
  kBoxWafDiam = 6,
  kBoxTestDiam = 7,
  kBoxSpecial = 8,
  kBoxUnit = 9,
};
inline constexpr int kWaferBoxCount = 10;

enum EditorTab : int { kTabWafer = 0, kTabSites = 1, kTabLimits = 2 };

// Columns of the site table after its number column.
enum SiteColumn : int { kColumnX = 1, kColumnY = 2, kColumnValue = 3 };

// One entry of the site table. The numbers are kept as Singles; the 8-character cell
// texts are made when shown, so a large map costs no text until a row is looked at.
struct SiteRow {
  float x = 0.0f;
  float y = 0.0f;
  float value = 0.0f;
  int16_t number = 0;    // column 0 while not deleted; a hidden row keeps it
  bool deleted = false;  // "D": hidden for good
  bool hidden = false;   // outside the test circle (or deleted)
  bool marker = false;   // the row's marker exists
};

// The grid-creation panel of the "Values, Sites" tab.
struct GridPanel {
  GridKind kind = GridKind::Circular;
  int circularIndex = kCircularDefaultIndex;
  std::string resX = "20";
  std::string resY = "20";
  int resXValue = 20;
  int resYValue = 20;
  std::string user;
  int shownCount = 0;  // after "Number of Sites:"
};

// Where a 1-based paste lands: site rows (indices into rows()) and table columns 1..3.
struct PasteBlock {
  std::size_t top = 0;
  std::size_t bottom = 0;
  int left = kColumnX;
  int right = kColumnValue;
};

// What OK decided.
enum class OkVerdict { CloseUnchanged, Apply, StayOpen };

// The state of the site editor while its dialog is open, and everything it decides:
// loading, the site rows with the test circle, the checks of tab changes and OK, grid
// creation, cell commits, paste and the write-back. The dialog only shows this state.
class SiteEditor {
 public:
  // defaults: the stored wafer defaults (a new map's fields, refused diameter texts).
  SiteEditor(Prompter& prompter, const NumberLocale& locale, const WaferDefaults& defaults);

  // --- the boxes of tabs 1 and 3, as texts ---
  std::array<std::string, kWaferBoxCount> winfo;
  bool flatStyle = false;   // "Flat" chosen
  bool userLimits = false;  // "User Defined" chosen
  std::string minimum = "0";
  std::string maximum = "0";
  bool wafDiamEnabled = true;

  // --- editor state ---
  float EditorFlatRatio = kNotch;
  float EditorWafDiam = 0.0f;
  float EditorTestDiam = 0.0f;
  bool showSites = false;
  bool tableEvents = true;
  bool tabCheck = false;
  bool newWafer = false;
  bool GridPending = false;
  bool changed = false;
  bool preview = false;
  bool gridPanelShown = false;  // the grid-creation panel stands in for the site table
  GridPanel panel;

  void SetActWaferInfo(const wafer& w);
  void New_wafer();

  const std::vector<SiteRow>& rows() const { return rows_; }
  int16_t count() const { return count_; }
  int markerSize() const;
  bool deleteEnabled() const { return count_ > 0; }
  bool okEnabled() const { return count_ > 0; }
  bool previewEnabled() const { return count_ > 3; }

  // --- texts of the table ---
  std::string cellText(float v) const;
  // Column 0 ("D" for a deleted row) and the X, Y and Value cells.
  std::string numberText(std::size_t row) const;
  std::string cellText(std::size_t row, int column) const;
  // "X=… Y=… V=…", each number as its cell text.
  std::string hintText(std::size_t row) const;

  // --- rows ---
  void AddSiteRow(int16_t number, float x, float y, float value);
  void RenumberSites();
  // The test circle on one row: it becomes visible inside, hidden outside.
  void PlaceSiteMarker(std::size_t row);
  // The test circle on every row not deleted, then renumbering.
  void applyTestCircle();
  void setShowSites(bool on);
  // "Add Point": the new row's index.
  std::size_t addPoint();
  // "Delete Point" on the selected row (none: the refusal); false when refused.
  bool deletePoint(std::optional<std::size_t> row);

  // --- tab 1 and 3 fields ---
  void setFlatStyle(bool flat);
  // The diameter boxes: a text that fails the number check becomes the stored default.
  std::optional<std::string> diameterRule(int box, std::string_view text) const;
  // The limit boxes: a text that fails the number check is cleared.
  std::optional<std::string> limitRule(std::string_view text) const;

  // --- tabs, grid creation, OK ---
  // A tab change to tab: false when the checks refused it (tab 1 is to be shown again).
  bool tabChange(int tab);
  void PrepareGridCreation();
  // A resolution box changed: the text to put back, if any.
  std::optional<std::string> setResolution(bool yBox, std::string_view text);
  // Leaving a resolution box: the count shown anew, with the message above 30000.
  void countCartesianSites();
  // "Create Grid": false when refused (the panel stays).
  bool createGrid();
  void InitNewGrid(GridKind kind, int count, int resX, int resY);
  // OK: the test diameter is taken, then CloseEditor's decision with the checks of the
  // write-back shown when they fail.
  OkVerdict okPressed();
  // The collected lines of the write-back checks; empty when all passed.
  std::string applyChecks() const;
  // The write-back into a map: geometry, remarks, sites in table order, statistics.
  void writeTo(wafer& w) const;
  // The temporary map of "Preview".
  wafer previewWafer() const;

  // --- cells ---
  // The edit box after a change: whether its text may stay.
  bool editBoxAccepts(std::string_view text) const;
  // The edit box's text committed into a cell; true when the cell changed.
  bool CommitCellEdit(std::size_t row, int column, std::string_view text);
  void UpdateSiteCell(int kind, float v, std::size_t row);
  // The rows and columns a paste of text into the selected block writes: the block within
  // the table, where a single selected cell grows downwards to take a column of lines.
  PasteBlock pasteBlock(std::string_view text, PasteBlock selected) const;
  // Paste of clipboard text into a block of the table (as pasteBlock gives it); the
  // collected row messages, shown to the user when not empty.
  std::string paste(std::string_view text, PasteBlock selected);

  Prompter& prompter() { return prompter_; }
  const NumberLocale& locale() const { return locale_; }

 private:
  std::optional<float> boxNumber(int box) const;
  void message(const std::string& text, std::string_view title);
  void decideMarkers();

  Prompter& prompter_;
  NumberLocale locale_;
  std::vector<SiteRow> rows_;
  int16_t count_ = 0;
  WaferDefaults defaults_;
};

// The module-wide counter of new maps: "New Wafer1", "New Wafer2", … never lowered.
struct NewWaferCounter {
  int16_t NewWaferCount = 0;
  std::string nextName() { return "New Wafer" + std::to_string(++NewWaferCount); }
};

}  // namespace delvaris
