// Any texts in the stored settings load into the program's options and what it derives
// from them, never a crash nor an endless number; saving what was loaded and loading it again changes nothing
// more after the first save.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "edit/wafer_defaults.h"
#include "shell/print_standards.h"
#include "shell/reg_settings.h"
#include "shell/spc_standards.h"
#include "shell/standards.h"

namespace {

using namespace delvaris;

// Answers every key with the next text of the input (texts end at a NUL byte); a key
// without text is missing. The start-up key always says that this is not the first run.
class FuzzedStore final : public SettingsStore {
 public:
  explicit FuzzedStore(std::string_view input) : rest_(input) {}
  std::optional<std::string> read(const SettingsPath&, const std::string& key) override {
    if (key == "First") return "0";
    if (rest_.empty()) return std::nullopt;
    const std::size_t end = rest_.find('\0');
    const std::string value(rest_.substr(0, end));
    rest_.remove_prefix(end == rest_.npos ? rest_.size() : end + 1);
    if (value == "\x01") return std::nullopt;
    return value;
  }
  bool write(const SettingsPath&, const std::string&, const std::string&) override { return true; }
  bool remove(const SettingsPath&, const std::string&) override { return true; }

 private:
  std::string_view rest_;
};

// A store that shows what was saved, key by key.
class OpenStore final : public SettingsStore {
 public:
  std::optional<std::string> read(const SettingsPath& path, const std::string& key) override {
    const auto it = values.find(path.text() + "\\" + key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool write(const SettingsPath& path, const std::string& key, const std::string& value) override {
    values[path.text() + "\\" + key] = value;
    return true;
  }
  bool remove(const SettingsPath&, const std::string&) override { return true; }
  std::map<std::string, std::string> values;
};

constexpr SettingsSection kSections[] = {SettingsSection::Plot, SettingsSection::Spc, SettingsSection::Wafer,
                                         SettingsSection::Print, SettingsSection::Imp};

std::map<std::string, std::string> saved(const Standards& s, const NumberLocale& locale) {
  OpenStore store;
  CRegSettings settings(store);
  settings.SaveSetting("Startup", "First", "0");
  for (SettingsSection section : kSections) SaveSection(s, section, settings, locale);
  return store.values;
}

Standards loaded(const std::map<std::string, std::string>& values, const NumberLocale& locale) {
  OpenStore store;
  store.values = values;
  CRegSettings settings(store);
  Standards s;
  InitSettings(s, settings, locale);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const NumberLocale locale = data[0] & 1 ? NumberLocale::comma() : NumberLocale::point();
  FuzzedStore store(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  CRegSettings settings(store);
  Standards s;
  InitSettings(s, settings, locale);

  // What the program takes from the options.
  const SpcSettings spc = SpcSettingsOf(s, locale);
  for (const auto& limit : {spc.tolerance.lsl, spc.tolerance.usl})
    if (limit && !std::isfinite(*limit)) std::abort();
  (void)StoredHeaderFooter(s);
  (void)StandardPrintOptions(s);
  GeneralWaferData general(s, locale);
  (void)general.check();

  // The first save may round a value to its stored form; from then on it must hold.
  const auto first = saved(s, locale);
  const auto second = saved(loaded(first, locale), locale);
  if (saved(loaded(second, locale), locale) != second) std::abort();
  return 0;
}
