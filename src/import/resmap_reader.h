#pragma once

#include <string>
#include <string_view>

#include "import/import_ui.h"
#include "model/wafer.h"

namespace delvaris {

// The sheet-resistance mapper whose records carry blank-separated words followed by the
// names of these words between "<" and ">". Header items and the X and Y columns are
// found by name; the record naming X then Y starts N data lines. Shows the options
// dialog (the diameters fixed when the file gives its wafer size) and a column picker
// when there is a choice. Returns false after it has shown its own message.
bool ReadCdeResMap(const std::string& path, wafer& w, ImportUi& ui);
bool ReadCdeResMapText(std::string_view text, const std::string& path, wafer& w, ImportUi& ui);

}  // namespace delvaris
