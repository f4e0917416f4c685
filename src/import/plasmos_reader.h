#pragma once

#include <string>
#include <string_view>

#include "import/import_ui.h"
#include "model/wafer.h"

namespace delvaris {

// The ellipsometer's result file of one wafer or of a lot ("LOT MEASUREMENT"): data lines
// start with "0" and are longer than 50 characters, holding x, y (both negated) and one
// or more values. Shows the options dialog once the file is recognised and a picker of
// one tile per wafer and value column when there is a choice. Returns false after it has
// shown its own message.
bool ReadPlasmos(const std::string& path, wafer& w, ImportUi& ui);
bool ReadPlasmosText(std::string_view text, const std::string& path, wafer& w, ImportUi& ui);

}  // namespace delvaris
