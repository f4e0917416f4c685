#pragma once

#include <map>

#include "shell/settings_store.h"

namespace delvaris {

// A store held in memory, keyed by the full section path; for tests and for runs that
// must not touch the user's settings.
class MemorySettingsStore final : public SettingsStore {
 public:
  std::optional<std::string> read(const SettingsPath& path, const std::string& key) override;
  bool write(const SettingsPath& path, const std::string& key, const std::string& value) override;
  bool remove(const SettingsPath& path, const std::string& key) override;

  bool hasSection(const SettingsPath& path) const { return sections_.count(path.text()) != 0; }
  // Makes every later write fail, as a read-only store would.
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

 private:
  std::map<std::string, std::map<std::string, std::string>> sections_;
  bool readOnly_ = false;
};

}  // namespace delvaris
