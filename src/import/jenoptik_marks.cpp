/*
 * Scores how well the head of a file fits the format: 60 for the signature and 10 for each of four
 * layout marks, which may be on different lines.
 */
#include "import/jenoptik_marks.h"

#include "import/text_reader.h"

namespace delvaris {

int RecogniseJenoptik(const FileHead& head) {
  const auto& lines = head.fields;  // the reader's lines
  if (lines.empty()) return 0;
  const bool signature = lines.front().compare(0, kJenoptikSignature.size(), kJenoptikSignature) == 0;
  bool headerEnd = false, diameter = false, columns = false, sites = false;
  for (const std::string& line : lines) {
    // Without a colon find gives npos, and the whole line is compared.
    headerEnd = headerEnd || line.substr(0, line.find(':')) == kJenoptikHeaderEnd;
    diameter = diameter || Holds(line, "mm-Delvaris");
    columns = columns || (line.compare(0, 3, "# |") == 0 && Holds(line, kJenoptikXPos) && Holds(line, kJenoptikYPos));
    const auto bar = line.find('|');
    sites = sites || (bar != std::string::npos && IsWrittenNumber(std::string_view(line).substr(0, bar)));
  }
  const int layout = (headerEnd ? 10 : 0) + (diameter ? 10 : 0) + (columns ? 10 : 0) + (sites ? 10 : 0);
  // Without the signature the reader refuses the file; its layout still names it.
  if (signature) return 60 + layout;
  // Without the signature three marks are needed: 30 or 40 is returned, 20 becomes 0.
  return layout >= 30 ? layout : 0;
}

}  // namespace delvaris
