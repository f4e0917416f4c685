#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/number_locale.h"
#include "spc/capability.h"
#include "spc/run_rules.h"

namespace delvaris {

// The settings of section "SPC" that the SPC window uses.
struct SpcSettings {
  float StdUCL = 0;
  float StdLCL = 0;
  int16_t StdGlobalScale = 0;  // 0 a legend per wafer, 1 one automatic legend, 2 user limits
  float StdMin = 0;
  float StdMax = 0;
  RuleSwitches rules = kDefaultRules;  // tab "Run Rules"
  ToleranceLimits tolerance = {};      // tab "Capability"
  bool operator==(const SpcSettings&) const = default;
};

// The boxes and options of the "SPC Options" dialog as the user left them.
struct SpcOptionsInput {
  std::string ucl, lcl;
  bool globalLegend = false;
  bool automatic = true;
  std::string minimum, maximum;
  RuleSwitches rules = kDefaultRules;
  std::string lsl = {}, usl = {};  // empty: not set
};

struct SpcOptionsOutcome {
  bool accepted = false;
  std::string message;  // shown titled "Input Error" when refused
  SpcSettings settings;  // what is stored on success
  bool cl_changed = false;
  bool show_changed = false;
  bool analysis_changed = false;  // run rules or tolerance limits
};

inline constexpr std::string_view kSpcUclBelowLcl = "Upper Control Limit can not be lower than Lower Control Limit";
inline constexpr std::string_view kSpcMaxBelowMin = "Maximum can not be lower than Minimum";
inline constexpr std::string_view kSpcUslNotAboveLsl =
    "Upper Tolerance Limit must be greater than Lower Tolerance Limit";
inline constexpr double kSpcLimitBound = 32000;

// The checks of OK; on success the new settings and what changed.
SpcOptionsOutcome CheckSpcOptions(const SpcOptionsInput& input, const SpcSettings& stored, const NumberLocale& locale);
// True for an empty box or one of spaces only: a tolerance limit not set.
bool IsBlankText(std::string_view text);
// The boxes filled from the stored settings, as the dialog opens.
SpcOptionsInput SpcOptionsFrom(const SpcSettings& stored, const NumberLocale& locale);

}  // namespace delvaris
