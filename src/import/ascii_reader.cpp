#include "import/ascii_reader.h"

#include "import/import_error.h"
#include "import/import_messages.h"
#include "import/import_ui.h"
#include "import/instrument_file.h"
#include "import/number_conversion.h"

namespace delvaris {

namespace {

// One line's fields, found by the delimiter rules.
class AsciiTable {
 public:
  AsciiTable(std::string_view text, const std::string& delimiter) : text_(text), delimiter_(delimiter) {}

  // The next field up to the delimiter, which must stand before the line's end.
  std::string_view field() {
    const std::size_t end = lineEnd();
    const std::size_t p = text_.find(delimiter_, pos_);
    if (p == std::string_view::npos || p >= end) throw ImportReadError("missing delimiter");
    const std::string_view f = text_.substr(pos_, p - pos_);
    pos_ = p + delimiter_.size();
    if (delimiter_ == " ")  // a run of blanks is one delimiter
      while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    return f;
  }

  // The last field of the line, up to its CR; the next line starts after the CR LF.
  std::string_view lastField() {
    const std::size_t cr = std::min(text_.find('\r', pos_), text_.size());
    const std::string_view f = text_.substr(pos_, cr - pos_);
    pos_ = cr < text_.size() ? cr + 1 : cr;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    return f;
  }

 private:
  std::size_t lineEnd() const { return std::min(text_.find_first_of("\r\n", pos_), text_.size()); }

  std::string_view text_;
  std::string delimiter_;
  std::size_t pos_ = 0;
};

// The locale conversion with white space (line breaks too) allowed around the number.
float number(std::string_view field, const NumberLocale& locale) {
  const auto first = field.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) throw ImportReadError("empty field");
  const auto last = field.find_last_not_of(" \t\r\n");
  return LocaleToSingle(field.substr(first, last - first + 1), locale);
}

}  // namespace

bool ReadAsciiText(std::string_view text, const std::string& path, wafer& w, const std::string& delimiter,
                   float testDiam, float wafDiam, Prompter& prompter, const NumberLocale& locale) {
  if (text.size() < 5) {
    ShowImportError(prompter, "No points specified.");
    return false;
  }
  try {
    if (delimiter.empty()) throw ImportReadError("no delimiter");
    // A final line break does not start another line.
    std::size_t lines = 1;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) lines += text[i] == '\n';
    if (lines > static_cast<std::size_t>(wafer::kMaxSites)) throw ImportReadError("too many sites");
    w.SetNop(static_cast<float>(lines));
    AsciiTable table(text, delimiter);
    for (std::size_t i = 0; i < lines; ++i) {
      const float x = number(table.field(), locale);
      const float y = number(table.field(), locale);
      const float value = number(table.lastField(), locale);
      w.SetGridValue(x, y, value);
    }
  } catch (const ImportReadError&) {
    ShowImportError(prompter, "Could not open " + path);
    return false;
  }
  SetDiameters(w, testDiam, wafDiam);
  w.meq = "ASCII";
  w.Save = false;
  w.NewFile = true;
  w.MaxMin();
  return true;
}

bool ReadAscii(const std::string& path, wafer& w, const std::string& delimiter, float testDiam, float wafDiam,
               Prompter& prompter, const NumberLocale& locale) {
  const auto text = ReadInstrumentFile(path, prompter);
  if (!text) return false;
  return ReadAsciiText(*text, path, w, delimiter, testDiam, wafDiam, prompter, locale);
}

}  // namespace delvaris
