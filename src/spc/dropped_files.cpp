/*
 * Turns dropped paths into a list of files without duplicates, in drop order. Folders are replaced
 * by the maps directly inside them.
 */
#include "spc/dropped_files.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "model/text_encoding.h"

namespace delvaris {

namespace {

namespace fs = std::filesystem;

bool mapSuffix(const fs::path& path) { return AsciiLower(path.extension().string()) == ".map"; }

}  // namespace

std::vector<std::string> SpcFilesOf(const std::vector<std::string>& dropped) {
  std::vector<std::string> files;
  std::set<std::string> seen;  // a folder may hold thousands of maps
  // Duplicates are recognised by the exact text of the path.
  const auto add = [&](const std::string& path) {
    if (seen.insert(path).second) files.push_back(path);
  };
  for (const std::string& path : dropped) {
    std::error_code ec;
    // A file dropped by itself is taken whatever its suffix.
    if (fs::is_regular_file(path, ec)) {
      add(path);
      continue;
    }
    if (!fs::is_directory(path, ec)) continue;
    std::vector<std::string> maps;
    // Subfolders are not entered. A listing error ends the loop without throwing, and maps found
    // so far are kept.
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
      if (mapSuffix(it->path()) && it->is_regular_file(ec)) maps.push_back(it->path().string());
    // Directory order is unspecified; sorting as text puts "w10.map" before "w2.map".
    std::sort(maps.begin(), maps.end());
    for (const std::string& map : maps) add(map);
  }
  return files;
}

}  // namespace delvaris
