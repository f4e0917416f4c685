/*
 * Scores how well a file's first lines fit the format, from the shape of its site lines and the
 * lot heading. The reader uses the same line test and slot list, so a change to either shifts both
 * recognition and reading.
 */
#include "import/plasmos_marks.h"

#include <algorithm>

#include "import/text_reader.h"

namespace delvaris {

bool IsPlasmosDataLine(std::string_view line) { return line.size() > 50 && line[0] == '0'; }

std::vector<int> PlasmosMeasuredSlots(std::string_view line) {
  std::vector<int> slots;
  const auto first = line.find('#');
  // A missing first "#" is passed on as npos, since npos + 1 would restart the search at 0.
  const auto second = first == std::string_view::npos ? first : line.find('#', first + 1);
  if (second == std::string_view::npos) return slots;
  const std::string_view row = line.substr(second + 1);
  // A row of " 1 0 1" has the cells " 1", " 0" and " 1" and gives slots 1 and 3; an odd last
  // character is ignored.
  for (std::size_t i = 0; i + 2 <= row.size(); i += 2)
    if (row.substr(i, 2) == " 1") slots.push_back(static_cast<int>(i / 2) + 1);
  return slots;
}

int RecognisePlasmos(const FileHead& head) {
  const auto& lines = head.fields;  // the reader's lines hold no commas
  if (lines.empty()) return 0;
  std::size_t words = 0, dataLines = 0, firstData = 0;
  bool sameWords = true, numbers = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!IsPlasmosDataLine(lines[i])) continue;
    const auto lineWords = SplitAtBlanks(std::string_view(lines[i]).substr(1));
    // The first site line sets the word count the later ones are held to.
    if (dataLines++ == 0) {
      words = lineWords.size();
      firstData = i;
    }
    sameWords = sameWords && lineWords.size() == words;
    numbers = numbers && std::all_of(lineWords.begin(), lineWords.end(),
                                     [](const std::string& w) { return IsWrittenNumber(w); });
  }
  // x, y and at least one value.
  const bool sites = dataLines > 0 && words >= 3 && numbers;
  const bool lot = Holds(lines.front(), "LOT MEASUREMENT") && !PlasmosMeasuredSlots(lines.front()).empty();
  if (!sites) return lot ? 50 : 0;
  // Lines 5 and 6 hold the lot and a remark before the sites.
  const bool header = firstData >= 6;
  return 55 + (sameWords ? 10 : 0) + (header ? 10 : 0) + (lot ? 20 : 0);
}

}  // namespace delvaris
