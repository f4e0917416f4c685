#pragma once

#include <string>
#include <string_view>

namespace delvaris {

// The text after the last directory separator ("\" or "/"); the whole text when it has none.
std::string FileNamePart(std::string_view path);
// FileNamePart cut before its first "." (lot1.w3.map gives lot1).
std::string BaseName(std::string_view path);

}  // namespace delvaris
