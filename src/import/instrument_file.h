#pragma once

#include <optional>
#include <string>

#include "model/prompter.h"

namespace delvaris {

// The whole of an instrument file as text, one character a byte. A file larger than
// kMaxDataFileBytes is refused before it is read. After a failure shows
// "Could not open " + path, with the limit when the file was too large, titled
// "Import Error", and gives nothing.
std::optional<std::string> ReadInstrumentFile(const std::string& path, Prompter& prompter);

}  // namespace delvaris
