#pragma once

#include <optional>
#include <string>

#include "model/number_locale.h"
#include "shell/standards.h"
#include "spc/spc_options.h"

namespace delvaris {

// The SPC section of the in-memory settings, as the SPC core takes it. A stored
// tolerance limit that does not read as a number counts as not set.
SpcSettings SpcSettingsOf(const Standards& s, const NumberLocale& locale);
void StoreSpcSettings(Standards& s, const SpcSettings& spc, const NumberLocale& locale);

// Limits typed into SPC Options; what is not given keeps its stored text.
struct SpcLimitTexts {
  std::optional<std::string> ucl, lcl, lsl, usl;
};
// The settings of a first run with the limits and rules given, checked as SPC Options
// checks them on OK.
SpcOptionsOutcome FirstRunSpcOptions(const SpcLimitTexts& limits, const RuleSwitches& rules,
                                     const NumberLocale& locale);

}  // namespace delvaris
