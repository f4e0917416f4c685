/*
 * Cuts names, folders and suffixes out of path and dialog filter texts by character searches
 * alone, without touching the file system.
 */
#include "model/file_names.h"

namespace delvaris {

std::string FileNamePart(std::string_view path) {
  const auto sep = path.find_last_of("\\/");
  return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string BaseName(std::string_view path) {
  std::string name = FileNamePart(path);
  // The first dot counts, so ".map" gives an empty name.
  const auto dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

std::string FolderPart(std::string_view path) {
  const auto sep = path.find_last_of("\\/");
  return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep + 1));
}

std::string FilterSuffix(std::string_view filter) {
  const auto bar = filter.find('|');
  if (bar == std::string_view::npos) return {};
  std::string_view pattern = filter.substr(bar + 1);
  // "Maps|*.map;*.txt" is cut to "*.map" here and gives "map".
  pattern = pattern.substr(0, pattern.find_first_of("|; "));
  if (pattern.size() < 3 || pattern.substr(0, 2) != "*.") return {};
  const std::string_view suffix = pattern.substr(2);
  // A further wildcard or dot, as in "*.m?p" or "*.tar.gz", gives no suffix.
  if (suffix.find_first_of("*?.") != std::string_view::npos) return {};
  return std::string(suffix);
}

}  // namespace delvaris
