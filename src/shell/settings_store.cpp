/*
 * Joins a settings path with backslashes, leaving out an empty section.
 */
#include "shell/settings_store.h"

namespace delvaris {

std::string SettingsPath::text() const {
  std::string s = "Software\\" + company + "\\" + appName;
  if (!section.empty()) s += "\\" + section;
  return s;
}

}  // namespace delvaris
