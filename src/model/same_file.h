#pragma once

#include <string>

namespace delvaris {

// True when the two paths name one file. Two existing files are the same when they share
// device and inode (another spelling of the path, a symbolic or a hard link); otherwise
// the paths are compared in canonical form (links resolved as far as they exist, "." and
// ".." removed), so a file about to be written matches an input reached the same way.
// An empty path names no file.
bool IsSameFile(const std::string& a, const std::string& b);

}  // namespace delvaris
