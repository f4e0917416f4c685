/*
 * Builds the section path from the company and program names, then passes each read, write and
 * delete to the store. The names are read afresh for each call, so changing one redirects later
 * access to another path and moves nothing already stored.
 */
#include "shell/reg_settings.h"

#include "build_info.h"

namespace delvaris {

namespace {
std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  // Only spaces count: a text of spaces alone gives an empty result, while tabs stay.
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}
}  // namespace

CRegSettings::CRegSettings(SettingsStore& store)
    : store_(store), company_(kDefaultCompany), appName_(build::kProductName) {}

void CRegSettings::setCompany(std::string_view company) {
  // A name of blanks alone would leave an empty path part: treat it as empty.
  company_ = trimmed(company);
  if (company_.empty()) company_ = kDefaultCompany;
}

void CRegSettings::setAppName(std::string_view appName) {
  appName_ = trimmed(appName);
  if (appName_.empty()) appName_ = build::kProductName;
}

SettingsPath CRegSettings::pathOf(std::string_view section) const {
  return SettingsPath{company_, appName_, std::string(section)};
}

std::string CRegSettings::GetSetting(std::string_view section, std::string_view key,
                                     std::string_view fallback) const {
  auto value = store_.read(pathOf(section), std::string(key));
  // The fallback stands in only for a missing value; a stored empty text is returned as it is.
  return value ? *value : std::string(fallback);
}

bool CRegSettings::SaveSetting(std::string_view section, std::string_view key, std::string_view value) {
  return store_.write(pathOf(section), std::string(key), std::string(value));
}

bool CRegSettings::DeleteSetting(std::string_view section, std::string_view key) {
  return store_.remove(pathOf(section), std::string(key));
}

}  // namespace delvaris
