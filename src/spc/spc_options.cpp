/*
 * Translates between the stored SPC settings and the texts of the options dialog. SpcOptionsFrom
 * fills the boxes; CheckSpcOptions first checks each box by itself, then the limits against each
 * other, and only then builds the new settings. A refusal carries a message and leaves the change
 * flags unset, while success tells through those flags which kind of setting differs from the
 * stored one.
 */
#include "spc/spc_options.h"

#include "model/decimal_text.h"
#include "model/number_text.h"
#include "model/rounding.h"

namespace delvaris {

SpcOptionsInput SpcOptionsFrom(const SpcSettings& s, const NumberLocale& locale) {
  SpcOptionsInput in;
  in.ucl = LocaleDecimalText(s.StdUCL, locale);
  in.lcl = LocaleDecimalText(s.StdLCL, locale);
  // Scale 0 opens as no global legend with automatic preselected, 1 as global and automatic, 2 as
  // global with user limits.
  in.globalLegend = s.StdGlobalScale != 0;
  in.automatic = s.StdGlobalScale != 2;
  if (s.StdGlobalScale == 2) {
    in.minimum = LocaleDecimalText(s.StdMin, locale);
    in.maximum = LocaleDecimalText(s.StdMax, locale);
  }
  in.rules = s.rules;
  if (s.tolerance.lsl) in.lsl = LocaleDecimalText(*s.tolerance.lsl, locale);
  if (s.tolerance.usl) in.usl = LocaleDecimalText(*s.tolerance.usl, locale);
  return in;
}

bool IsBlankText(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

SpcOptionsOutcome CheckSpcOptions(const SpcOptionsInput& in, const SpcSettings& stored, const NumberLocale& locale) {
  SpcOptionsOutcome out;
  // The automatic option counts only when the global legend is on.
  const int16_t mode = !in.globalLegend ? 0 : in.automatic ? 1 : 2;
  std::string& msg = out.message;
  bool ok = CheckNumberField(in.ucl, -kSpcLimitBound, kSpcLimitBound, msg, "Upper Control Limit ", locale);
  // The check stands before "&& ok" so that it runs even when an earlier box has failed.
  ok = CheckNumberField(in.lcl, -kSpcLimitBound, kSpcLimitBound, msg, "Lower Control Limit ", locale) && ok;
  if (mode == 2) {
    ok = CheckNumberField(in.minimum, -kSpcLimitBound, kSpcLimitBound, msg, "Minimum ", locale) && ok;
    ok = CheckNumberField(in.maximum, -kSpcLimitBound, kSpcLimitBound, msg, "Maximum ", locale) && ok;
  }
  const bool hasLsl = !IsBlankText(in.lsl), hasUsl = !IsBlankText(in.usl);
  if (hasLsl) ok = CheckNumberField(in.lsl, -kSpcLimitBound, kSpcLimitBound, msg, "Lower Tolerance Limit ", locale) && ok;
  if (hasUsl) ok = CheckNumberField(in.usl, -kSpcLimitBound, kSpcLimitBound, msg, "Upper Tolerance Limit ", locale) && ok;
  // The conversion below dereferences its result without a test, so it must be reached only with
  // texts that passed their checks.
  if (!ok) return out;

  const auto number = [&](const std::string& text) { return static_cast<float>(*locale.toNumber(text)); };
  const float ucl = number(in.ucl), lcl = number(in.lcl);
  if (roundHalfEven(ucl) < roundHalfEven(lcl)) msg += kSpcUclBelowLcl;
  // Outside mode 2 the two boxes are not read and the stored limits are carried on.
  float minimum = stored.StdMin, maximum = stored.StdMax;
  if (mode == 2) {
    minimum = number(in.minimum);
    maximum = number(in.maximum);
    if (roundHalfEven(minimum) >= roundHalfEven(maximum)) msg += kSpcMaxBelowMin;
  }
  ToleranceLimits tolerance;
  if (hasLsl) tolerance.lsl = number(in.lsl);
  if (hasUsl) tolerance.usl = number(in.usl);
  // Equal limits are refused as well; a single limit has nothing to be compared with.
  if (tolerance.lsl && tolerance.usl && !(*tolerance.usl > *tolerance.lsl)) msg += kSpcUslNotAboveLsl;
  if (!msg.empty()) return out;

  out.accepted = true;
  // Starting from the stored settings keeps whatever the comparisons below find unchanged.
  out.settings = stored;
  SpcSettings& s = out.settings;
  // The flags separate the kinds of change because they cost differently: control limits call for
  // new statistics, the scale for rescaled maps, and rules or tolerances for neither.
  if (ucl != s.StdUCL || lcl != s.StdLCL) {
    s.StdUCL = ucl;
    s.StdLCL = lcl;
    out.cl_changed = true;
  }
  if (mode != s.StdGlobalScale) {
    s.StdGlobalScale = mode;
    out.show_changed = true;
  }
  if (mode == 2 && (minimum != s.StdMin || maximum != s.StdMax)) {
    s.StdMin = minimum;
    s.StdMax = maximum;
    out.show_changed = true;
  }
  if (in.rules != s.rules || tolerance != s.tolerance) {
    s.rules = in.rules;
    s.tolerance = tolerance;
    out.analysis_changed = true;
  }
  return out;
}

}  // namespace delvaris
