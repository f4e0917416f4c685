#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/number_locale.h"
#include "model/prompter.h"
#include "model/wafer.h"
#include "shell/standards.h"
#include "shell/wafer_info.h"

namespace delvaris {

inline constexpr int16_t kSlotCount = 10;
inline constexpr int16_t kNoFreeSlot = 11;

// Plot types, shared by windows, captions, printing and the remote link.
enum PlotType : int16_t {
  kPlot2D = 1,
  kPlot3D = 2,
  kPlot2DSigma = 3,
  kPlot3DSigma = 4,
  kPlotContour = 5,
  kPlot1D = 6,
  kPlotHistogram = 7,
};
// "2D Plot  ", "3D Plot  ", …: the caption of a plot window before its map's file name.
std::string PlotCaptionPrefix(int plotType);

// A menu item whose caption and visibility change at run time.
struct MenuItem {
  std::string caption;
  bool visible = false;
  bool checked = false;
};

// The states of the menus, toolbar, panel and status bar that follow the open maps.
struct ShellMenus {
  bool editMenuVisible = false;      // Edit and Analysis menus, edit and plot buttons
  bool windowMenuVisible = true;
  bool toolbarVisible = true;
  bool infoPanelVisible = false;
  bool closeEnabled = false;
  bool saveEnabled = false;          // Save item and its button
  bool saveAsEnabled = false;
  bool exportEnabled = false;
  bool printEnabled = false;         // Print item and its button
  bool copyEnabled = false;          // follows the active plot window
  bool arrangeEnabled = false;
  bool timerRunning = false;
  bool returnVisible = false;        // Return, its separator and the link icon: while a remote link is open
  bool quitEnabled = true;           // off while a remote link is open
  std::array<MenuItem, kSlotCount + 2> files;  // MFA(1..11); [0] unused
  std::vector<MenuItem> windows = {MenuItem{}};  // MwP(0..); [0] the hidden template
  std::string fileLabel;             // status bar text and tool tip
};

// What the shell asks of the window that shows it.
class ShellHost {
 public:
  virtual ~ShellHost() = default;
  // Menus, toolbar, panel or status bar changed: show them anew.
  virtual void menusChanged() = 0;
  virtual void minimisePlotWindows() = 0;
  // Closes every plot window of a slot.
  virtual void unloadSlotWindows(int16_t slot) = 0;
  // A slot's map has a new file name: its windows' captions follow.
  virtual void renameSlotWindows(int16_t slot, const std::string& filename) = 0;
  // Plot windows now open (windows tagged "Show").
  virtual int plotWindowCount() const = 0;
  // A file was opened, imported or saved: it heads the recent files.
  virtual void fileUsed(const std::string& path) { (void)path; }
};

// How a request to close the program ends.
enum class CloseVerdict { Close, Cancelled, MinimiseInstead };

// The open maps in their ten slots, the active one, and the file commands with their
// prompts; the window renders the states this keeps.
class ShellModel {
 public:
  ShellModel(Prompter& prompter, Standards& standards, const NumberLocale& locale, ShellHost& host);

  std::array<std::unique_ptr<wafer>, kSlotCount + 1> WaferSlots;  // [1..10]
  int16_t ActIndex = 0;
  int16_t DdeIndex = 0;  // the remote link's slot, 0 when none

  const ShellMenus& menus() const { return menus_; }
  const WaferInfo& info() const { return info_; }
  wafer* activeMap() const { return ActIndex > 0 ? WaferSlots[ActIndex].get() : nullptr; }
  bool slotInUse(int16_t slot) const { return slot >= 1 && slot <= kSlotCount && menus_.files[slot].visible; }

  int16_t GetFreeIndex() const;
  void SetFileLabel(const std::string& name);
  void DelFileLabel(const std::string& name, int16_t slot);
  void SetSaveOpt();
  void SetMenueActive();
  void ResetMenu();
  void SetMenuLabel(const std::string& caption);
  void DelMenuLabel(const std::string& caption);
  // Fills the information panel for the active map.
  void showWaferInfo(bool withFile);
  // Fills it for any map, also one that no slot holds (the SPC window's).
  void showInfoOf(const wafer& map, bool withFile);
  // While the SPC window is in use the toolbar hides and the panel shows; leaving it
  // clears the file label and shows the active map again.
  void setSpcLayout(bool spc);
  void setCopyEnabled(bool enabled);
  // A remote link opened or closed: Return and the link icon show, Quit is off.
  void setLinkShown(bool shown);
  // Checks the slot's File-menu item instead of the active one's and makes it active.
  void makeActive(int16_t slot);
  // The map's file name changed: File menu, file label and window captions follow.
  void renameFile(int16_t slot);
  // Applies the user-defined value scale when the settings ask for it.
  void applyUserScale(wafer& map) const;

  // Puts a new map into the lowest free slot and makes it active; false, with nothing
  // changed, when all ten slots are taken (the caller shows its own refusal).
  bool openInFreeSlot(std::unique_ptr<wafer> map, bool applyUserScale = true);

  // The command line at start-up: one path, optionally in double quotes.
  void startUp(const std::string& commandLine);
  void Open();
  // File -> Open's first half: the refusal when every slot is taken, else the open
  // dialog (map files first, then every kind the program reads); nothing when cancelled.
  std::optional<std::string> askOpenPath();
  // Reads a map file into a free slot, as File -> Open does; false when the reader
  // refused it (it said why) or every slot is taken (said here).
  bool openMapFile(const std::string& path);
  // A file was opened, imported or saved.
  void noteFileUsed(const std::string& path) { host_.fileUsed(path); }
  void selectFile(int16_t slot);
  // A plot window of the slot became active: the slot becomes the active one.
  void activateSlot(int16_t slot);
  void Close();
  void Save();
  void SaveAs();
  CloseVerdict closeDown(bool quitOrdered);

  // Checks before the commands whose dialogs and windows open elsewhere; each shows its
  // refusal and returns false when the command cannot run.
  bool plotCommandPossible();
  bool operationsPossible();
  bool comparePossible();
  // The 10-second timer: Arrange is usable with at least two plot windows.
  void timerTick();

 private:
  bool saveMapAs(wafer& map, int16_t slot);
  bool saveMap(wafer& map, int16_t slot);
  void changed() { host_.menusChanged(); }

  Prompter& prompter_;
  Standards& standards_;
  NumberLocale locale_;
  ShellHost& host_;
  ShellMenus menus_;
  WaferInfo info_;
};

}  // namespace delvaris
