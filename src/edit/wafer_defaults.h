#pragma once

#include <cstdint>
#include <string>
#include <optional>
#include <string_view>

#include "model/number_locale.h"
#include "model/prompter.h"

namespace delvaris {

inline constexpr std::string_view kInputError = "Input Error";
inline constexpr float kNotch = 1.0f;
inline constexpr float kFlat = 0.98f;

// The stored wafer defaults (settings section "Wafer") that a new map starts from; the
// shell's settings hold them as they are.
struct WaferDefaults {
  float StdWafDia = 200.0f;
  float StdTestDia = 190.0f;
  std::string StdFab;
  std::string StdEqui;
  std::string StdMeq;
  std::string StdOp;
  std::string StdFlat = "1";
  int16_t StdNop = 5;
  std::string StdSpecial;
  std::string StdUnit;
  float StdWafUCL = 0.0f;
  float StdWafLCL = 0.0f;
  int16_t StdWafScale = 1;
};

// True when the stored style text means a flat (its number is not exactly 1).
bool IsFlatText(std::string_view text, const NumberLocale& locale);

// The lines that the limit pair adds once the range checks passed: the order of the
// two limits, then their distance.
void CheckLimitPair(double minimum, double maximum, std::string& messages);

// "General Wafer Data": the fields as the dialog holds them, and its OK.
class GeneralWaferData {
 public:
  GeneralWaferData(const WaferDefaults& stored, const NumberLocale& locale);

  std::string op, equip, meq, fab, special, unit;
  std::string wafDiam, testDiam;
  bool flat = false;
  bool userLimits = false;
  std::string minimum, maximum;
  std::string nop;  // the hidden site count

  // A diameter box whose text fails the number check goes back to its stored value;
  // a limit box is cleared. The text to put back, or nothing.
  std::optional<std::string> diameterRule(bool testBox, std::string_view text) const;
  static std::optional<std::string> limitRule(std::string_view text, const NumberLocale& locale);

  // The collected lines of OK, empty when everything passed.
  std::string check() const;
  // OK: on failure shows the lines ("Input Error") and returns false; on success puts
  // the values into defaults (the limits only with "User Defined").
  bool accept(WaferDefaults& defaults, Prompter& prompter) const;

 private:
  WaferDefaults stored_;
  NumberLocale locale_;
};

}  // namespace delvaris
