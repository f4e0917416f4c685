/*
 * Turns the text of a resistance map file into a wafer object. Each record is read as words plus
 * the names that label them, and header items go into the wafer by name until the record naming X
 * then Y appears. That record is also the first data line; the remaining sites follow as one field
 * each. Coordinates and value columns are gathered in separate vectors, and the wafer takes one
 * value column once the options and column choice are settled. Header values are written as they
 * are met, so a false return can leave the wafer partly filled.
 */
#include "import/resmap_reader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <vector>

#include "import/import_error.h"
#include "import/import_messages.h"
#include "import/number_conversion.h"
#include "import/nth_item.h"
#include "import/text_reader.h"
#include "model/number_prefix.h"
#include "model/text_encoding.h"

namespace delvaris {

namespace {

// A record: its words and the names between "<" and ">" (lower case for matching).
struct Record {
  std::vector<std::string> words;
  std::vector<std::string> names;  // as written
  std::vector<std::string> keys;   // lower case

  // The position (1-based) of a name, 0 when absent.
  std::size_t find(std::string_view name) const {
    // Keys are already lower case, so only the name asked for is converted. The result is 1-based,
    // which leaves 0 free to mean absent and lets callers test it directly in an if.
    const auto it = std::find(keys.begin(), keys.end(), AsciiLower(std::string(name)));
    return it == keys.end() ? 0 : static_cast<std::size_t>(it - keys.begin()) + 1;
  }
  // Word k; a record with fewer words is corrupt.
  const std::string& word(std::size_t k) const {
    if (k > words.size()) throw ImportReadError("fewer words than names");
    return words[k - 1];
  }
  bool isColumnRecord() const {
    // The two names must be neighbours in this order: "Site,X,Y,Rs" qualifies, "Y,X" or "X,Site,Y"
    // does not.
    for (std::size_t k = 1; k < keys.size(); ++k)
      if (keys[k - 1] == "x" && keys[k] == "y") return true;
    return false;
  }
};

// Fields up to the one holding ">", joined with ",", split into words and names.
Record readRecord(FieldCounter& fields) {
  std::string text = fields.next();
  while (text.find('>') == std::string::npos) text += "," + fields.next();
  Record r;
  // The whole text is split, so the pieces of the name list come after the values in words.
  // Positions count from the front, where name k labels word k.
  r.words = SplitAtBlanks(text);
  const auto open = text.find('<');
  if (open != std::string::npos) {
    const auto close = text.find('>', open);
    std::string_view list = std::string_view(text).substr(open + 1, close == std::string::npos ? close : close - open - 1);
    while (!list.empty()) {
      const auto comma = list.find(',');
      // After the last comma the rest is split at blanks: "<Operator, Proj Rcpe>" gives Operator,
      // then Proj and Rcpe. A list without commas is split entirely this way.
      if (comma == std::string_view::npos) {
        for (auto& item : SplitAtBlanks(list)) r.names.push_back(TrimBlanks(item));
        break;
      }
      r.names.push_back(TrimBlanks(list.substr(0, comma)));
      list.remove_prefix(comma + 1);
    }
  }
  // One key per name in the same order, so an index found in keys is valid in names too.
  for (const auto& name : r.names) r.keys.push_back(AsciiLower(name));
  return r;
}

}  // namespace

bool ReadCdeResMapText(std::string_view text, const std::string& path, wafer& w, ImportUi& ui) {
  const NumberLocale locale = ui.numberLocale();
  FieldCounter fields(text);
  int64_t count = 1;  // grows with every further header record and every data line
  w.flat_ratio = 1;
  Record record;
  try {
    // A failure on the first record gets a plain message; later ones go through fail, which adds a
    // listing of the text marked at count - 1.
    record = readRecord(fields);
  } catch (const ImportReadError&) {
    ShowImportError(ui.prompter(), "Could not open " + path);
    return false;
  }
  const auto fail = [&](const std::string& message) {
    ShowErrorListing(ui, path, text, count - 1, message);
    return false;
  };

  int16_t n = 0;
  bool sized = false;
  std::vector<float> X, Y;
  std::vector<std::vector<float>> V;
  std::string names;
  std::size_t xAt = 0, yAt = 0;
  try {
    // The X, Y record ends this loop before any lookup, so the site count has to stand in an
    // earlier record. A name found again overwrites its item, except that Proj and Rcpe are
    // appended to special.
    while (!record.isColumnRecord()) {
      if (const auto k = record.find("Operator")) w.operator_ = record.word(k);
      if (const auto k = record.find("Proj")) w.special += " " + record.word(k);
      if (const auto k = record.find("Rcpe")) w.special += " " + record.word(k);
      if (const auto k = record.find("#ActPrbPts")) n = InstrumentToInt16(record.word(k), locale);
      if (const auto k = record.find("LotID")) w.lot = record.word(k);
      if (const auto k = record.find("WfrID")) w.wafer_ = record.word(k);
      if (const auto k = record.find("WaferSize")) {
        const auto size = static_cast<float>(NumberPrefix(record.word(k)));
        SetDiameters(w, size, size);
        sized = true;
      }
      record = readRecord(fields);
      ++count;
    }
    // n starts at 0, so this also refuses a header that never gave a count.
    if (n <= 0) return fail("No valid number of sites specified in header information in file " + path);
    const std::size_t D = record.names.size();
    // X and Y take two names, so at least three are needed to leave one value column.
    if (D < 3) return fail("No data record found.");
    // Only the first x and the first y become coordinates. Any repeat is listed as a value column,
    // which keeps the number of listed names equal to D - 2.
    for (std::size_t k = 1; k <= D; ++k) {
      if (record.keys[k - 1] == "x" && xAt == 0) xAt = k;
      else if (record.keys[k - 1] == "y" && yAt == 0) yAt = k;
      else names += record.names[k - 1] + "@";
    }
  } catch (const ImportReadError&) {
    return fail("Could not read header information in file " + path);
  }

  // A wafer size the options dialog cannot confirm (its boxes are fixed then) is refused here.
  if (sized && !CheckFileDiameter(ui.prompter(), w.WafDiam, path, locale)) return false;
  if (!AskImportOptions(ui, w, ImportKind::ResMap, sized ? static_cast<float>(ToInt16(w.WafDiam)) : 0.0f))
    return false;
  // The dialog has to run first, since the diameters are taken from its options. A size given by
  // the file is left as it was set.
  if (!sized) SetDiameters(w, ui.state().options.testDiam, ui.state().options.wafDiam);

  // The data lines: the column record's words, then N - 1 single fields.
  const std::size_t D = record.names.size(), M = D - 2;
  V.assign(M, {});
  try {
    std::vector<std::string> words = record.words;
    for (int i = 1; i <= n; ++i) {
      if (i > 1) {
        words = SplitAtBlanks(fields.next());
        ++count;
      }
      if (words.size() < D) throw ImportReadError("fewer words than names");
      std::size_t j = 0;
      // j counts value columns only, in the order of names. With "Site,X,Y,Rs,T", D is 5, xAt 2
      // and yAt 3, so words 1, 4 and 5 go to V[0], V[1] and V[2], matching "Site@Rs@T@".
      for (std::size_t k = 1; k <= D; ++k) {
        const auto v = static_cast<float>(NumberPrefix(words[k - 1]));
        if (k == xAt) X.push_back(v);
        else if (k == yAt) Y.push_back(v);
        else V[j++].push_back(v);
      }
    }
  } catch (const ImportReadError&) {
    return fail("Could not read header information in file " + path);
  }

  const int selected = StoreChosenColumn(ui, w, names, X, Y, V);
  if (selected == 0) return false;
  // selected is 1-based, and the same number picks the column's name out of the "@" list.
  w.filename += NthItem(names, selected);
  w.meq = "CDE ResMap";
  w.Save = false;
  w.NewFile = true;
  w.MaxMin();
  return true;
}

bool ReadCdeResMap(const std::string& path, wafer& w, ImportUi& ui) {
  const auto text = ReadImportFile(path, ui);
  return text && ReadCdeResMapText(*text, path, w, ui);
}

}  // namespace delvaris
