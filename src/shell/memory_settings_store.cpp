/*
 * Holds settings as text in nested maps, the outer keyed by the section path's text and the inner
 * by key; the first write creates a section.
 */
#include "shell/memory_settings_store.h"

namespace delvaris {

std::optional<std::string> MemorySettingsStore::read(const SettingsPath& path, const std::string& key) {
  const auto section = sections_.find(path.text());
  if (section == sections_.end()) return std::nullopt;
  const auto value = section->second.find(key);
  if (value == section->second.end()) return std::nullopt;
  return value->second;
}

bool MemorySettingsStore::write(const SettingsPath& path, const std::string& key, const std::string& value) {
  if (readOnly_) return false;
  sections_[path.text()][key] = value;
  return true;
}

bool MemorySettingsStore::remove(const SettingsPath& path, const std::string& key) {
  if (readOnly_) return false;
  const auto section = sections_.find(path.text());
  if (section == sections_.end()) return false;
  if (key.empty()) {
    sections_.erase(section);
    return true;
  }
  // Erasing a section's last key leaves the section behind, empty, so hasSection still finds it;
  // false means the key was not there.
  return section->second.erase(key) != 0;
}

}  // namespace delvaris
