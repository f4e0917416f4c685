#include "spc/dropped_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace delvaris {

namespace {

namespace fs = std::filesystem;

bool mapSuffix(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".map";
}

}  // namespace

std::vector<std::string> SpcFilesOf(const std::vector<std::string>& dropped) {
  std::vector<std::string> files;
  const auto add = [&files](const std::string& path) {
    if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
  };
  for (const std::string& path : dropped) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
      add(path);
      continue;
    }
    if (!fs::is_directory(path, ec)) continue;
    std::vector<std::string> maps;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
      if (mapSuffix(it->path()) && it->is_regular_file(ec)) maps.push_back(it->path().string());
    std::sort(maps.begin(), maps.end());
    for (const std::string& map : maps) add(map);
  }
  return files;
}

}  // namespace delvaris
