#include "import/ascii_marks.h"

#include <cmath>
#include <limits>

#include "model/number_locale.h"
#include "model/wafer.h"

namespace delvaris {

namespace {

bool isNumberField(std::string_view field, const NumberLocale& locale) {
  const auto value = locale.toNumber(field);
  return value && std::fabs(*value) <= std::numeric_limits<float>::max();
}

// One line as the reader splits it: two delimiters before the line's end, a run of
// blanks counting as one blank delimiter.
bool isSiteLine(std::string_view line, std::string_view delimiter, const NumberLocale& locale) {
  std::size_t pos = 0;
  for (int k = 0; k < 2; ++k) {
    const std::size_t p = line.find(delimiter, pos);
    if (p == std::string_view::npos || !isNumberField(line.substr(pos, p - pos), locale)) return false;
    pos = p + delimiter.size();
    if (delimiter == " ")
      while (pos < line.size() && line[pos] == ' ') ++pos;
  }
  return isNumberField(line.substr(pos), locale);
}

}  // namespace

std::optional<std::string_view> AsciiTableDelimiter(const FileHead& head) {
  // The reader wants at least 5 characters and no more lines than a map holds.
  if (head.text.size() < 5 || head.lines.empty()) return std::nullopt;
  if (!head.cut && head.lines.size() > static_cast<std::size_t>(wafer::kMaxSites)) return std::nullopt;
  for (std::string_view delimiter : {" ", "\t", ";", ","})
    for (const NumberLocale& locale : {NumberLocale::point(), NumberLocale::comma()}) {
      bool all = true;
      for (std::string_view line : head.lines)
        if (!(all = isSiteLine(line, delimiter, locale))) break;
      if (all) return delimiter;
    }
  return std::nullopt;
}

int RecogniseAscii(const FileHead& head) { return AsciiTableDelimiter(head) ? 75 : 0; }

}  // namespace delvaris
