/*
 * Keeps a list of distinct paths, newest first, and writes it to numbered settings keys after a
 * change. load must run before add or remove, because store rewrites the keys from the list in
 * memory.
 */
#include "shell/recent_files.h"

#include <algorithm>

namespace delvaris {

namespace {

constexpr std::string_view kSection = "Recent";

std::string keyOf(std::size_t i) { return "File" + std::to_string(i + 1); }

}  // namespace

void RecentFiles::load() {
  paths_.clear();
  for (std::size_t i = 0; i < kMax; ++i) {
    std::string path = settings_.GetSetting(kSection, keyOf(i), "");
    // A hand-edited file may hold gaps or repeats: the list stays a list of distinct paths.
    if (!path.empty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end())
      paths_.push_back(std::move(path));
  }
}

void RecentFiles::add(const std::string& path) {
  if (path.empty()) return;
  paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > kMax) paths_.resize(kMax);
  store();
}

void RecentFiles::remove(const std::string& path) {
  const auto size = paths_.size();
  paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
  if (paths_.size() != size) store();
}

void RecentFiles::store() {
  // Covers all kMax keys, not just those in use: with three paths File1 to File3 are written and
  // File4 to File8 deleted, so a shortened list leaves no old entries.
  for (std::size_t i = 0; i < kMax; ++i) {
    if (i < paths_.size())
      settings_.SaveSetting(kSection, keyOf(i), paths_[i]);
    else
      settings_.DeleteSetting(kSection, keyOf(i));
  }
}

}  // namespace delvaris
