#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/prompter.h"

namespace delvaris {

// The file a reader reads: either the chosen file itself or a private temporary copy
// that this object deletes when it goes, so the copy never outlives the import, even
// when the caller returns early or throws. Empty after a failure.
class ImportPath {
 public:
  ImportPath() = default;
  static ImportPath original(std::string path);
  static ImportPath temporary(std::string path);
  ~ImportPath();

  ImportPath(ImportPath&& other) noexcept;
  ImportPath& operator=(ImportPath&& other) noexcept;
  ImportPath(const ImportPath&) = delete;
  ImportPath& operator=(const ImportPath&) = delete;

  const std::string& path() const { return path_; }
  bool empty() const { return path_.empty(); }
  bool isTemporary() const { return temporary_; }
  explicit operator bool() const { return !empty(); }

 private:
  ImportPath(std::string path, bool temporary) : path_(std::move(path)), temporary_(temporary) {}
  void release() noexcept;

  std::string path_;
  bool temporary_ = false;
};

// The text with CR LF line ends: unchanged when its first line break is already CR LF,
// otherwise every LF-ended line rewritten with CR LF. Empty when the text holds no LF.
// No size limit.
std::optional<std::string> NormalizeLineEndsText(std::string_view text);

// The file to read for path: path itself when its first line break is CR LF, otherwise a
// converted copy in the user's temporary folder, created afresh with a unique name and
// mode 0600 so no other user can read it or plant it in advance. After a failure shows
// "Could not open " + path ("Import Error"; see ReadInstrumentFile for a file above the
// size limit) and gives an empty result.
// textRead, when given, receives the text the result's path holds, so the caller need
// not read it again.
ImportPath NormalizeLineEnds(const std::string& path, Prompter& prompter, std::string* textRead = nullptr);

}  // namespace delvaris
