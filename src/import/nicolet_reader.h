#pragma once

#include <string>
#include <string_view>

#include "import/import_ui.h"
#include "model/wafer.h"

namespace delvaris {

// The tab-separated result table: "Key: value" header lines, a names line holding
// "radius", then one line per site with its values, radius and angle; lines whose first
// two characters differ from the first data line's are passed over. Shows the options
// dialog once the table is found and a column picker when there is a choice. Returns
// false after it has shown its own message.
bool ReadNicolet(const std::string& path, wafer& w, ImportUi& ui);
bool ReadNicoletText(std::string_view text, const std::string& path, wafer& w, ImportUi& ui);

}  // namespace delvaris
