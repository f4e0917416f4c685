#include "import/map_marks.h"

#include <algorithm>

#include "model/map_file.h"
#include "model/number_prefix.h"
#include "model/rounding.h"
#include "model/wafer.h"

namespace delvaris {

int RecogniseMapFile(const FileHead& head) {
  const auto& lines = head.lines;
  if (lines.empty()) return 0;
  std::string_view magic = lines[0];
  magic.remove_prefix(std::min(magic.size(), magic.find_first_not_of(' ')));
  if (magic != kMapFileMagic) return 0;

  // Past the end of a cut head the file may still hold what the reader needs.
  const auto missing = [&](std::size_t lineNumber) { return lineNumber > lines.size(); };
  constexpr std::size_t kCountLine = 5, kFlatLine = 8, kLastHeaderLine = 19;
  if (missing(kFlatLine)) return head.cut ? 100 : 0;
  // The header values the reader refuses make a file that only looks like a map.
  const double count = roundHalfEven(NumberPrefix(lines[kCountLine - 1]));
  if (!(count >= 1.0 && count <= wafer::kMaxSites)) return 0;
  if (static_cast<float>(NumberPrefix(lines[kFlatLine - 1])) == 0.0f) return 0;
  const auto n = static_cast<std::size_t>(count);
  for (std::size_t i = 1; i <= n; ++i) {
    const std::size_t lineNumber = kLastHeaderLine + i;
    if (missing(lineNumber)) return head.cut ? 100 : 0;
    if (std::count(lines[lineNumber - 1].begin(), lines[lineNumber - 1].end(), '|') < 3) return 0;
  }
  return 100;
}

}  // namespace delvaris
