#pragma once

#include <string_view>

#include "import/kind_marks.h"

namespace delvaris {

// The first line of the thermal-wave inspection system's file opens with this.
inline constexpr std::string_view kJenoptikSignature = "JENOPTIK - Thermal Wave Inspection System";
// The key line that ends its header, and the position names of its column header.
inline constexpr std::string_view kJenoptikHeaderEnd = "Mapping    Frequ.";
inline constexpr std::string_view kJenoptikXPos = "    X-Pos. ";
inline constexpr std::string_view kJenoptikYPos = "    Y-Pos. ";

// The signature, the header's end, the diameter in the recipe comment, the "# |"
// column header and the "|"-separated site lines.
int RecogniseJenoptik(const FileHead& head);

}  // namespace delvaris
