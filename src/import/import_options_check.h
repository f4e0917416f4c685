#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/number_locale.h"

namespace delvaris {

// The choices of the options dialog's "Delimiter" frame.
enum class DelimiterChoice { Blank, Tab, Comma, Semicolon, Other };

// The delimiter a choice stands for; "other" takes the typed text.
std::string DelimiterText(DelimiterChoice choice, std::string_view other);

inline constexpr std::string_view kInputErrorTitle = "Input Error";
inline constexpr std::string_view kEnterDelimiter = "Enter delimiter";

// What OK finds wrong with the two diameter boxes, or nothing: the collected
// "… can not be empty / must be numeric / not valid" lines (test diameter first, each
// ended by a line feed), else "Test diameter can not be greater than wafer diameter."
std::optional<std::string> DiameterInputError(std::string_view testText, std::string_view wafText,
                                              const NumberLocale& locale);

// The ratio of the "Wafer Style" choice and its stored text in the user's locale.
inline constexpr float kNotchRatio = 1.0f;
inline constexpr float kFlatRatio = 0.98f;
std::string FlatText(bool flat, const NumberLocale& locale);
// True when a stored flat text means a notch (it reads as exactly 1).
bool IsNotchText(std::string_view text, const NumberLocale& locale);

}  // namespace delvaris
