#pragma once

#include <string>
#include <string_view>

namespace delvaris {

// When the bytes are made to reach the disk before the rename: always, with the rename
// itself after them; or only when they replace a file, the rename not waited for (a new
// file has no earlier contents to lose, a replaced one is there whole, old or new, after
// a crash, and a picture can be drawn again; the waits for the disk are most of a small
// picture's writing).
enum class DiskFlush { Always, WhenReplacing };

// Replaces the file at path with contents in one step: the bytes go to a temporary file
// in the same folder, are flushed to disk, and only then renamed over the target, so a
// failed or interrupted write leaves the previous file as it was. The target keeps its
// permissions. False when any step fails (why, when given, then says what failed in the
// system's words); the temporary file is then removed.
bool WriteFileAtomically(const std::string& path, std::string_view contents, DiskFlush flush = DiskFlush::Always,
                         std::string* why = nullptr);

}  // namespace delvaris
