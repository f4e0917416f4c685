#pragma once

#include <string>
#include <string_view>

#include "import/import_ui.h"
#include "model/wafer.h"

namespace delvaris {

// The sheet-resistance and thin-film mappers' files: values only, in the polar pattern's
// value order, sites placed on the test diameter; several records (wafers) lead to the
// record picker. Return false after they have shown their own message.

// Records start with a "-------" separator; N is field 3, wafer and operator fields 5, 6.
bool ReadPrometrix(const std::string& path, wafer& w, float testDiam, float wafDiam, ImportUi& ui);
bool ReadPrometrixText(std::string_view text, const std::string& path, wafer& w, float testDiam, float wafDiam,
                       ImportUi& ui);

// A "Cassette" column table; each record its columns, "N sites", then N values, where a
// value that is not a number marks a missing site.
bool ReadPrometrixUV(const std::string& path, wafer& w, float testDiam, float wafDiam, ImportUi& ui);
bool ReadPrometrixUVText(std::string_view text, const std::string& path, wafer& w, float testDiam, float wafDiam,
                         ImportUi& ui);

}  // namespace delvaris
