#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace delvaris {

// The user's number conventions, passed to everything that shows or reads numbers in
// the locale form. The GUI fills it from the system; tests use both kinds directly.
struct NumberLocale {
  char decimalSeparator = '.';

  static NumberLocale point() { return NumberLocale{'.'}; }
  static NumberLocale comma() { return NumberLocale{','}; }

  // The locale-aware whole-text conversion: blanks around the number, an optional sign,
  // digits with this locale's decimal separator, an optional exponent with E or D.
  // Empty when the text as a whole is no number.
  std::optional<double> toNumber(std::string_view text) const;
  bool isNumeric(std::string_view text) const { return toNumber(text).has_value(); }

  bool operator==(const NumberLocale&) const = default;
};

// True when a Single can hold v: its conversion to a Single does not overflow.
inline bool FitsSingle(double v) { return std::fabs(v) <= std::numeric_limits<float>::max(); }

}  // namespace delvaris
