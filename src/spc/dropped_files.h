#pragma once

#include <string>
#include <vector>

namespace delvaris {

// The file set of paths dropped on the SPC window: files as given, in their order, and
// for each folder the map files directly in it (suffix ".map" in any case), by name.
// Paths that are neither are left out; so is a file named twice.
std::vector<std::string> SpcFilesOf(const std::vector<std::string>& dropped);

}  // namespace delvaris
