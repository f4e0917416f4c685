#include "model/map_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>

#include "model/atomic_file.h"
#include "model/decimal_text.h"
#include "model/file_bytes.h"
#include "model/file_names.h"
#include "model/number_prefix.h"
#include "model/number_text.h"
#include "model/rounding.h"

namespace delvaris {

namespace {

constexpr std::string_view kEol = "\r\n";

// Splits a text into lines ended by CR LF, LF alone or CR alone.
class TextLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {}
  // Gives the next line without its line end, as a view into the text, which must outlive it;
  // nullopt once the text is used up. "a", CR LF, CR LF, "b" gives "a", "" and "b", while a line
  // end at the very end of the text starts no further line.
  std::optional<std::string_view> next() {
    if (pos_ >= text_.size()) return std::nullopt;
    // memchr finds the LF quickly; a CR before it ends the line there (CR LF or a lone CR).
    const char* const start = text_.data() + pos_;
    const std::size_t rest = text_.size() - pos_;
    const void* lf = std::memchr(start, '\n', rest);
    std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : rest;
    // The search stops at the LF, so a text without any CR is not scanned to its end again for
    // each line.
    if (const void* cr = std::memchr(start, '\r', end)) end = static_cast<std::size_t>(static_cast<const char*>(cr) - start);
    end += pos_;
    const std::string_view line = text_.substr(pos_, end - pos_);
    pos_ = end;
    // CR LF is stepped over as one line end; taking only the CR would make the LF an extra empty
    // line and shift all later lines.
    if (pos_ < text_.size()) pos_ += (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ? 2 : 1;
    return line;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The result is false in both cases, so callers can report and leave with one return statement.
bool readFailed(const std::string& path, Prompter& prompter, ReadReport report) {
  if (report == ReadReport::ShowMessage) {
    prompter.message({"No valid map file " + path, "Wrong File-Format", MessageButtons::Ok,
                      MessageIcon::None, true});
  }
  return false;
}

// A number line as written: one blank before a value that is not negative, one after.
void putNumberLine(std::string& out, float v) {
  // The negated test gives the blank to a NaN as well.
  if (!(v < 0.0f)) out.push_back(' ');
  out += InvariantDecimalText(v);
  out.push_back(' ');
  out += kEol;
}

void putLine(std::string& out, std::string_view text) {
  out += text;
  out += kEol;
}

// The site line exactly as the writer lays it out, "%5d | %8s | %8s | %8s", read
// without searching; any other line goes the general way with the same result.
bool readWrittenSiteLine(std::string_view line, float& x, float& y, float& z) {
  // 5 index characters, three separators of 3 and three fields of 8 make 38, which puts the bars
  // at 6, 17 and 28 and the fields at 8, 19 and 30.
  if (line.size() != 38 || line[6] != '|' || line[17] != '|' || line[28] != '|') return false;
  if (line[5] != ' ' || line[7] != ' ' || line[16] != ' ' || line[18] != ' ' || line[27] != ' ' || line[29] != ' ')
    return false;
  // The general way counts bars from the start of the line, so a bar inside the index would give
  // it other fields; such a line is left to it.
  for (int k = 0; k < 5; ++k)
    if (line[k] == '|') return false;
  double vx, vy, vz;
  if (!ParsePlainField8(line.data() + 8, vx) || !ParsePlainField8(line.data() + 19, vy) ||
      !ParsePlainField8(line.data() + 30, vz))
    return false;
  x = static_cast<float>(vx);
  y = static_cast<float>(vy);
  z = static_cast<float>(vz);
  return true;
}

}  // namespace

bool ReadMapText(wafer& w, std::string_view text, const std::string& path, Prompter& prompter,
                 ReadReport report) {
  TextLines lines(text);
  auto fail = [&] { return readFailed(path, prompter, report); };

  auto line = lines.next();
  if (!line) return fail();
  std::string_view magic = *line;
  while (!magic.empty() && magic.front() == ' ') magic.remove_prefix(1);
  // Leading blanks were dropped, trailing ones were not: the rest must match exactly.
  if (magic != kMapFileMagic) return fail();

  for (int skip = 2; skip <= 4; ++skip)
    if (!lines.next()) return fail();
  if (!(line = lines.next())) return fail();
  const double count = roundHalfEven(NumberPrefix(*line));
  // The range is checked before the cast, because NumberPrefix gives infinity for a text like
  // "1E999" and converting that to int is undefined. An empty or non-numeric line reads as 0 and
  // fails here too.
  if (!(count >= 1.0 && count <= wafer::kMaxSites)) return fail();
  const auto n = static_cast<int>(count);
  w.SetNop(static_cast<float>(n));

  float* const geometry[] = {&w.WafDiam, &w.test_diam, &w.flat_ratio};
  for (float* field : geometry) {
    if (!(line = lines.next())) return fail();
    *field = static_cast<float>(NumberPrefix(*line));
  }
  if (!(line = lines.next())) return fail();  // line 9, read before the flat test
  // A line without a leading number reads as 0 and is refused by this test as well.
  if (w.flat_ratio == 0.0f) return fail();
  w.Meas_unit = std::string(*line);
  std::string* const remarks[] = {&w.special, &w.equip, &w.wafer_, &w.operator_, &w.fab, &w.lot, &w.meq};
  for (std::string* remark : remarks) {
    if (!(line = lines.next())) return fail();
    *remark = std::string(*line);
  }
  for (int skip = 17; skip <= 19; ++skip)
    if (!lines.next()) return fail();

  for (int i = 1; i <= n; ++i) {
    if (!(line = lines.next())) return fail();
    const std::string_view site = *line;
    if (float x, y, z; readWrittenSiteLine(site, x, y, z)) {
      w.SetGridValue(x, y, z);
      continue;
    }
    // Here the first three bars mark the fields, so their widths are free. The text before the
    // first bar is not read: sites are numbered by their place in the file. A fourth bar merely
    // ends the number of the third field.
    std::size_t bars[3];
    std::size_t found = 0;
    for (std::size_t k = 0; k < site.size() && found < 3; ++k)
      if (site[k] == '|') bars[found++] = k;
    if (found < 3) return fail();
    const std::size_t p1 = bars[0], p2 = bars[1], p3 = bars[2];
    const auto x = static_cast<float>(NumberPrefix(site.substr(p1 + 1, p2 - p1 - 1)));
    const auto y = static_cast<float>(NumberPrefix(site.substr(p2 + 1, p3 - p2 - 1)));
    const auto z = static_cast<float>(NumberPrefix(site.substr(p3 + 1)));
    w.SetGridValue(x, y, z);
  }

  // Reached only when all n sites were read; lines after them are ignored.
  w.DirFileName = path;
  w.filename = FileNamePart(path);
  w.WaferOrigRad = w.WafDiam / 2.0f;
  w.Save = false;
  w.NewFile = false;
  w.MaxMin();
  return true;
}

bool ReadMapFile(wafer& w, const std::string& path, Prompter& prompter, ReadReport report) {
  // A missing, unreadable or too large file leads to the same message as a wrong format.
  const auto text = ReadWholeFile(path, kMaxDataFileBytes);
  if (!text) return readFailed(path, prompter, report);
  return ReadMapText(w, *text, path, prompter, report);
}

void WriteMapBody(const wafer& w, const std::string& path, std::string& out) {
  const float n = w.GetNop();
  const int sites = std::min(w.siteCount(), static_cast<int>(roundHalfEven(n)));
  // A site line with three 8-character fields takes 40 bytes including CR LF; 48 leaves some room
  // for exponent forms. A negative count must not reach the cast, where it would become a huge
  // size.
  out.reserve(out.size() + 700 + static_cast<std::size_t>(sites > 0 ? sites : 0) * 48);
  putLine(out, kMapFileMagic);
  putLine(out, "");
  putLine(out, "File: " + FileNamePart(path));
  putLine(out, "");
  putNumberLine(out, n);
  putNumberLine(out, w.WafDiam);
  putNumberLine(out, w.test_diam);
  // Only two ratios are written: exactly 1, and 0.98 for everything else.
  putLine(out, w.flat_ratio == 1.0f ? "1" : "0.98");
  for (const std::string* remark : {&w.Meas_unit, &w.special, &w.equip, &w.wafer_, &w.operator_, &w.fab,
                                    &w.lot, &w.meq})
    putLine(out, *remark);
  putLine(out, "");
  putLine(out, kMapHeading1);
  putLine(out, kMapHeading2);

  char index[16];
  for (int i = 1; i <= sites; ++i) {
    std::snprintf(index, sizeof index, "%5d", i);
    out += index;
    out += " | ";
    // A value in exponent form may be wider or narrower than 8 characters; the reader then finds
    // the fields by their bars.
    out += FormatMapNumber(w.siteX(i));
    out += " | ";
    out += FormatMapNumber(w.siteY(i));
    out += " | ";
    out += FormatMapNumber(w.siteValue(i));
    out += kEol;
  }
}

bool SaveMapFile(wafer& w, const std::string& path, Prompter& prompter) {
  std::string text;
  WriteMapBody(w, path, text);
  if (!WriteFileAtomically(path, text)) {
    prompter.message({"Error occured while writing map file" + path, "Write Error", MessageButtons::Ok,
                      MessageIcon::None, true});
    return false;
  }
  w.NewFile = false;
  w.Save = false;
  return true;
}

}  // namespace delvaris
