#pragma once

#include <string>
#include <vector>

#include "shell/reg_settings.h"

namespace delvaris {

// The files last opened, imported or saved, newest first, kept in the settings
// (section "Recent", keys "File1".."File8") so that they outlast the program.
class RecentFiles {
 public:
  static constexpr std::size_t kMax = 8;

  explicit RecentFiles(CRegSettings& settings) : settings_(settings) {}

  // Reads the list from the settings (once they know where they live).
  void load();
  const std::vector<std::string>& paths() const { return paths_; }
  // Puts the path first (once only) and stores the list.
  void add(const std::string& path);
  // Takes a path off the list (one that no longer exists) and stores the list.
  void remove(const std::string& path);

 private:
  void store();

  CRegSettings& settings_;
  std::vector<std::string> paths_;
};

}  // namespace delvaris
