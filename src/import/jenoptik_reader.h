#pragma once

#include <string>
#include <string_view>

#include "import/import_ui.h"
#include "model/wafer.h"

namespace delvaris {

// The thermal-wave inspection system's file: "Key: value" header lines, a recipe comment
// stating the wafer diameter ("150mm-Delvaris"), then a "|"-separated table of site
// number, x, y (from a corner of the wafer's square) and value columns. Shows the options
// dialog with the file's diameter fixed and a column picker when there is a choice.
// Returns false after it has shown its own message.
bool ReadJenoptik(const std::string& path, wafer& w, ImportUi& ui);
bool ReadJenoptikText(std::string_view text, const std::string& path, wafer& w, ImportUi& ui);

}  // namespace delvaris
