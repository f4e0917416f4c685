#pragma once

#include <string>
#include <string_view>

namespace delvaris {

// The text after the last directory separator ("\" or "/"); the whole text when it has none.
std::string FileNamePart(std::string_view path);
// FileNamePart cut before its first "." (lot1.w3.map gives lot1).
std::string BaseName(std::string_view path);
// The folder of a path with its last separator ("/data/a.map" gives "/data/"); empty
// when the path names no folder. File dialogs start there.
std::string FolderPart(std::string_view path);
// The suffix a save dialog adds to a name typed without one: the extension of the first
// pattern of a "description|pattern|…" filter ("map" for "*.map"), empty for "*.*".
std::string FilterSuffix(std::string_view filter);

}  // namespace delvaris
