/*
 * Cuts a text held in memory into lines or comma-separated fields. ReadLine and ReadField advance
 * the same position inside TextReader and keep its line number in step, so calls to both may be
 * mixed on one reader. Reading at the end throws, which is why ReadAllFields tests atEnd before
 * each field. TrimBlanks and SplitAtBlanks work on plain text and need no reader.
 */
#include "import/text_reader.h"

#include "import/import_error.h"

namespace delvaris {

namespace {
bool isBlank(char c) { return c == ' '; }  // tabs are data: some tables count them
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

bool TextReader::skipLineEnd() {
  if (atEnd() || !isLineEnd(text_[pos_])) return false;
  // CR LF must go in one step; otherwise the LF would yield an extra empty line.
  if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  ++line_;
  return true;
}

std::string ReadLine(TextReader& r) {
  if (r.atEnd()) throw ImportReadError("Input past end of file");
  const std::size_t start = r.pos_;
  while (!r.atEnd() && !isLineEnd(r.text_[r.pos_])) ++r.pos_;
  std::string line(r.text_.substr(start, r.pos_ - start));
  r.skipLineEnd();
  return line;
}

std::string ReadField(TextReader& r) {
  if (r.atEnd()) throw ImportReadError("Input past end of file");
  const std::string_view t = r.text_;
  while (!r.atEnd() && isBlank(t[r.pos_])) ++r.pos_;

  std::string field;
  if (!r.atEnd() && t[r.pos_] == '"') {
    const std::size_t start = ++r.pos_;
    std::size_t close = t.find('"', start);
    // Without a closing quote the field takes the rest of the text, line ends included.
    if (close == std::string_view::npos) close = t.size();
    field = std::string(t.substr(start, close - start));
    // A quoted field may span lines; keep the line count true for the error listing.
    for (std::size_t i = start; i < close; ++i)
      if (t[i] == '\n' || (t[i] == '\r' && (i + 1 >= close || t[i + 1] != '\n'))) ++r.line_;
    r.pos_ = close < t.size() ? close + 1 : close;
    while (!r.atEnd() && t[r.pos_] != ',' && !isLineEnd(t[r.pos_])) ++r.pos_;
  } else {
    const std::size_t start = r.pos_;
    while (!r.atEnd() && t[r.pos_] != ',' && !isLineEnd(t[r.pos_])) ++r.pos_;
    std::size_t end = r.pos_;
    while (end > start && isBlank(t[end - 1])) --end;
    field = std::string(t.substr(start, end - start));
  }
  // At most one separator is taken, so "a,,b" has an empty field in the middle, while "a," gives
  // one field and is then at its end.
  if (!r.atEnd() && t[r.pos_] == ',')
    ++r.pos_;
  else
    r.skipLineEnd();
  ++r.fieldsRead_;
  return field;
}

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
    const std::size_t end = text.find(' ', at);
    words.emplace_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    // After the last word this is npos, from which the next search finds nothing and ends the
    // loop.
    at = end;
  }
  return words;
}

std::vector<std::string> ReadAllFields(std::string_view text) {
  std::vector<std::string> fields;
  TextReader reader(text);
  while (!reader.atEnd()) fields.push_back(ReadField(reader));
  return fields;
}

}  // namespace delvaris
