/*
 * Copies the SPC settings between the flat in-memory fields and the structure the SPC core works
 * on, in both directions. Tolerance limits change form on the way: text in the settings, optional
 * numbers in the core. The first-run path builds fresh defaults, lays typed texts over them and
 * has the result checked.
 */
#include "shell/spc_standards.h"

#include "model/decimal_text.h"

namespace delvaris {

namespace {

// Index r holds rule r + 1. Loading and storing both go through this table, so its order must
// match SpcSettings::rules.
constexpr bool Standards::*kStdRules[kRuleCount] = {
    &Standards::StdRule1, &Standards::StdRule2, &Standards::StdRule3, &Standards::StdRule4,
    &Standards::StdRule5, &Standards::StdRule6, &Standards::StdRule7, &Standards::StdRule8};

}  // namespace

SpcSettings SpcSettingsOf(const Standards& s, const NumberLocale& locale) {
  SpcSettings spc{s.StdUCL, s.StdLCL, s.StdGlobalScale, s.StdMin, s.StdMax};
  for (int r = 0; r < kRuleCount; ++r) spc.rules[r] = s.*kStdRules[r];
  const auto limit = [&](const std::string& text) -> std::optional<float> {
    if (IsBlankText(text)) return std::nullopt;
    const auto v = locale.toNumber(text);
    if (!v || !FitsSingle(*v)) return std::nullopt;  // an endless limit is none
    return static_cast<float>(*v);
  };
  spc.tolerance.lsl = limit(s.StdLSL);
  spc.tolerance.usl = limit(s.StdUSL);
  return spc;
}

void StoreSpcSettings(Standards& s, const SpcSettings& spc, const NumberLocale& locale) {
  s.StdUCL = spc.StdUCL;
  s.StdLCL = spc.StdLCL;
  s.StdGlobalScale = spc.StdGlobalScale;
  s.StdMin = spc.StdMin;
  s.StdMax = spc.StdMax;
  for (int r = 0; r < kRuleCount; ++r) s.*kStdRules[r] = spc.rules[r];
  // An unset limit becomes empty text, which SpcSettingsOf reads back as unset.
  s.StdLSL = spc.tolerance.lsl ? LocaleDecimalText(*spc.tolerance.lsl, locale) : std::string();
  s.StdUSL = spc.tolerance.usl ? LocaleDecimalText(*spc.tolerance.usl, locale) : std::string();
}

SpcOptionsOutcome FirstRunSpcOptions(const SpcLimitTexts& limits, const RuleSwitches& rules,
                                     const NumberLocale& locale) {
  // A local object takes the defaults, so the program's live settings stay untouched.
  Standards standards;
  ApplyDefaults(standards, SettingsSection::Spc);
  const SpcSettings stored = SpcSettingsOf(standards, locale);
  SpcOptionsInput input = SpcOptionsFrom(stored, locale);
  if (limits.ucl) input.ucl = *limits.ucl;
  if (limits.lcl) input.lcl = *limits.lcl;
  if (limits.lsl) input.lsl = *limits.lsl;
  if (limits.usl) input.usl = *limits.usl;
  // Unlike the limits, the rules are replaced as a whole.
  input.rules = rules;
  return CheckSpcOptions(input, stored, locale);
}

}  // namespace delvaris
