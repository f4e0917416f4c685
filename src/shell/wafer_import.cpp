/*
 * Brings a foreign file into a free slot of the shell as a wafer map. ImportWafer() only finds the
 * path and hands over to ImportWaferFrom(), which reads the file and gives the map to the shell.
 */
#include "shell/wafer_import.h"

#include <exception>
#include <memory>

#include "import/import_file.h"

namespace delvaris {

namespace {

bool freeSlotForImport(ShellModel& shell, Prompter& prompter) {
  if (shell.GetFreeIndex() < kNoFreeSlot) return true;
  prompter.message(
      {"Can not open new file, too many open files.", "Open Error", MessageButtons::Ok, MessageIcon::None, true});
  return false;
}

}  // namespace

void ImportWafer(ShellModel& shell, ImportKind kind, ImportUi& ui, const Standards& standards) {
  Prompter& prompter = ui.prompter();
  // Checked before the dialog, so that the user does not choose a file in vain.
  if (!freeSlotForImport(shell, prompter)) return;
  FileDialogRequest dialog;
  dialog.title = std::string(InfoOf(kind).dialogTitle);
  dialog.filter = "All Files(*.*)|*.*";
  dialog.fileMustExist = true;
  const auto path = prompter.openFileName(dialog);
  if (!path || path->empty()) return;
  ImportWaferFrom(shell, kind, *path, ui, standards);
}

bool ImportWaferFrom(ShellModel& shell, ImportKind kind, const std::string& path, ImportUi& ui,
                     const Standards& standards) {
  // Checked here too, since callers with a path enter at this point.
  if (!freeSlotForImport(shell, ui.prompter())) return false;
  std::unique_ptr<wafer> map;
  try {
    map = ImportFile(kind, path, standards.StdUnit, ui);
  } catch (const std::exception&) {
    return false;  // an unexpected failure ends the import quietly; no slot has changed
  }
  if (!map) return false;
  // The slot takes over the map. Save state and used-file record follow only after that succeeded,
  // so a failed import leaves both alone.
  if (!shell.openInFreeSlot(std::move(map), true)) return false;
  shell.SetSaveOpt();
  shell.noteFileUsed(path);
  return true;
}

}  // namespace delvaris
