/*
 * Converts the stored wafer defaults into editable texts and, on OK, back into numbers. The
 * constructor takes a snapshot of the stored values, the box rules answer single entries while the
 * user types, and accept() runs check() before it writes anything. Texts are formatted and parsed
 * with the one locale given at construction.
 */
#include "edit/wafer_defaults.h"

#include "model/decimal_text.h"
#include "model/number_text.h"

namespace delvaris {

// Text that is no number counts as a flat; only a value of exactly 1 gives a notch.
bool IsFlatText(std::string_view text, const NumberLocale& locale) {
  const auto v = locale.toNumber(text);
  return !v || *v != 1.0;
}

// At most one line is added: 5 and 5 give the first, 5 and 5.005 the second, 5 and 6 none.
void CheckLimitPair(double minimum, double maximum, std::string& messages) {
  if (minimum >= maximum)
    messages += "Lower Limit can not be equal or greater than Upper Limit\n";
  else if (maximum - minimum < 0.01)
    messages += "Difference of Lower Limit and Upper Limit must be greater than 0.01.\n";
}

// The initialisers read the parameters, not stored_ and locale_: those two members are declared
// last and are not yet built when the texts are made.
GeneralWaferData::GeneralWaferData(const WaferDefaults& stored, const NumberLocale& locale)
    : op(stored.StdOp),
      equip(stored.StdEqui),
      meq(stored.StdMeq),
      fab(stored.StdFab),
      special(stored.StdSpecial),
      unit(stored.StdUnit),
      wafDiam(LocaleDecimalText(stored.StdWafDia, locale)),
      testDiam(LocaleDecimalText(stored.StdTestDia, locale)),
      flat(IsFlatText(stored.StdFlat, locale)),
      userLimits(stored.StdWafScale == 2),
      minimum(LocaleDecimalText(stored.StdWafLCL, locale)),
      maximum(LocaleDecimalText(stored.StdWafUCL, locale)),
      nop(std::to_string(stored.StdNop)),
      stored_(stored),
      locale_(locale) {}

// The text put back comes from the snapshot taken at construction, not from the last valid entry.
std::optional<std::string> GeneralWaferData::diameterRule(bool testBox, std::string_view text) const {
  if (IsPlainNumberText(text, false, locale_)) return std::nullopt;
  return LocaleDecimalText(testBox ? stored_.StdTestDia : stored_.StdWafDia, locale_);
}

// An empty string in the result means "clear the box", which differs from nullopt, "leave the text
// alone".
std::optional<std::string> GeneralWaferData::limitRule(std::string_view text, const NumberLocale& locale) {
  if (IsPlainNumberText(text, false, locale)) return std::nullopt;
  return std::string();
}

std::string GeneralWaferData::check() const {
  std::string messages;
  bool ok = CheckNumberField(wafDiam, 19, 1000, messages, "Wafer diameter ", locale_);
  // The call stands before "&& ok" so that it runs even after an earlier failure, and OK can
  // report every bad field at once.
  ok = CheckNumberField(testDiam, 19, 1000, messages, "Test diameter ", locale_) && ok;
  ok = CheckNumberField(nop, 0, 5000, messages, "Number of sites ", locale_) && ok;
  if (userLimits) {
    ok = CheckNumberField(minimum, -32000, 32000, messages, "Minimum ", locale_) && ok;
    ok = CheckNumberField(maximum, -32000, 32000, messages, "Maximum ", locale_) && ok;
  }
  // The comparisons below dereference toNumber(), so they may run only when each field has passed.
  // Equal diameters are accepted.
  if (!ok) return messages;
  if (*locale_.toNumber(testDiam) > *locale_.toNumber(wafDiam))
    messages += "Test diameter can not be greater than wafer diameter\n";
  if (userLimits) CheckLimitPair(*locale_.toNumber(minimum), *locale_.toNumber(maximum), messages);
  return messages;
}

// On failure d is left untouched. The dereferences below rely on check() having returned no lines.
bool GeneralWaferData::accept(WaferDefaults& d, Prompter& prompter) const {
  const std::string messages = check();
  if (!messages.empty()) {
    prompter.message({messages, std::string(kInputError)});
    return false;
  }
  d.StdTestDia = static_cast<float>(*locale_.toNumber(testDiam));
  d.StdWafDia = static_cast<float>(*locale_.toNumber(wafDiam));
  d.StdFab = fab;
  d.StdEqui = equip;
  d.StdMeq = meq;
  d.StdOp = op;
  d.StdSpecial = special;
  // The range check up to 5000 keeps the value within int16_t.
  d.StdNop = static_cast<int16_t>(*locale_.toNumber(nop));
  d.StdFlat = flat ? LocaleDecimalText(kFlat, locale_) : "1";
  d.StdUnit = unit;
  d.StdWafScale = userLimits ? 2 : 1;
  // With automatic limits the earlier numbers in d stay as they were, since the limit texts were
  // not checked.
  if (userLimits) {
    d.StdWafLCL = static_cast<float>(*locale_.toNumber(minimum));
    d.StdWafUCL = static_cast<float>(*locale_.toNumber(maximum));
  }
  return true;
}

}  // namespace delvaris
