#pragma once

#include <string>
#include <string_view>

#include "import/import_ui.h"
#include "model/wafer.h"

namespace delvaris {

// The header key under which the ellipsometer writes its process name (the map's
// `special`); it must match the file byte for byte.
inline constexpr std::string_view kRudolphProcessKey = "Process specification";

// The ellipsometers' result file (also the SOPRA SE's): a header of "Key: value" fields,
// then wafer records, each with its numbered points "Point n" followed by a field
// holding "X: … Y: … T: …". Several records lead to the record picker. Returns false
// after it has shown its own message.
bool ReadRudolph(const std::string& path, wafer& w, float testDiam, float wafDiam, ImportUi& ui);
bool ReadRudolphText(std::string_view text, const std::string& path, wafer& w, float testDiam, float wafDiam,
                     ImportUi& ui);

}  // namespace delvaris
