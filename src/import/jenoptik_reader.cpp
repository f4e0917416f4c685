/*
 * Reads a line-based file in two passes over one FieldCounter. The header pass collects the texts,
 * the diameter and the column layout, and stops on the first data line; after the diameter is
 * checked and the options confirmed, the data pass starts with that same line. Positions and all
 * value columns are gathered in vectors first, because the user picks the column to keep only at
 * the end. A false result can also mean that a dialog was declined, which shows no message.
 */
#include "import/jenoptik_reader.h"

#include <algorithm>
#include <vector>

#include "import/import_error.h"
#include "import/import_messages.h"
#include "import/jenoptik_marks.h"
#include "import/number_conversion.h"
#include "import/nth_item.h"
#include "import/text_reader.h"
#include "model/file_names.h"
#include "model/number_prefix.h"

namespace delvaris {

namespace {

// Only the text before the first "|" decides, so the "# |" column header is not taken for data.
bool isDataLine(const std::string& line, const NumberLocale& locale) {
  const auto bar = line.find('|');
  return bar != std::string::npos && IsInstrumentNumber(line.substr(0, bar), locale);
}

// Column k (1-based): after the k-th "|" up to the next one or the end of the line.
float columnOf(const std::string& line, std::size_t k) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < k; ++i) {
    at = line.find('|', at);
    // A line with fewer than k bars yields 0 instead of failing. In "1|2.5|3.5" column 1 is 2.5,
    // column 2 is 3.5 and column 3 is 0.
    if (at == std::string::npos) return 0.0f;
    ++at;
  }
  const auto end = line.find('|', at);
  return static_cast<float>(NumberPrefix(std::string_view(line).substr(at, end == std::string::npos ? end : end - at)));
}

// The value columns' names: after the third "|" and one more character, 12-character
// cells whose first 10 characters, leading blanks removed, are the names; once 12 or
// fewer characters are left the last cell repeats.
std::string columnNames(const std::string& header, std::size_t count) {
  std::size_t at = 0;
  for (int i = 0; i < 3 && at != std::string::npos; ++i) {
    at = header.find('|', at);
    if (at != std::string::npos) ++at;
  }
  // The size test keeps substr from throwing on a header that ends at its third bar or has fewer
  // bars.
  std::string rest = at == std::string::npos || at + 1 > header.size() ? std::string() : header.substr(at + 1);
  std::string names;
  for (std::size_t j = 0; j < count; ++j) {
    std::string name = rest.substr(0, std::min<std::size_t>(10, rest.size()));
    // In an all-blank cell the search gives npos; min cuts that to the cell's length, so the name
    // becomes empty.
    name.erase(0, std::min(name.size(), name.find_first_not_of(' ')));
    names += name + "@";
    if (rest.size() > 12) rest.erase(0, 12);
  }
  return names;
}

// Tries the user's number format, then the decimal point. The exception ends in the header pass's
// catch and is reported as an invalid header.
double diameterOf(const std::string& text, const NumberLocale& locale) {
  if (const auto v = locale.toNumber(text)) return *v;
  if (const auto v = NumberLocale::point().toNumber(text)) return *v;
  throw ImportReadError("no diameter");
}

}  // namespace

bool ReadJenoptikText(std::string_view text, const std::string& path, wafer& w, ImportUi& ui) {
  const NumberLocale locale = ui.numberLocale();
  FieldCounter lines(text);
  const auto fail = [&](const std::string& message) {
    ShowErrorListing(ui, path, text, lines.count() - 1, message);
    return false;
  };

  double diameter = 0;
  std::string columnHeader, line;
  std::size_t xAt = std::string::npos, yAt = std::string::npos, bars = 0;
  bool columnHeaderSeen = false;
  try {
    if (lines.next().compare(0, kJenoptikSignature.size(), kJenoptikSignature) != 0)
      return fail("No valid Jenoptik TWIN file format.");
    // Header lines up to "Mapping    Frequ.".
    for (std::string key; key != kJenoptikHeaderEnd;) {
      line = lines.next();
      const auto colon = line.find(':');
      // key keeps its earlier value here, so a line without a colon cannot end the header.
      if (colon == std::string::npos) continue;
      key = line.substr(0, colon);
      // Skips the colon and one character after it: in "Sample: A7" the colon is at 6 and the
      // value starts at 8.
      const std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
      if (key == "Recipe Comment") {
        // The value and the lines after it up to the first empty one go to equip.
        std::string comment = value;
        // first lets the loop pass an empty value on the key's own line; after that an empty line
        // ends the comment and is used up.
        for (bool first = true; first || !comment.empty(); first = false, comment = lines.next()) {
          if (comment.empty()) continue;
          w.equip += (w.equip.empty() ? "" : ", ") + comment;
          // Everything before the mark must read as the number: "200mm-Delvaris" gives 200. A
          // later mark overrides an earlier one.
          if (const auto mark = comment.find("mm-Delvaris"); mark != std::string::npos)
            diameter = diameterOf(comment.substr(0, mark), locale);
        }
        continue;
      }
      // key is already set, so the line that ends the header does so even without a value.
      if (value.empty()) continue;
      if (key == "Operator") w.operator_ = value;
      if (key == "Sample") w.lot = value;
      if (key == "TWIN Serial No.") w.fab = value;
      if (key == "Data File Comment") w.special = value;
      if (key == "Data File") w.wafer_ = value;
    }
    // 0 is the starting value and stands for no mark found.
    if (diameter == 0) return fail("No Wafer diameter specified in file header.");
    // The column header with its unit line, then the first data line.
    while (!isDataLine(line, locale)) {
      if (line.compare(0, 3, "# |") == 0) {
        columnHeaderSeen = true;
        columnHeader = line;
        xAt = line.find(kJenoptikXPos);
        yAt = line.find(kJenoptikYPos);
        const std::string units = lines.next();
        // The number of columns is taken from the unit line, the names and positions from the line
        // above it.
        bars = static_cast<std::size_t>(std::count(units.begin(), units.end(), '|'));
      }
      line = lines.next();
    }
  } catch (const ImportReadError&) {
    return fail("Unexpected End-of-File, no valid header information in file " + path);
  }
  if (xAt == std::string::npos)
    return fail(yAt == std::string::npos ? "File corrupt. No x- and y-position for site."
                                         : "File corrupt. No x-position for site.");
  if (yAt == std::string::npos) return fail("File corrupt. No y-position for site.");
  if (!columnHeaderSeen || bars < 3) return fail("File corrupt. No columns with values.");
  // Columns 1 and 2 are the position and the rest are values: 5 bars give M = 3. The check above
  // keeps M at 1 or more.
  const std::size_t M = bars - 2;

  if (!CheckFileDiameter(ui.prompter(), static_cast<float>(diameter), path, locale)) return false;
  // Comes after the range check, so the diameter is below 1000 when it is converted to int16_t.
  if (!AskImportOptions(ui, w, ImportKind::Jenoptik, static_cast<float>(ToInt16(diameter)))) return false;
  const ImportOptions& options = ui.state().options;
  const float D = options.wafDiam, half = D / 2;

  // Data pass: every data line from the first one to the end, the last line included.
  std::vector<float> X, Y;
  std::vector<std::vector<float>> V(M);
  for (;;) {
    if (isDataLine(line, locale)) {
      // Tested before the site is added, so neither the site limit nor the total of sites times
      // columns is passed.
      if (X.size() == static_cast<std::size_t>(wafer::kMaxSites) || (X.size() + 1) * M > kMostPickerSites)
        return fail("File corrupt. No columns with values.");
      // Moves the origin to the wafer's centre: with D = 200 a file position of 150 becomes 50.
      const float x = columnOf(line, 1) - half, y = columnOf(line, 2) - half;
      // The 1 % is on the squared radius, about 0.5 % on the radius itself: with half = 100 a site
      // may lie up to about 100.5 from the centre.
      if (static_cast<double>(x) * x + static_cast<double>(y) * y > 1.01 * (static_cast<double>(half) * half))
        return fail("Wafer diameter exceeded, X- Y- Position of Sites too high.");
      X.push_back(x);
      Y.push_back(y);
      // Value column j counts from 0 and sits behind the two position columns, hence j + 3.
      for (std::size_t j = 0; j < M; ++j) V[j].push_back(columnOf(line, j + 3));
    }
    // Tested after the line is handled, so the last line is not lost; lines that are not data are
    // passed over.
    if (lines.atEnd()) break;
    line = lines.next();
  }

  SetDiameters(w, D, D);
  w.meq = "Jenoptik TWIN";
  const std::string names = columnNames(columnHeader, M);
  const int selected = StoreChosenColumn(ui, w, names, X, Y, V);
  if (selected == 0) return false;
  // The chosen column's name replaces the default unit and is also appended to the map's file
  // name.
  w.Meas_unit = NthItem(names, selected);
  w.filename = BaseName(w.filename) + w.Meas_unit;
  w.Save = false;
  w.NewFile = true;
  w.MaxMin();
  return true;
}

bool ReadJenoptik(const std::string& path, wafer& w, ImportUi& ui) {
  const auto text = ReadImportFile(path, ui);
  return text && ReadJenoptikText(*text, path, w, ui);
}

}  // namespace delvaris
