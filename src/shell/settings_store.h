#pragma once

#include <optional>
#include <string>

namespace delvaris {

// Where a section lives: "Software\<company>\<app>\<section>" in the per-user store.
struct SettingsPath {
  std::string company;
  std::string appName;
  std::string section;  // empty: the application's own path
  std::string text() const;
};

// The per-user store of text values. Backed by QSettings in the program and by memory
// in tests, so no test ever touches the user's real settings.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored text; empty when the section or key does not exist or cannot be read.
  virtual std::optional<std::string> read(const SettingsPath& path, const std::string& key) = 0;
  virtual bool write(const SettingsPath& path, const std::string& key, const std::string& value) = 0;
  // With an empty key the whole section goes.
  virtual bool remove(const SettingsPath& path, const std::string& key) = 0;
};

}  // namespace delvaris
