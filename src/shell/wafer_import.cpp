#include "shell/wafer_import.h"

#include <exception>
#include <memory>

#include "import/import_file.h"

namespace delvaris {

void ImportWafer(ShellModel& shell, ImportKind kind, ImportUi& ui, const Standards& standards) {
  Prompter& prompter = ui.prompter();
  if (shell.GetFreeIndex() >= kNoFreeSlot) {
    prompter.message({"Can not open new file, too many open files.", "Open Error", MessageButtons::Ok,
                      MessageIcon::None, true});
    return;
  }
  FileDialogRequest dialog;
  dialog.title = std::string(InfoOf(kind).dialogTitle);
  dialog.filter = "All Files(*.*)|*.*";
  dialog.fileMustExist = true;
  const auto path = prompter.openFileName(dialog);
  if (!path || path->empty()) return;

  std::unique_ptr<wafer> map;
  try {
    map = ImportFile(kind, *path, standards.StdUnit, ui);
  } catch (const std::exception&) {
    return;  // an unexpected failure ends the import quietly; no slot has changed
  }
  if (!map) return;
  if (!shell.openInFreeSlot(std::move(map), true)) return;
  shell.SetSaveOpt();
}

}  // namespace delvaris
