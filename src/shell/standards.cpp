/*
 * Keeps the persisted options and their stored texts in step, driven by one table that ties each
 * key to a section, a field and two fallback values. Applying defaults, loading and saving all
 * walk that table and pick the conversion from the field's type. Table values are written in the
 * invariant number form, while stored texts use the caller's locale. At start-up the first-run
 * flag decides whether defaults are written out or the stored sections are read in.
 */
#include "shell/standards.h"

#include <cmath>
#include <limits>
#include <variant>
#include <vector>

#include "build_info.h"
#include "model/decimal_text.h"
#include "model/rounding.h"

namespace delvaris {

namespace {

using FieldRef =
    std::variant<int16_t Standards::*, float Standards::*, bool Standards::*, std::string Standards::*>;

// One persisted key. The first-run and missing values are written in the invariant form
// and converted like a stored text would be.
struct SettingKey {
  SettingsSection section;
  // The name in the store as well: after a rename, values saved under the old key are no longer
  // found and the missing value applies.
  const char* key;
  FieldRef field;
  // The value ApplyDefaults sets. It also survives a load when the stored text is there but does
  // not convert.
  std::string firstRun;
  // The fallback LoadSection hands to GetSetting for an absent key. It may differ from firstRun:
  // StdStep starts at 10 on a first run, but loads as 0 from a store without the key.
  std::string missing;
};

// A new row is enough for a setting to be defaulted, loaded and saved, as these walk the whole
// table and filter by section. The table is built on the first call and shared afterwards.
const std::vector<SettingKey>& schema() {
  using S = Standards;
  using enum SettingsSection;
  static const std::vector<SettingKey> keys = {
      {Plot, "StdAngle", &S::StdAngle, "0", "0"},
      {Plot, "StdStep", &S::StdStep, "10", "0"},
      {Plot, "StdDist", &S::StdDist, "1", "0"},
      {Plot, "StdExCon", &S::StdExCon, "2", "0"},
      {Plot, "StdColor", &S::StdColor, "1", "0"},
      {Plot, "StdReso", &S::StdReso, "0", "0"},
      {Plot, "StdResx2D", &S::StdResx2D, "5", "0"},
      {Plot, "StdResy2D", &S::StdResy2D, "5", "0"},
      {Plot, "StdMark2D", &S::StdMark2D, "False", "False"},
      {Plot, "StdResx2DS", &S::StdResx2DS, "5", "0"},
      {Plot, "StdResy2DS", &S::StdResy2DS, "5", "0"},
      {Plot, "StdSigRange2DS", &S::StdSigRange2DS, "0.5", "0"},
      {Plot, "StdMark2DS", &S::StdMark2DS, "False", "False"},
      {Plot, "StdAlp3D", &S::StdAlp3D, "40", "0"},
      {Plot, "StdPhi3D", &S::StdPhi3D, "40", "0"},
      {Plot, "StdThet3D", &S::StdThet3D, "35", "0"},
      {Plot, "StdResx3D", &S::StdResx3D, "5", "0"},
      {Plot, "StdResy3D", &S::StdResy3D, "5", "0"},
      {Plot, "StdD3Scale3D", &S::StdD3Scale3D, "40", "0"},
      {Plot, "StdD3PlotType", &S::StdD3PlotType, "2", "0"},
      {Plot, "StdAlp3DS", &S::StdAlp3DS, "40", "0"},
      {Plot, "StdPhi3DS", &S::StdPhi3DS, "40", "0"},
      {Plot, "StdThet3DS", &S::StdThet3DS, "35", "0"},
      {Plot, "StdResx3DS", &S::StdResx3DS, "5", "0"},
      {Plot, "StdResy3DS", &S::StdResy3DS, "5", "0"},
      {Plot, "StdD3Scale3DS", &S::StdD3Scale3DS, "40", "0"},
      {Plot, "StdSigRange3DS", &S::StdSigRange3DS, "0.5", "0"},
      {Plot, "StdStatResol", &S::StdStatResol, "0.1", "0"},
      // Added later: a store without it gets the first-run choice.
      {Plot, "StdFitPlots", &S::StdFitPlots, "False", "False"},

      {Spc, "StdUCL", &S::StdUCL, "135", "0"},
      {Spc, "StdLCL", &S::StdLCL, "125", "0"},
      {Spc, "StdGlobalScale", &S::StdGlobalScale, "1", "0"},
      {Spc, "StdMin", &S::StdMin, "80", "0"},
      {Spc, "StdMax", &S::StdMax, "120", "0"},
      // Added later: a store without them gets the first-run choice.
      {Spc, "StdRule1", &S::StdRule1, "True", "True"},
      {Spc, "StdRule2", &S::StdRule2, "True", "True"},
      {Spc, "StdRule3", &S::StdRule3, "True", "True"},
      {Spc, "StdRule4", &S::StdRule4, "True", "True"},
      {Spc, "StdRule5", &S::StdRule5, "False", "False"},
      {Spc, "StdRule6", &S::StdRule6, "False", "False"},
      {Spc, "StdRule7", &S::StdRule7, "False", "False"},
      {Spc, "StdRule8", &S::StdRule8, "False", "False"},
      {Spc, "StdLSL", &S::StdLSL, "", ""},
      {Spc, "StdUSL", &S::StdUSL, "", ""},

      {Wafer, "StdWafDia", &S::StdWafDia, "200", "0"},
      {Wafer, "StdTestDia", &S::StdTestDia, "190", "0"},
      {Wafer, "StdFab", &S::StdFab, "", ""},
      {Wafer, "StdEqui", &S::StdEqui, "", ""},
      {Wafer, "StdMeq", &S::StdMeq, "", ""},
      {Wafer, "StdOp", &S::StdOp, "", ""},
      {Wafer, "StdFlat", &S::StdFlat, "1", ""},
      {Wafer, "StdNop", &S::StdNop, "5", "5"},
      {Wafer, "StdSpecial", &S::StdSpecial, "", ""},
      {Wafer, "StdUnit", &S::StdUnit, "", ""},
      {Wafer, "StdWafUCL", &S::StdWafUCL, "0", "1"},
      {Wafer, "StdWafLCL", &S::StdWafLCL, "0", "0"},
      {Wafer, "StdWafScale", &S::StdWafScale, "1", "1"},

      {Print, "StdHead0", &S::StdHead0, programTitle(), ""},
      {Print, "StdHead1", &S::StdHead1, "", ""},
      {Print, "StdHead2", &S::StdHead2, "Date: <MM/DD/YY> Time: <hh:mm>", ""},
      {Print, "StdHead3", &S::StdHead3, "L", ""},
      {Print, "StdFooter0", &S::StdFooter0, "Ilvo GmbH", ""},
      {Print, "StdFooter1", &S::StdFooter1, "File: <File-Name>", ""},
      {Print, "StdFooter2", &S::StdFooter2, "Page - <#> -", ""},
      {Print, "StdFooter3", &S::StdFooter3, "L", ""},

      {Imp, "StdImpWafdiam", &S::StdImpWafdiam, "200", "0"},
      {Imp, "StdImpTestDiam", &S::StdImpTestDiam, "194", "0"},
      {Imp, "StdImpFlat", &S::StdImpFlat, "1", "0"},
  };
  return keys;
}

std::optional<int16_t> toInteger(std::string_view text, const NumberLocale& locale) {
  const auto v = locale.toNumber(text);
  if (!v) return std::nullopt;
  const double r = roundHalfEven(*v);
  if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
  return static_cast<int16_t>(r);
}

// The range is checked before the cast, because converting a double beyond the float range is
// undefined behaviour.
std::optional<float> toSingle(std::string_view text, const NumberLocale& locale) {
  const auto v = locale.toNumber(text);
  if (!v || !FitsSingle(*v)) return std::nullopt;
  return static_cast<float>(*v);
}

// Converts text into the key's field; false (field untouched) when it does not convert.
bool assign(Standards& s, const SettingKey& k, std::string_view text, const NumberLocale& locale) {
  // The member pointer held in the variant fixes T at compile time, so one of the branches below
  // is compiled for each field type. Strings take the text as it is and cannot fail.
  return std::visit(
      [&](auto member) -> bool {
        using T = std::remove_reference_t<decltype(s.*member)>;
        if constexpr (std::is_same_v<T, std::string>) {
          s.*member = std::string(text);
          return true;
        } else {
          std::optional<T> v;
          if constexpr (std::is_same_v<T, int16_t>) v = toInteger(text, locale);
          if constexpr (std::is_same_v<T, float>) v = toSingle(text, locale);
          if constexpr (std::is_same_v<T, bool>) v = settingToBool(text, locale);
          if (v) s.*member = *v;
          return v.has_value();
        }
      },
      k.field);
}

// The inverse of assign for the same key and locale. Integers pass through float without loss,
// since a float represents every 16-bit value exactly.
std::string textOf(const Standards& s, const SettingKey& k, const NumberLocale& locale) {
  return std::visit(
      [&](auto member) -> std::string {
        using T = std::remove_cvref_t<decltype(s.*member)>;
        if constexpr (std::is_same_v<T, std::string>) return s.*member;
        if constexpr (std::is_same_v<T, bool>) return settingText(s.*member);
        if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, float>)
          return LocaleDecimalText(static_cast<float>(s.*member), locale);
      },
      k.field);
}

// The "missing" value as the text a store in this locale would hold.
std::string missingText(const SettingKey& k, const NumberLocale& locale) {
  // The scratch object only carries the value from the invariant form into the locale's form.
  // LoadSection parses the fallback with the same locale as a stored text, so a fraction written
  // with a point could be misread where the comma is the decimal sign. Strings need no conversion
  // and return early.
  Standards scratch;
  if (std::holds_alternative<std::string Standards::*>(k.field)) return k.missing;
  assign(scratch, k, k.missing, NumberLocale::point());
  return textOf(scratch, k, locale);
}

// Folds only the letters A to Z, so the result does not depend on the system's language settings.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// InitSettings handles just the sections listed here, so a new section must be added to be loaded
// or written at start-up.
constexpr SettingsSection kLoadOrder[] = {SettingsSection::Spc, SettingsSection::Imp, SettingsSection::Plot,
                                          SettingsSection::Wafer, SettingsSection::Print};

}  // namespace

// These spellings, mixed case included, are the section names passed to the store for both reading
// and writing, so they must stay stable for saved settings to be found again.
std::string_view sectionName(SettingsSection section) {
  switch (section) {
    case SettingsSection::Plot: return "PLOT";
    case SettingsSection::Spc: return "SPC";
    case SettingsSection::Wafer: return "Wafer";
    case SettingsSection::Print: return "Print";
    case SettingsSection::Imp: return "IMP";
  }
  return "";
}

std::string programTitle() { return std::string(build::kProductName) + " " + build::kVersion; }

// The words are the same in every locale, and settingToBool recognises them before it tries a
// number.
std::string settingText(bool value) { return value ? "True" : "False"; }

// Accepts the two words in any letter case, with spaces around them, and otherwise any number:
// "-1" gives true and "0" gives false. Text that is neither gives no value, which lets callers
// tell unreadable from false.
std::optional<bool> settingToBool(std::string_view text, const NumberLocale& locale) {
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (equalsIgnoringCase(t, "True")) return true;
  if (equalsIgnoringCase(t, "False")) return false;
  const auto v = locale.toNumber(t);
  if (!v) return std::nullopt;
  return *v != 0.0;
}

// Converts with the point locale whatever the user's locale is, because the table writes fractions
// such as "0.5" that way. Fields of other sections are left alone.
void ApplyDefaults(Standards& standards, SettingsSection section) {
  for (const SettingKey& k : schema())
    if (k.section == section) assign(standards, k, k.firstRun, NumberLocale::point());
}

// The defaults go in first so that an unreadable text has something to fall back on. Print can
// skip them: its fields are all strings, which assign always overwrites.
void LoadSection(Standards& standards, SettingsSection section, const CRegSettings& settings,
                 const NumberLocale& locale) {
  const bool plainTexts = section == SettingsSection::Print;
  if (!plainTexts) ApplyDefaults(standards, section);
  const auto name = sectionName(section);
  for (const SettingKey& k : schema()) {
    if (k.section != section) continue;
    // For StdDist, an absent key yields the missing value 0, whereas a stored "abc" fails to
    // convert and leaves the default 1.
    const std::string text = settings.GetSetting(name, k.key, missingText(k, locale));
    assign(standards, k, text, locale);  // a failed conversion keeps the default
  }
}

bool SaveSection(const Standards& standards, SettingsSection section, CRegSettings& settings,
                 const NumberLocale& locale) {
  bool ok = true;
  const auto name = sectionName(section);
  // SaveSetting stands to the left of &&, so it runs for the remaining keys even after one write
  // has failed. With the operands swapped, the first failure would stop all later writes.
  for (const SettingKey& k : schema())
    if (k.section == section) ok = settings.SaveSetting(name, k.key, textOf(standards, k, locale)) && ok;
  return ok;
}

// An absent flag reads as "-1" and so as true, and an unreadable one counts as a first run too.
// Only a text that converts to false, such as the "0" MarkFirstRunDone writes, ends that state.
bool IsFirstRun(const CRegSettings& settings, const NumberLocale& locale) {
  return settingToBool(settings.GetSetting("Startup", "First", "-1"), locale).value_or(true);
}

void MarkFirstRunDone(CRegSettings& settings) { settings.SaveSetting("Startup", "First", "0"); }

void InitSettings(Standards& standards, CRegSettings& settings, const NumberLocale& locale) {
  if (IsFirstRun(settings, locale)) {
    MarkFirstRunDone(settings);
    for (SettingsSection section : kLoadOrder) ApplyDefaults(standards, section);
    // Saving reads the in-memory fields, so the defaults must already be in place.
    for (SettingsSection section : kLoadOrder) SaveSection(standards, section, settings, locale);
  } else {
    for (SettingsSection section : kLoadOrder) LoadSection(standards, section, settings, locale);
  }
  standards.StdResy2D = 5.0f;
}

}  // namespace delvaris
