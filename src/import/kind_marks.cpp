/*
 * Cuts the start of a file into reader fields and plain lines for the recognisers, and reads
 * numbers and counts from single pieces of text.
 */
#include "import/kind_marks.h"

#include <algorithm>

#include "import/import_error.h"
#include "import/number_conversion.h"
#include "import/text_reader.h"
#include "model/number_prefix.h"

namespace delvaris {

namespace {

// An empty line is kept but a final line end adds none: "a\r\n\r\nb\n" gives "a", "" and "b".
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end;
    if (start < text.size()) start += text.compare(start, 2, "\r\n") == 0 ? 2 : 1;
  }
  return lines;
}

}  // namespace

FileHead MakeFileHead(std::string_view text, bool cut) {
  FileHead head;
  head.text = text;
  head.cut = cut;
  head.fields = ReadAllFields(text);
  head.lines = splitLines(text);
  const bool partial = cut && !text.empty() && text.back() != '\n' && text.back() != '\r';
  if (partial) {
    head.lines.pop_back();
    // After a final comma the cut fell between two fields, so the fields stay while the unfinished
    // line still goes.
    if (text.back() != ',' && !head.fields.empty()) head.fields.pop_back();
  }
  return head;
}

bool IsWrittenNumber(std::string_view text) { return IsInstrumentNumber(text, NumberLocale::comma()); }

int LeadingCount(std::string_view text) {
  try {
    return ToInt16(NumberPrefix(text));
  } catch (const ImportReadError&) {
    return 0;
  }
}

}  // namespace delvaris
