/*
 * Keeps open maps in slots 1 to kSlotCount along with the menu, file label and info panel state
 * that describes them. A slot counts as free when its file menu entry is hidden, so WaferSlots and
 * the menu entries must change together. Opening reads a map first, then places it with
 * openInFreeSlot; closing asks about unsaved data, drops the label and then the map. ActIndex
 * names the active slot and DdeIndex the link's, 0 meaning none. Dialogs go through the prompter
 * and plot windows through the host.
 */
#include "shell/shell_model.h"

#include "model/file_names.h"
#include "model/map_file.h"

namespace delvaris {

namespace {

// The map files first, as ever; then whatever else the program can read, its kind
// recognised from the content.
const FileDialogRequest& mapOpenDialog() {
  static const FileDialogRequest r{"Open map file", "DELVARIS (*.map)|*.map|All supported files|*", "", true, false,
                                   false};
  return r;
}

const FileDialogRequest& mapSaveDialog() {
  static const FileDialogRequest r{"Save Map-File", "DELVARIS (*.map)|*.map", "", false, true, true};
  return r;
}

void tooManyFiles(Prompter& prompter, const std::string& text) {
  prompter.message({text, "Open Error", MessageButtons::Ok, MessageIcon::None, true});
}

}  // namespace

std::string PlotCaptionPrefix(int plotType) {
  static const char* const kPrefixes[] = {"2D Plot  ",    "3D Plot  ",   "2D Sigma Range Plot  ",
                                          "3D Sigma Range Plot  ", "2D Contour  ", "1D-Plot  ",
                                          "Histogram  "};
  // The table follows the plot type numbers, with kPlot2D at index 0; a number outside it gives an
  // empty prefix.
  return plotType >= kPlot2D && plotType <= kPlotHistogram ? kPrefixes[plotType - 1] : "";
}

ShellModel::ShellModel(Prompter& prompter, Standards& standards, const NumberLocale& locale, ShellHost& host)
    : prompter_(prompter), standards_(standards), locale_(locale), host_(host) {}

int16_t ShellModel::GetFreeIndex() const {
  // Looks one past the last slot: with all slots taken, the entry at kSlotCount + 1 is still
  // hidden and its number is returned, which is why callers test for more than kSlotCount.
  for (int16_t i = 1; i <= kSlotCount + 1; ++i)
    if (!menus_.files[i].visible) return i;
  return kNoFreeSlot;
}

// Ticks the new entry but leaves ActIndex alone, so the caller must set it or put the ticks back,
// as openInFreeSlot and SaveAs do.
void ShellModel::SetFileLabel(const std::string& name) {
  const int16_t i = GetFreeIndex();
  if (i > kSlotCount) return;
  if (ActIndex > 0) {
    menus_.files[ActIndex].checked = false;
  } else {
    menus_.editMenuVisible = true;
    menus_.windowMenuVisible = true;
    menus_.closeEnabled = true;
    menus_.printEnabled = true;
    menus_.toolbarVisible = true;
  }
  menus_.files[i] = {name, true, true};
  changed();
}

// Passes the active state to the lowest slot still shown. The slot given should be the active one,
// as in Close and LinkClose: the tick of another active slot is not cleared here.
void ShellModel::DelFileLabel(const std::string&, int16_t slot) {
  if (slot >= 1 && slot <= kSlotCount) menus_.files[slot] = MenuItem{};
  for (int16_t k = 1; k <= kSlotCount; ++k) {
    if (!menus_.files[k].visible) continue;
    menus_.files[k].checked = true;
    ActIndex = k;
    showWaferInfo(true);
    SetSaveOpt();
    changed();
    return;
  }
  // Set before ResetMenu, which does nothing while a slot is active.
  ActIndex = 0;
  ResetMenu();
  changed();
}

void ShellModel::SetSaveOpt() {
  const wafer* map = activeMap();
  menus_.saveEnabled = map != nullptr && map->Save;
  changed();
}

void ShellModel::SetMenueActive() {
  // A shown first entry is taken to mean these items are already on; openInFreeSlot therefore
  // calls this before it labels the slot.
  if (menus_.files[1].visible) return;
  menus_.editMenuVisible = true;
  menus_.timerRunning = true;
  menus_.saveAsEnabled = true;
  menus_.closeEnabled = true;
  menus_.exportEnabled = true;
  menus_.printEnabled = true;
  menus_.toolbarVisible = true;
  menus_.infoPanelVisible = true;
  changed();
}

void ShellModel::ResetMenu() {
  if (ActIndex != 0) return;
  menus_.editMenuVisible = false;
  menus_.exportEnabled = false;
  menus_.timerRunning = false;
  menus_.closeEnabled = false;
  menus_.printEnabled = false;
  menus_.saveEnabled = false;
  menus_.saveAsEnabled = false;
  menus_.infoPanelVisible = false;
  menus_.fileLabel.clear();
  info_ = WaferInfo{};
  changed();
}

void ShellModel::SetMenuLabel(const std::string& caption) {
  auto& items = menus_.windows;
  // Entry 0 is skipped and must exist. A gap left by DelMenuLabel is filled before the list grows:
  // with entries 1 and 3 shown, the new caption takes 2.
  std::size_t i = 1;
  while (i < items.size() && items[i].visible) ++i;
  if (i == items.size()) items.emplace_back();
  items[i] = {caption, true, false};
  changed();
}

void ShellModel::DelMenuLabel(const std::string& caption) {
  auto& items = menus_.windows;
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (items[i].caption != caption) continue;
    // Blanked rather than erased, so the entries after it keep their indices; only the first of
    // equal captions goes.
    items[i] = MenuItem{};
    changed();
    return;
  }
}

void ShellModel::showWaferInfo(bool withFile) {
  if (const wafer* map = activeMap()) showInfoOf(*map, withFile);
}

void ShellModel::showInfoOf(const wafer& map, bool withFile) {
  info_ = ShowWaferInfo(map, locale_);
  if (withFile) menus_.fileLabel = info_.fileLabel;
  changed();
}

void ShellModel::setSpcLayout(bool spc) {
  menus_.toolbarVisible = !spc;
  // The panel is only shown here, its contents staying as they are; leaving the layout rebuilds
  // them from the active map, or blanks them without one.
  if (spc) {
    menus_.infoPanelVisible = true;
    changed();
    return;
  }
  menus_.infoPanelVisible = activeMap() != nullptr;
  menus_.fileLabel.clear();
  info_ = WaferInfo{};
  if (const wafer* map = activeMap()) {
    info_ = ShowWaferInfo(*map, locale_);
    menus_.fileLabel = info_.fileLabel;
  }
  changed();
}

void ShellModel::setCopyEnabled(bool enabled) {
  menus_.copyEnabled = enabled;
  changed();
}

void ShellModel::setLinkShown(bool shown) {
  menus_.returnVisible = shown;
  menus_.quitEnabled = !shown;
  changed();
}

// Moves only the tick and ActIndex; selectFile and activateSlot refresh Save and the info panel
// afterwards, since both depend on the active map.
void ShellModel::makeActive(int16_t slot) {
  if (!slotInUse(slot)) return;
  if (ActIndex > 0) menus_.files[ActIndex].checked = false;
  menus_.files[slot].checked = true;
  ActIndex = slot;
  changed();
}

void ShellModel::applyUserScale(wafer& map) const {
  // Only a StdWafScale of 2 puts the standard limits on the map; otherwise its range is left
  // alone.
  if (standards_.StdWafScale == 2) map.setMaximalMinial(standards_.StdWafUCL, standards_.StdWafLCL);
}

bool ShellModel::openInFreeSlot(std::unique_ptr<wafer> map, bool userScale) {
  const int16_t i = GetFreeIndex();
  if (i > kSlotCount) return false;
  WaferSlots[i] = std::move(map);
  menus_.closeEnabled = true;
  if (userScale) applyUserScale(*WaferSlots[i]);
  // The map is passed directly because ActIndex still names the slot that was active before.
  showInfoOf(*WaferSlots[i], true);
  // Comes before SetFileLabel: once slot 1 shows its entry, SetMenueActive returns at once. The
  // label lands in the same slot i, since no entry has been shown since the search.
  SetMenueActive();
  SetFileLabel(WaferSlots[i]->filename);
  ActIndex = i;
  changed();
  return true;
}

void ShellModel::startUp(const std::string& commandLine) {
  if (commandLine.empty()) return;
  std::string path = commandLine;
  if (path.front() == '"') path = path.size() >= 2 ? path.substr(1, path.size() - 2) : std::string();
  auto map = std::make_unique<wafer>();
  if (!ReadMapFile(*map, path, prompter_)) return;
  // Unlike openMapFile, start-up does not apply the user's scale.
  openInFreeSlot(std::move(map), false);
  noteFileUsed(path);
}

void ShellModel::Open() {
  if (const auto path = askOpenPath()) openMapFile(*path);
}

std::optional<std::string> ShellModel::askOpenPath() {
  if (GetFreeIndex() > kSlotCount) {
    tooManyFiles(prompter_, "Can not open new map file, too many open files.");
    return std::nullopt;
  }
  const auto path = prompter_.openFileName(mapOpenDialog());
  host_.minimisePlotWindows();
  if (!path || path->empty()) return std::nullopt;
  return path;
}

bool ShellModel::openMapFile(const std::string& path) {
  // Checked again because callers such as OpenAnyFile come here without askOpenPath.
  if (GetFreeIndex() > kSlotCount) {
    tooManyFiles(prompter_, "Can not open new map file, too many open files.");
    return false;
  }
  auto map = std::make_unique<wafer>();
  if (!ReadMapFile(*map, path, prompter_)) return false;  // the slot stays free
  openInFreeSlot(std::move(map), true);
  noteFileUsed(path);
  return true;
}

void ShellModel::selectFile(int16_t slot) {
  if (!slotInUse(slot)) return;
  host_.minimisePlotWindows();
  makeActive(slot);
  SetSaveOpt();
  showWaferInfo(true);
}

// Like selectFile, but the plot windows are not minimised and copying is enabled.
void ShellModel::activateSlot(int16_t slot) {
  if (!slotInUse(slot)) return;
  makeActive(slot);
  SetSaveOpt();
  showWaferInfo(true);
  menus_.copyEnabled = true;
  changed();
}

// Writes the map to its own file; false when that failed (the write reported it).
bool ShellModel::saveMap(wafer& map, int16_t slot) {
  if (map.NewFile) return saveMapAs(map, slot);
  const bool saved = SaveMapFile(map, map.DirFileName, prompter_);
  if (saved) noteFileUsed(map.DirFileName);
  SetSaveOpt();
  return saved;
}

bool ShellModel::saveMapAs(wafer& map, int16_t slot) {
  FileDialogRequest dialog = mapSaveDialog();
  dialog.initialPath = FolderPart(map.DirFileName);  // start beside the map's own file
  const auto path = prompter_.saveFileName(dialog);
  if (!path || path->empty()) return false;
  const std::string oldPath = map.DirFileName, oldName = map.filename;
  map.DirFileName = *path;
  map.filename = FileNamePart(*path);
  if (!SaveMapFile(map, *path, prompter_)) {
    // A failed write leaves the map as it was, still unsaved.
    map.DirFileName = oldPath;
    map.filename = oldName;
    return false;
  }
  // Renamed only after the write succeeded, so the menu and windows do not take on a name that was
  // not saved.
  renameFile(slot);
  SetSaveOpt();
  noteFileUsed(*path);
  return true;
}

void ShellModel::renameFile(int16_t slot) {
  const wafer* map = WaferSlots[slot].get();
  if (map == nullptr) return;
  menus_.files[slot].caption = map->filename;
  menus_.fileLabel = "File :" + map->filename;
  host_.renameSlotWindows(slot, map->filename);
  changed();
}

void ShellModel::Save() {
  if (wafer* map = activeMap()) saveMap(*map, ActIndex);
}

void ShellModel::SaveAs() {
  wafer* map = activeMap();
  if (map == nullptr) return;
  if (ActIndex != DdeIndex || DdeIndex == 0) {
    saveMapAs(*map, ActIndex);
    return;
  }
  // The link's map becomes an ordinary file; the link moves to a new slot.
  const int16_t i = GetFreeIndex();
  // Tested before saving, as the link needs a slot to move to. With the link in slot 2 and only
  // slots 1 and 2 used, the saved map stays in 2 and an empty link map goes to 3.
  if (i > kSlotCount) {
    tooManyFiles(prompter_, "Can not save DDE map file, too many open files.");
    return;
  }
  if (!saveMapAs(*map, ActIndex)) return;
  auto linkMap = std::make_unique<wafer>();
  linkMap->WafDiam = standards_.StdWafDia;
  linkMap->test_diam = standards_.StdTestDia;
  linkMap->filename = "DDE File";
  applyUserScale(*linkMap);
  WaferSlots[i] = std::move(linkMap);
  DdeIndex = i;
  SetFileLabel("DDE File");
  // SetFileLabel ticked the link's new entry; the tick goes back to the saved map, which stays
  // active.
  menus_.files[ActIndex].checked = true;
  menus_.files[i].checked = false;
  changed();
}

void ShellModel::Close() {
  const int16_t i = ActIndex;
  wafer* map = activeMap();
  if (map == nullptr) return;
  if (DdeIndex != 0 && i == DdeIndex) {
    prompter_.message({"Can not close DDE Map File", "Close", MessageButtons::Ok, MessageIcon::None, false});
    return;
  }
  host_.unloadSlotWindows(i);
  if (map->Save || map->NewFile) {
    const MessageAnswer answer = prompter_.message(
        {"Do you want to save changed data?", "Close ", MessageButtons::YesNo, MessageIcon::None, false});
    // A save that did not happen keeps the map open rather than losing its changes.
    if (answer == MessageAnswer::Yes && !saveMap(*map, i)) return;
  }
  DelFileLabel(map->filename, i);
  WaferSlots[i].reset();
  changed();
}

CloseVerdict ShellModel::closeDown(bool quitOrdered) {
  // While the link holds a slot, an ordinary close only asks to minimise; a quit order goes on.
  if (!quitOrdered && DdeIndex > 0) return CloseVerdict::MinimiseInstead;
  for (int16_t i = 1; i <= kSlotCount; ++i) {
    wafer* map = WaferSlots[i].get();
    if (!slotInUse(i) || map == nullptr || !(map->Save || map->NewFile)) continue;
    const MessageAnswer answer =
        prompter_.message({"Do you want to save changes in " + map->filename + " ?", "Close ",
                           MessageButtons::YesNoCancel, MessageIcon::Question, false});
    if (answer == MessageAnswer::Cancel) return CloseVerdict::Cancelled;
    // An answer other than Yes or Cancel moves on without saving. Slots are not emptied here, so
    // after a later Cancel the maps are still open, and those already saved stay saved.
    if (answer != MessageAnswer::Yes) continue;
    if (map->NewFile) {
      saveMapAs(*map, i);  // a cancelled dialog goes on with the next map
    } else if (!SaveMapFile(*map, map->DirFileName, prompter_)) {
      return CloseVerdict::Cancelled;  // the write failed: keep running rather than lose the changes
    }
  }
  return CloseVerdict::Close;
}

bool ShellModel::plotCommandPossible() {
  const wafer* map = activeMap();
  if (map != nullptr && map->GetNop() != 0) return true;
  prompter_.message({"No grid defined, can not draw plot!", "Plot not possible", MessageButtons::Ok,
                     MessageIcon::None, false});
  return false;
}

bool ShellModel::operationsPossible() {
  const wafer* map = activeMap();
  if (map == nullptr || map->GetNop() == 0) {
    prompter_.message({"No grid defined, perform an operation!", "Operations not possible", MessageButtons::Ok,
                       MessageIcon::None, false});
    return false;
  }
  // Operations also need a free slot for the new map.
  return comparePossible();
}

bool ShellModel::comparePossible() {
  if (GetFreeIndex() <= kSlotCount) return true;
  tooManyFiles(prompter_, "Can not create new map file, please close open map file.");
  return false;
}

void ShellModel::timerTick() {
  const bool enable = host_.plotWindowCount() >= 2;
  // Leaves early when the state is the same, so idle ticks do not call changed().
  if (enable == menus_.arrangeEnabled) return;
  menus_.arrangeEnabled = enable;
  changed();
}

}  // namespace delvaris
