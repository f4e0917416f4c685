/*
 * Holds the rules behind the options dialog as plain functions of the typed texts and the locale,
 * without touching the dialog or the import state.
 */
#include "import/import_options_check.h"

#include "model/decimal_text.h"
#include "model/number_text.h"

namespace delvaris {

std::string DelimiterText(DelimiterChoice choice, std::string_view other) {
  switch (choice) {
    case DelimiterChoice::Blank: return " ";
    case DelimiterChoice::Tab: return "\t";
    case DelimiterChoice::Comma: return ",";
    case DelimiterChoice::Semicolon: return ";";
    case DelimiterChoice::Other: break;
  }
  return std::string(other);
}

std::optional<std::string> DiameterInputError(std::string_view testText, std::string_view wafText,
                                              const NumberLocale& locale) {
  std::string messages;
  // Both boxes are checked before either result is used, so one message can name the faults of
  // both.
  const bool testOk = CheckNumberField(testText, 1, 1000, messages, "Test diameter ", locale);
  const bool wafOk = CheckNumberField(wafText, 1, 1000, messages, "Wafer diameter ", locale);
  if (!testOk || !wafOk) return messages;
  // Reached only when both texts passed as numbers, which the dereferences rely on. Equal
  // diameters are accepted.
  if (*locale.toNumber(wafText) < *locale.toNumber(testText))
    return std::string("Test diameter can not be greater than wafer diameter.");
  return std::nullopt;
}

std::string FlatText(bool flat, const NumberLocale& locale) {
  return LocaleDecimalText(flat ? kFlatRatio : kNotchRatio, locale);
}

// The exact comparison works because 1 has no rounding error as a double; unreadable text counts
// as not a notch.
bool IsNotchText(std::string_view text, const NumberLocale& locale) {
  const auto v = locale.toNumber(text);
  return v && *v == 1.0;
}

}  // namespace delvaris
