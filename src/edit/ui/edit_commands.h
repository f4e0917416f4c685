#pragma once

#include <cstdint>

#include "edit/site_editor.h"
#include "model/number_locale.h"
#include "model/prompter.h"
#include "shell/reg_settings.h"
#include "shell/shell_model.h"
#include "shell/standards.h"

class QWidget;

namespace delvaris {

// The editing commands of the main window: File → New, Edit → Wafer Data and
// Options → General Wafer Data. Each runs its dialog and places the result: a new map
// in a free slot, an edited map back in its slot with its plot windows redrawn, new
// defaults in the settings.
class EditCommands {
 public:
  EditCommands(QWidget* window, ShellModel& shell, Standards& standards, CRegSettings& settings,
               const NumberLocale& locale, Prompter& prompter);

  void newWafer();
  void editWaferData();
  void editWaferDefaults();

  int16_t NewWaferCount() const { return counter_.NewWaferCount; }

 private:
  // OK of the editor: the map written into its slot (a free one for a new map).
  bool applyEdit(SiteEditor& editor, int16_t slot);
  void redrawSlotWindows(int16_t slot);

  QWidget* window_;
  ShellModel& shell_;
  Standards& standards_;
  CRegSettings& settings_;
  NumberLocale locale_;
  Prompter& prompter_;
  NewWaferCounter counter_;
};

}  // namespace delvaris
