#pragma once

#include <string>

#include "model/prompter.h"

namespace delvaris {

inline constexpr const char* kImportErrorTitle = "Import Error";

// The readers' failure box: one OK button, system-modal, titled "Import Error".
void ShowImportError(Prompter& prompter, std::string text);

}  // namespace delvaris
