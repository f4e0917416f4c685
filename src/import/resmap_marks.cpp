#include "import/resmap_marks.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "import/text_reader.h"
#include "model/text_encoding.h"

namespace delvaris {

namespace {

// The names of a record, lower case: items between "<" and ">", split at commas or,
// where no comma follows, at blanks.
std::vector<std::string> namesOf(std::string_view record) {
  std::vector<std::string> names;
  const auto open = record.find('<');
  if (open == std::string_view::npos) return names;
  std::string_view list = record.substr(open + 1, record.find('>', open) - open - 1);
  while (!list.empty()) {
    const auto comma = list.find(',');
    if (comma == std::string_view::npos) {
      for (auto& item : SplitAtBlanks(list)) names.push_back(std::move(item));
      break;
    }
    names.push_back(TrimBlanks(list.substr(0, comma)));
    list.remove_prefix(comma + 1);
  }
  for (auto& name : names) name = AsciiLower(std::move(name));
  return names;
}

bool namesXThenY(const std::vector<std::string>& names) {
  for (std::size_t k = 1; k < names.size(); ++k)
    if (names[k - 1] == "x" && names[k] == "y") return true;
  return false;
}

}  // namespace

int RecogniseResMap(const FileHead& head) {
  static constexpr std::array<std::string_view, 6> kHeaderNames = {"operator", "proj",  "rcpe",
                                                                    "lotid",    "wfrid", "wafersize"};
  // Each header line ends in its names: the first opens a list after its words.
  if (head.lines.empty()) return 0;
  const std::string_view firstLine = head.lines.front();
  const auto open = firstLine.find('<');
  if (open == 0 || open == std::string_view::npos || firstLine.find('>', open) == std::string_view::npos) return 0;
  const auto& f = head.fields;
  bool columns = false, siteCount = false, firstHasNames = false;
  int known = 0;
  for (std::size_t i = 0, record = 0; i < f.size() && !columns; ++record) {
    // A record: fields joined until one holds ">".
    std::string text = f[i];
    while (text.find('>') == std::string::npos && ++i < f.size()) text += "," + f[i];
    if (i++ >= f.size()) break;  // no ">": no record
    const auto names = namesOf(text);
    if (record == 0) firstHasNames = !names.empty() && text.find('<') > 0;
    if (!firstHasNames) return 0;
    columns = namesXThenY(names);
    for (const auto& name : names) {
      siteCount = siteCount || name == "#actprbpts";
      known += std::find(kHeaderNames.begin(), kHeaderNames.end(), name) != kHeaderNames.end();
    }
  }
  if (!firstHasNames || (!columns && !siteCount && known == 0)) return 0;
  return 40 + (columns ? 30 : 0) + (siteCount ? 15 : 0) + 5 * std::min(known, 3);
}

}  // namespace delvaris
