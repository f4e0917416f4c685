/*
 * Runs the map editor and the defaults dialog and stores what they confirm. Both editor commands
 * give frmEdit a callback into applyEdit, which writes the map into a free slot or back into the
 * slot it came from and then refreshes the save options.
 */
#include "edit/ui/edit_commands.h"

#include <QApplication>
#include <QWidget>
#include <memory>

#include "edit/ui/frm_edit.h"
#include "edit/ui/frm_gen_edit.h"
#include "plots/ui/plot_window.h"

namespace delvaris {

EditCommands::EditCommands(QWidget* window, ShellModel& shell, Standards& standards, CRegSettings& settings,
                           const NumberLocale& locale, Prompter& prompter)
    : window_(window), shell_(shell), standards_(standards), settings_(settings), locale_(locale), prompter_(prompter) {}

void EditCommands::newWafer() {
  frmEdit dialog(prompter_, locale_, standards_,
                 [this](SiteEditor& editor) { return applyEdit(editor, 0); }, window_);
  dialog.New_wafer();
  dialog.exec();
}

void EditCommands::editWaferData() {
  // Captured by value for the callback, so the edit goes back to this slot even if another one is
  // active by then.
  const int16_t slot = shell_.ActIndex;
  const wafer* map = shell_.activeMap();
  if (map == nullptr) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  frmEdit dialog(prompter_, locale_, standards_,
                 [this, slot](SiteEditor& editor) { return applyEdit(editor, slot); }, window_);
  dialog.SetActWaferInfo(*map);
  QApplication::restoreOverrideCursor();
  dialog.exec();
}

bool EditCommands::applyEdit(SiteEditor& editor, int16_t slot) {
  if (editor.newWafer) {
    if (shell_.GetFreeIndex() > kSlotCount) {
      prompter_.message({"Can not open new map file, too many open files !", "Open Error"});
      return false;
    }
    auto map = std::make_unique<wafer>();
    editor.writeTo(*map);
    map->NewFile = true;
    // The name is drawn after the free-slot check, so a refusal there uses up no number.
    map->filename = counter_.nextName();
    if (!shell_.openInFreeSlot(std::move(map), false)) return false;
    shell_.SetSaveOpt();
    return true;
  }
  // The map is looked up anew by slot number, so an emptied slot gives null and nothing is
  // written.
  wafer* map = slot >= 1 && slot <= kSlotCount ? shell_.WaferSlots[slot].get() : nullptr;
  if (map == nullptr) return false;
  editor.writeTo(*map);
  if (shell_.ActIndex == slot) shell_.showWaferInfo(true);
  redrawSlotWindows(slot);
  shell_.SetSaveOpt();
  return true;
}

void EditCommands::redrawSlotWindows(int16_t slot) {
  if (window_ == nullptr) return;
  for (PlotWindow* w : window_->findChildren<PlotWindow*>())
    if (w->GetIndex() == slot) w->redraw_plot();
}

void EditCommands::editWaferDefaults() {
  frmGenEdit dialog(standards_, locale_, prompter_, window_);
  if (dialog.exec() != QDialog::Accepted) return;
  // Assigns just the WaferDefaults part of the standards; their other members keep their values.
  static_cast<WaferDefaults&>(standards_) = dialog.confirmedDefaults();
  SaveSection(standards_, SettingsSection::Wafer, settings_, locale_);
}

}  // namespace delvaris
