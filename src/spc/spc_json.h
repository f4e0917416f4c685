#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/number_locale.h"
#include "spc/file_set.h"
#include "spc/run_rules.h"
#include "spc/spc_session.h"

namespace delvaris {

// The loaded set as JSON: files, sites, the global panel and each view's panel, chart
// axis, shown series, capability and rule violations, and the trend list in list order.
std::string SpcJson(const SpcSession& session);

// File times from the file system, shown in a fixed form per locale: "04-Mar-26 10:30"
// or "04.03.2026 10:30".
FileTimeSource SpcFileTimes(const NumberLocale& locale);

// "1,2,5" into rule switches; empty when a word is not a rule number 1 to 8.
std::optional<RuleSwitches> ParseRuleList(const std::string& text);
inline constexpr std::string_view kRuleListRefusal = "--rules takes rule numbers 1 to 8 separated by commas";

}  // namespace delvaris
