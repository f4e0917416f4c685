/*
 * Loads a file whole under a size limit and turns a failure into an error box.
 */
#include "import/instrument_file.h"

#include "import/import_messages.h"
#include "model/file_bytes.h"

namespace delvaris {

std::optional<std::string> ReadInstrumentFile(const std::string& path, Prompter& prompter) {
  bool tooLarge = false;
  auto text = ReadWholeFile(path, kMaxDataFileBytes, &tooLarge);
  if (text) return text;
  std::string message = "Could not open " + path;
  // Shifting by 20 divides by 1048576, turning the byte limit into whole MiB.
  if (tooLarge) message += ": the file is larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MiB";
  ShowImportError(prompter, std::move(message));
  return std::nullopt;
}

}  // namespace delvaris
