/*
 * Reads a tab-separated Nicolet table into a wafer. A first pass over the lines takes header
 * values and finds the first data line, whose cell count and two-character key fix the layout for
 * the rest. After the options dialog a second pass turns radius and angle into x and y and gathers
 * the value columns side by side. StoreChosenColumn then settles which column the wafer gets, and
 * that column's name goes into the unit and the file name.
 */
#include "import/nicolet_reader.h"

#include <vector>

#include "import/import_error.h"
#include "import/number_conversion.h"
#include "import/nth_item.h"
#include "import/polar_sites.h"
#include "import/site_check.h"
#include "import/nicolet_marks.h"
#include "import/text_reader.h"
#include "model/number_prefix.h"

namespace delvaris {

namespace {

std::vector<std::string> cellsOf(const std::string& line) {
  const std::vector<std::string_view> cells = NicoletCells(line);
  return {cells.begin(), cells.end()};
}

void headerLine(const std::string& line, wafer& w) {
  const auto colon = line.find(':');
  if (colon == std::string::npos) return;
  const std::string key = line.substr(0, colon);
  // Skips the colon and the one character after it: "Lot Title: A7" gives "A7". The length test
  // keeps substr from throwing when the line ends at the colon.
  const std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
  // An empty value leaves the wafer's present entry alone.
  if (value.empty()) return;
  if (key == "Operator") w.operator_ = value;
  if (key == "Application") w.equip = value;
  if (key == "Method") w.special = value;
  if (key == "Lot Title") w.lot = value;
  if (key == "Wafer Title") w.wafer_ = value;
}

}  // namespace

bool ReadNicoletText(std::string_view text, const std::string& path, wafer& w, ImportUi& ui) {
  const NumberLocale locale = ui.numberLocale();
  const std::vector<std::string> lines = ReadAllFields(text);
  // Takes line numbers counted from 1, while the listing gets them counted from 0.
  const auto fail = [&](std::size_t lineNumber, const std::string& message) {
    ShowErrorListing(ui, path, text, static_cast<int64_t>(lineNumber) - 1, message);
    return false;
  };

  // Header pass: key lines up to the first data line, the last names line before it.
  std::size_t first = 0;
  const std::string* namesLine = nullptr;
  for (std::size_t i = 0; i < lines.size() && first == 0; ++i) {
    if (i > 0 && lines[i].find('\t') != std::string::npos) {
      const auto tab = lines[i].find('\t');
      if (lines[i].find("radius", tab) != std::string::npos) namesLine = &lines[i];
      const auto cells = cellsOf(lines[i]);
      if (IsInstrumentNumber(cells[1], locale)) {
        first = i;
        // Leaving here keeps the data line out of headerLine.
        break;
      }
    }
    headerLine(lines[i], w);
  }
  if (first == 0) return fail(lines.size() + 1, "Unexpected End-of-File" + path);

  const std::vector<std::string> firstCells = cellsOf(lines[first]);
  // With a key, two values, radius, angle and a cell after the last tab there are 6 cells: C is 4,
  // the values are cells 1 and 2, radius is cell 3 and angle cell 4.
  const int C = static_cast<int>(firstCells.size()) - 2;  // tabs - 1
  // At least three numeric cells also means M is 1 or more, so C - 2 cannot go negative before the
  // cast.
  if (C < 3) return fail(first + 1, "File corrupt. Wrong number of columns.");
  const std::string key = lines[first].substr(0, 2);
  const auto M = static_cast<std::size_t>(C - 2);

  if (!AskImportOptions(ui, w, ImportKind::Nicolet)) return false;
  const ImportOptions& options = ui.state().options;
  const float testDiam = options.testDiam, wafDiam = options.wafDiam;

  // Data pass over every line from the first data line on, the last one included.
  std::vector<float> X, Y;
  std::vector<std::vector<float>> V(M);
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (lines[i].compare(0, 2, key) != 0) continue;
    const auto cells = cellsOf(lines[i]);
    // Short or non-numeric lines are skipped without a message, whereas a bad position below ends
    // the import.
    if (static_cast<int>(cells.size()) <= C) continue;
    bool numeric = true;
    for (int c = 1; c <= C && numeric; ++c) numeric = IsInstrumentNumber(cells[static_cast<std::size_t>(c)], locale);
    if (!numeric) continue;  // a dropped line gives its index back
    const auto radius = static_cast<float>(NumberPrefix(cells[static_cast<std::size_t>(C - 1)]));
    const auto angle = static_cast<float>(NumberPrefix(cells[static_cast<std::size_t>(C)]));
    const float x = PolarX(angle, radius), y = PolarY(angle, radius);
    const std::string fault = SitePositionFault(x, y, testDiam, wafDiam);
    if (!fault.empty()) return fail(i + 1, fault);
    // Tested before the site is added, so the lists never grow beyond kMaxSites.
    if (X.size() == static_cast<std::size_t>(wafer::kMaxSites))
      return fail(i + 1, "File corrupt. More than 32767 sites.");
    X.push_back(x);
    Y.push_back(y);
    // X, Y and each V[j] grow together, so one index means the same site in all of them. Value j
    // sits in cell j + 1, after the key.
    for (std::size_t j = 0; j < M; ++j) V[j].push_back(static_cast<float>(NumberPrefix(cells[j + 1])));
  }
  if (X.empty()) return fail(lines.size(), "Unexpected End-of-File. Number of sites read 0");

  // The names: the names line's first C - 2 cells, each without its last character.
  std::string names;
  if (namesLine) {
    // Names start at cell 0 while values start at cell 1. With M = 2, cells "Thick." and "Index."
    // give "Thick@Index@"; a line with fewer than M cells gives no names.
    const auto cells = cellsOf(*namesLine);
    if (cells.size() >= M)
      for (std::size_t j = 0; j < M; ++j) names += cells[j].substr(0, cells[j].empty() ? 0 : cells[j].size() - 1) + "@";
  }

  SetDiameters(w, testDiam, wafDiam);
  w.meq = "Nicolet";
  const int selected = StoreChosenColumn(ui, w, names, X, Y, V);
  // On 0 the import stops before the unit, file name and flags are changed.
  if (selected == 0) return false;
  // Without a names line the column keeps the unit and is named by its number.
  const std::string name = NthItem(names, selected);
  if (!name.empty()) w.Meas_unit = name;
  // The suffix is the column's name, as in "_Thick", or its number, as in "_2", when it has none.
  w.filename += "_" + (name.empty() ? std::to_string(selected) : name);
  w.Save = false;
  w.NewFile = true;
  w.MaxMin();
  return true;
}

bool ReadNicolet(const std::string& path, wafer& w, ImportUi& ui) {
  const auto text = ReadImportFile(path, ui);
  // Without a text the parser is not run and the result is false.
  return text && ReadNicoletText(*text, path, w, ui);
}

}  // namespace delvaris
