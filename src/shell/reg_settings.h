#pragma once

#include <string>
#include <string_view>

#include "shell/settings_store.h"

namespace delvaris {

// The only access to the per-user settings: sections of text values under
// "Software\<Company>\<AppName>\<section>". A key "*" is the section's default value.
class CRegSettings {
 public:
  static constexpr std::string_view kDefaultCompany = "Program Settings";

  explicit CRegSettings(SettingsStore& store);

  const std::string& Company() const { return company_; }
  // Trimmed; an empty text restores the default folder name.
  void setCompany(std::string_view company);
  const std::string& AppName() const { return appName_; }
  // Trimmed; an empty text restores the product name.
  void setAppName(std::string_view appName);

  SettingsPath pathOf(std::string_view section) const;
  std::string keyPath(std::string_view section) const { return pathOf(section).text(); }

  std::string GetSetting(std::string_view section, std::string_view key, std::string_view fallback) const;
  bool SaveSetting(std::string_view section, std::string_view key, std::string_view value);
  // An empty key deletes the whole section.
  bool DeleteSetting(std::string_view section, std::string_view key);

 private:
  SettingsStore& store_;
  std::string company_;
  std::string appName_;
};

}  // namespace delvaris
