#pragma once

#include <string>
#include <string_view>

#include "import/import_ui.h"
#include "model/wafer.h"

namespace delvaris {

// The film-thickness system's result files, in both layouts: a table of fixed
// 19-character columns (first field of 20 characters or more) or the older layout of one
// field per item. Consecutive sites with the same value in the first column form a record
// (at most 30); several records lead to the record picker. Return false after they have
// shown their own message.
bool ReadThermawave(const std::string& path, wafer& w, float testDiam, float wafDiam, ImportUi& ui);
bool ReadThermawaveText(std::string_view text, const std::string& path, wafer& w, float testDiam, float wafDiam,
                        ImportUi& ui);
// The older layout alone; ReadThermawave hands such files here.
bool ReadThermawaveOld(const std::string& path, wafer& w, float testDiam, float wafDiam, ImportUi& ui);
bool ReadThermawaveOldText(std::string_view text, const std::string& path, wafer& w, float testDiam, float wafDiam,
                           ImportUi& ui);

}  // namespace delvaris
