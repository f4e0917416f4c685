#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace delvaris {

// Reads a text held in memory from front to back, one byte per character. It does not
// copy the text: the caller keeps it alive while reading.
class TextReader {
 public:
  explicit TextReader(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  // 1-based number of the line the next read starts in.
  int lineNumber() const { return line_; }
  // Characters consumed so far, separators and line ends included.
  std::size_t offset() const { return pos_; }
  // Fields read so far with ReadField.
  int64_t fieldsRead() const { return fieldsRead_; }

 private:
  friend std::string ReadLine(TextReader& reader);
  friend std::string ReadField(TextReader& reader);
  // Steps over one line end (CR LF, CR or LF) at the current position, if there is one.
  bool skipLineEnd();

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int64_t fieldsRead_ = 0;
};

// The next line without its line end; CR LF, a lone CR and a lone LF all end a line.
// Throws ImportReadError at the end of the text.
std::string ReadLine(TextReader& reader);

// The next field of a text whose fields are separated by commas or line ends: leading
// blanks skipped; a field that starts with a double quote runs to the next one (quotes
// dropped) and the rest up to the next comma or line end is skipped; any other field runs
// to the next comma or line end without trailing blanks. An empty line gives an empty
// field. Throws ImportReadError at the end of the text.
std::string ReadField(TextReader& reader);

// Small text helpers of the readers: containment, blanks trimmed from both ends, and
// the words between runs of blanks.
inline bool Holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
std::string TrimBlanks(std::string_view text);
std::vector<std::string> SplitAtBlanks(std::string_view text);

// Every field of a text, up to its end (for readers that see one field a line).
std::vector<std::string> ReadAllFields(std::string_view text);

// Reads fields one after the other and counts them: the count is what the error listing
// turns back into a line.
class FieldCounter {
 public:
  explicit FieldCounter(std::string_view text) : reader_(text) {}
  // The next field (ReadField); counted once read.
  std::string next() {
    std::string field = ReadField(reader_);
    ++count_;
    return field;
  }
  bool atEnd() const { return reader_.atEnd(); }
  int64_t count() const { return count_; }

 private:
  TextReader reader_;
  int64_t count_ = 0;
};

}  // namespace delvaris
