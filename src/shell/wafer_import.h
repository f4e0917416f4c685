#pragma once

#include "import/import_kinds.h"
#include "import/import_ui.h"
#include "shell/shell_model.h"
#include "shell/standards.h"

namespace delvaris {

// One import from the Import menu: a free slot, the file dialog, the reader with its
// dialogs, and the finished map handed to the slot. A failed import changes no slot.
void ImportWafer(ShellModel& shell, ImportKind kind, ImportUi& ui, const Standards& standards);

// The same road for a file already chosen (opened by its recognised kind, dropped, named
// on the command line); false when no map came of it.
bool ImportWaferFrom(ShellModel& shell, ImportKind kind, const std::string& path, ImportUi& ui,
                     const Standards& standards);

}  // namespace delvaris
