/*
 * Decides from a file's content whether it goes to the map reader or to an import, and works out
 * which files a command line names. OpensAsMapFile and OpenAnyFile share one test on the detected
 * kinds, so the first foretells what the second does while a slot is free. An import may ask the
 * user to pick a kind, and a cancelled pick opens nothing.
 */
#include "shell/open_file.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "import/kind_detector.h"
#include "shell/wafer_import.h"

namespace delvaris {

namespace {

// Detection names only the map file and import kinds: anything but an import kind first
// goes to the map reader.
bool mapReaderFor(const std::vector<DetectedKind>& kinds) {
  return kinds.empty() || !ImportKindOfDetected(kinds.front().name);
}

}  // namespace

bool OpensAsMapFile(const std::string& path) { return mapReaderFor(DetectFileKinds(path)); }

bool OpenAnyFile(ShellModel& shell, const std::string& path, ImportUi& ui, const Standards& standards) {
  // Every slot taken: File -> Open's refusal, before the file is even looked at.
  if (shell.GetFreeIndex() > kSlotCount) return shell.openMapFile(path);
  const std::vector<DetectedKind> kinds = DetectFileKinds(path);
  if (mapReaderFor(kinds)) return shell.openMapFile(path);
  std::vector<ImportKind> candidates;
  for (const DetectedKind& k : kinds)
    if (const auto kind = ImportKindOfDetected(k.name)) candidates.push_back(*kind);
  // Not empty here: mapReaderFor has found the first detected kind to be an import kind, so it
  // leads the candidates.
  ImportKind kind = candidates.front();
  if (candidates.size() > 1 && !ClearlyAhead(kinds)) {
    const auto chosen = ui.chooseImportKind(path, candidates);
    if (!chosen) return false;
    kind = *chosen;
  }
  return ImportWaferFrom(shell, kind, path, ui, standards);
}

namespace {

std::string unquoted(const std::string& arg) {
  if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') return arg.substr(1, arg.size() - 2);
  return arg;
}

bool isFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::vector<std::string> CommandLineFiles(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  bool allExist = true;
  std::string whole;
  for (const std::string& arg : args) {
    if (arg.empty()) continue;
    files.push_back(unquoted(arg));
    allExist = allExist && isFile(files.back());
    whole += (whole.empty() ? "" : " ") + arg;
  }
  // An unquoted /tmp/my map.map arrives as two arguments that are not both files; joined with a
  // space they name one, so that one path is returned.
  if (files.size() > 1 && !allExist && isFile(unquoted(whole))) return {unquoted(whole)};
  return files;
}

}  // namespace delvaris
