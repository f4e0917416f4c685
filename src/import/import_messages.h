#pragma once

#include <string>

#include "model/number_locale.h"
#include "model/prompter.h"

namespace delvaris {

inline constexpr const char* kImportErrorTitle = "Import Error";

// The readers' failure box: one OK button, system-modal, titled "Import Error".
void ShowImportError(Prompter& prompter, std::string text);

// A wafer diameter from the file that the options dialog could not confirm (it must lie
// strictly between 1 and 1000 mm): false after "Wafer diameter not valid (… mm) in file …".
bool CheckFileDiameter(Prompter& prompter, float diameter, const std::string& path, const NumberLocale& locale);

}  // namespace delvaris
