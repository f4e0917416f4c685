#pragma once

#include <QString>

#include "shell/settings_store.h"

namespace delvaris {

// The per-user settings file: one file in the user's config folder named after the
// company and the application, one group per section. Texts are 8-bit (Latin-1), as
// every text of the program's own data.
class QtSettingsStore final : public SettingsStore {
 public:
  std::optional<std::string> read(const SettingsPath& path, const std::string& key) override;
  bool write(const SettingsPath& path, const std::string& key, const std::string& value) override;
  bool remove(const SettingsPath& path, const std::string& key) override;

  // Where the file of this company and application lies.
  static QString fileNameFor(const SettingsPath& path);
};

}  // namespace delvaris
