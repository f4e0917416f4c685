#pragma once

#include <string>
#include <string_view>

#include "import/import_ui.h"
#include "model/wafer.h"

namespace delvaris {

// The sheet-resistance mapper's comma-separated result file: "Key:" value pairs, the
// column names, then one record per site starting at a field holding "Site". Shows the
// options dialog after the header and a column picker when both "Processed" and
// "Raw Rs" are present; skips records whose status is not "Valid Measurement".
// Returns false after it has shown its own message.
bool ReadKla(const std::string& path, wafer& w, ImportUi& ui);
// The same on the file's text already in memory; path names it in the messages.
bool ReadKlaText(std::string_view text, const std::string& path, wafer& w, ImportUi& ui);

}  // namespace delvaris
