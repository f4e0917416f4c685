#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/import_kinds.h"

namespace delvaris {

// The detector looks at no more of a file than this.
inline constexpr std::size_t kDetectHeadBytes = std::size_t{64} << 10;

// A kind a file fits: "map" for the program's own map file, otherwise the import
// FORMAT name (ImportKindInfo::cliName); score 1..100, higher is surer.
struct DetectedKind {
  std::string name;
  int score = 0;
  bool operator==(const DetectedKind&) const = default;
};

// The kinds the start of a file fits, best first (equal scores in a fixed order); empty
// when it fits none or is binary (NUL bytes or many control bytes). Judges by the marks
// the readers rely on, never by a file name. Looks at the first kDetectHeadBytes only;
// a text of that length or more is taken as cut there (its partial last line unjudged).
std::vector<DetectedKind> DetectKinds(std::string_view head);

// The same on the file at path, of which at most 64 KiB are read. A file that is not
// regular, cannot be read or is empty fits no kind.
std::vector<DetectedKind> DetectFileKinds(const std::string& path);

// The delimiter (" ", "\t", ";" or ",") that takes every line of a plain number table
// at path; none for any other file.
std::optional<std::string> FileAsciiDelimiter(const std::string& path);

// True when the first kind leads the next by a clear margin (or stands alone): the
// content tells the kind. False for an empty list.
bool ClearlyAhead(const std::vector<DetectedKind>& kinds);

// The import kind of a detected name; none for "map" and for unknown names.
std::optional<ImportKind> ImportKindOfDetected(std::string_view name);

// Every name the detector can give, in its fixed order.
std::vector<std::string_view> DetectableKinds();

}  // namespace delvaris
