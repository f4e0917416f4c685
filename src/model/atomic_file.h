#pragma once

#include <string>
#include <string_view>

namespace delvaris {

// Replaces the file at path with contents in one step: the bytes go to a temporary file
// in the same folder, are flushed to disk, and only then renamed over the target, so a
// failed or interrupted write leaves the previous file as it was. The target keeps its
// permissions. False when any step fails; the temporary file is then removed.
bool WriteFileAtomically(const std::string& path, std::string_view contents);

}  // namespace delvaris
