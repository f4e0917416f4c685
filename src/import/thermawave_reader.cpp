#include "import/thermawave_reader.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "import/import_error.h"
#include "import/import_messages.h"
#include "import/number_conversion.h"
#include "import/site_check.h"
#include "import/text_reader.h"
#include "model/number_prefix.h"

namespace delvaris {

namespace {

constexpr std::size_t kColumn = 19;
constexpr int kMaxRecords = 30;
constexpr std::string_view kNoFormat = "No valid Thermawave Optiprobe file format.";

// A record key: the number converted to 16 bits; none when it does not fit, so the site
// starts a record of its own.
std::optional<int16_t> keyOf(std::string_view text) {
  try {
    return ToInt16(NumberPrefix(text));
  } catch (const ImportReadError&) {
    return std::nullopt;
  }
}

// One site as read: its record key, the texts of its position, value and site number,
// and the field counter once it was read.
struct Row {
  std::optional<int16_t> key;
  std::string x, y, value, site;
  int64_t counter = 0;
};

// What either layout gives the common steps.
struct Parsed {
  std::vector<Row> rows;
  int64_t fieldsRead = 0;    // the counter at the end of the file
  int64_t columnsCounter = 0;    // the counter once the header was read
  int64_t parameterCounter = 0;  // … and the first site
  bool hasX = false, hasY = false, hasSite = false;
  std::optional<std::string> missingParameter;  // the parameter named but not a column
  std::string lot, waferId, equip, op;
  std::optional<std::string> fault;  // a format fault found while parsing (older layout)
  int64_t faultCounter = 0;
};

struct Point {
  float x = 0, y = 0, v = 0;
};

class Reporter {
 public:
  Reporter(std::string_view text, const std::string& path, ImportUi& ui, int64_t counterShift)
      : text_(text), path_(path), ui_(ui), shift_(counterShift) {}
  bool operator()(int64_t counter, std::string_view message) const {
    ShowErrorListing(ui_, path_, text_, counter - shift_, message);
    return false;
  }

 private:
  std::string_view text_;
  const std::string& path_;
  ImportUi& ui_;
  int64_t shift_;
};

// The steps both layouts share: the records, the column checks, the sites with their
// checks, the picker and the chosen record.
bool finish(const Parsed& p, const Reporter& fail, wafer& w, float testDiam, float wafDiam, ImportUi& ui) {
  if (p.fault) return fail(p.faultCounter, *p.fault);
  // Sizing: consecutive sites with the same key form a record.
  std::vector<std::vector<const Row*>> records;
  for (const Row& row : p.rows) {
    if (records.empty() || !row.key || !records.back().front()->key || *records.back().front()->key != *row.key) {
      if (static_cast<int>(records.size()) == kMaxRecords) return fail(row.counter, kNoFormat);
      records.emplace_back();
    }
    records.back().push_back(&row);
  }
  if (records.empty()) return fail(p.fieldsRead, "Unexpected End-of-File. Number of sites read 0");

  if (!p.hasX && !p.hasY) return fail(p.columnsCounter, "X -pos and y-pos columns are missing.");
  if (!p.hasX) return fail(p.columnsCounter, "X-pos column is missing.");
  if (!p.hasY) return fail(p.columnsCounter, "Y-pos column is missing.");
  if (p.missingParameter)
    return fail(p.parameterCounter, "No values for site, " + *p.missingParameter + " column is missing.");

  std::vector<std::vector<Point>> sites;
  std::size_t largest = 0;
  for (const auto& record : records) {
    std::vector<Point> points;
    for (const Row* row : record) {
      const Point pt{static_cast<float>(NumberPrefix(row->x)), static_cast<float>(NumberPrefix(row->y)),
                     static_cast<float>(NumberPrefix(row->value))};
      const std::string fault = TestThenWaferFault(pt.x, pt.y, testDiam, wafDiam);
      if (!fault.empty()) return fail(row->counter, fault);
      const std::size_t k = points.size() + 1;
      if (p.hasSite) {
        const double number = NumberPrefix(row->site);
        if (number != static_cast<double>(k))
          return fail(row->counter, "Sites missing. Expected number of sites: " + TrimBlanks(row->site) +
                                        " number of sites read " + std::to_string(k));
      }
      points.push_back(pt);
    }
    largest = std::max(largest, points.size());
    sites.push_back(std::move(points));
  }
  // A record the map cannot hold is no record of this instrument.
  if (largest > static_cast<std::size_t>(wafer::kMaxSites)) return fail(p.fieldsRead, kNoFormat);

  SetDiameters(w, testDiam, wafDiam);
  w.lot = p.lot;
  w.wafer_ = p.waferId;
  w.equip = p.equip;
  w.operator_ = p.op;
  const auto fill = [&](wafer& m, int r) {
    m.SetNop(static_cast<float>(largest));
    const auto& points = sites[static_cast<std::size_t>(r - 1)];
    for (std::size_t k = 0; k < points.size(); ++k)
      m.SetGridValueD(static_cast<int16_t>(k + 1), points[k].x, points[k].y, points[k].v);
  };
  const int count = static_cast<int>(records.size());
  if (!ChooseRecord(ui, w, count, fill)) return false;
  const int chosen = ui.state().selection.index;
  if (chosen < 1 || chosen > count) return false;
  fill(w, chosen);
  w.meq = "Thermawave Optiprobe";
  w.filename += std::to_string(chosen);
  w.Save = false;
  w.NewFile = true;
  w.MaxMin();
  return true;
}

// --- the fixed-column layout ---

std::string padded(std::string_view name) {
  std::string n(name);
  n.resize(kColumn, ' ');
  return n;
}

// The 19-character column of a line in which position at (0-based) lies.
std::string columnAt(const std::string& line, std::size_t at) {
  const std::size_t start = at / kColumn * kColumn;
  return start < line.size() ? line.substr(start, kColumn) : std::string();
}

Parsed parseFixed(std::string_view text) {
  Parsed p;
  std::vector<std::string> lines;
  FieldCounter fields(text);
  try {
    while (!fields.atEnd()) lines.push_back(fields.next());
  } catch (const ImportReadError&) {
    // the end of the file
  }
  p.fieldsRead = fields.count();
  if (lines.empty()) return p;
  const std::string& header = lines[0];
  const auto find = [&](std::string_view name) { return header.find(name); };
  const auto lotAt = find(padded("Lot ID")), waferAt = find(padded("Wafer ID")),
             equipAt = find(padded("Equipment")), opAt = find(padded("Operator")), siteAt = find(padded("Site")),
             paramAt = find(padded("Parameter 1")), xAt = find("X Pos"), yAt = find("Y Pos");
  constexpr auto none = std::string::npos;
  p.hasX = xAt != none;
  p.hasY = yAt != none;
  p.hasSite = siteAt != none;
  p.columnsCounter = 1;
  p.parameterCounter = std::min<int64_t>(2, p.fieldsRead);
  if (lines.size() < 2) return p;

  const std::string& first = lines[1];
  if (lotAt != none) p.lot = TrimBlanks(columnAt(first, lotAt));
  if (waferAt != none) p.waferId = TrimBlanks(columnAt(first, waferAt));
  if (equipAt != none) p.equip = TrimBlanks(columnAt(first, equipAt));
  if (opAt != none) p.op = TrimBlanks(columnAt(first, opAt));
  // The value field: where the parameter's name stands in the header, or the column after "Site".
  std::size_t valueAt = ((siteAt == none ? 0 : siteAt / kColumn) + 1) * kColumn;
  if (paramAt != none) {
    const std::string parameter = columnAt(first, paramAt);
    const auto at = header.find(parameter);
    if (at == none)
      p.missingParameter = parameter;
    else
      valueAt = at;
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    Row row;
    row.key = keyOf(std::string_view(line).substr(0, kColumn));
    if (p.hasX) row.x = columnAt(line, xAt);
    if (p.hasY) row.y = columnAt(line, yAt);
    if (p.hasSite) row.site = columnAt(line, siteAt);
    row.value = valueAt < line.size() ? line.substr(valueAt, kColumn) : std::string();
    row.counter = static_cast<int64_t>(i) + 1;
    p.rows.push_back(std::move(row));
  }
  return p;
}

// --- the older layout ---

// The next item: a field with its "=" removed (and a line break right after it); a
// field ending in "=" takes the next field on.
std::string nextItem(FieldCounter& fields) {
  std::string field = fields.next();
  const auto eq = field.find('=');
  if (eq == std::string::npos) return field;
  if (eq + 1 == field.size()) {
    field.erase(eq);
    return field + fields.next();
  }
  std::size_t end = eq + 1;
  if (field[end] == '\r' && end + 1 < field.size() && field[end + 1] == '\n') end += 2;
  else if (field[end] == '\r' || field[end] == '\n') end += 1;
  field.erase(eq, end - eq);
  return field;
}

Parsed parseOld(std::string_view text, const NumberLocale& locale) {
  Parsed p;
  FieldCounter fields(text);
  std::vector<std::string> names;
  std::string item;
  try {
    for (item = nextItem(fields); !IsInstrumentNumber(item, locale); item = nextItem(fields)) names.push_back(item);
  } catch (const ImportReadError&) {
    p.fault = std::string(kNoFormat);
    p.faultCounter = fields.count();
    return p;
  }
  p.columnsCounter = fields.count();
  const auto column = [&](std::string_view name) -> std::size_t {
    for (std::size_t j = 0; j < names.size(); ++j)
      if (Holds(names[j], name)) return j + 1;
    return 0;
  };
  const std::size_t K = names.size(), xCol = column("X Pos"), yCol = column("Y Pos"), siteCol = column("Site"),
                    paramCol = column("Parameter 1");
  p.hasX = xCol != 0;
  p.hasY = yCol != 0;
  p.hasSite = siteCol != 0;

  // The sites, K items each; the item that ended the header opens the first.
  std::vector<std::vector<std::string>> items;
  try {
    while (K > 0) {
      std::vector<std::string> site{item};
      while (site.size() < K) site.push_back(nextItem(fields));
      items.push_back(std::move(site));
      p.rows.emplace_back();
      p.rows.back().counter = fields.count();
      if (fields.atEnd()) break;
      item = nextItem(fields);
    }
  } catch (const ImportReadError&) {
    // the end of the file ends the site under way
  }
  p.fieldsRead = fields.count();
  if (items.empty()) return p;

  const auto& first = items[0];
  const auto at = [](const std::vector<std::string>& site, std::size_t col) {
    return col >= 1 && col <= site.size() ? site[col - 1] : std::string();
  };
  for (std::size_t j = 1; j <= std::min(yCol, K); ++j) {
    if (Holds(names[j - 1], "Lot ID")) p.lot = first[j - 1];
    if (Holds(names[j - 1], "Wafer ID")) p.waferId = first[j - 1];
    if (Holds(names[j - 1], "Equipment")) p.equip = first[j - 1];
    if (Holds(names[j - 1], "Operator")) p.op = first[j - 1];
  }
  std::size_t valueCol = yCol + 1;
  if (paramCol != 0) {
    const std::string parameter = at(first, paramCol);
    const auto named = std::find(names.begin(), names.end(), parameter);
    if (named != names.end()) valueCol = static_cast<std::size_t>(named - names.begin()) + 1;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    Row& row = p.rows[i];
    row.key = keyOf(items[i][0]);
    row.x = at(items[i], xCol);
    row.y = at(items[i], yCol);
    row.site = at(items[i], siteCol);
    row.value = at(items[i], valueCol);
  }
  return p;
}

}  // namespace

bool ReadThermawaveOldText(std::string_view text, const std::string& path, wafer& w, float testDiam, float wafDiam,
                           ImportUi& ui) {
  const Parsed parsed = parseOld(text, ui.numberLocale());
  return finish(parsed, Reporter(text, path, ui, 1), w, testDiam, wafDiam, ui);
}

bool ReadThermawaveText(std::string_view text, const std::string& path, wafer& w, float testDiam, float wafDiam,
                        ImportUi& ui) {
  TextReader first(text);
  std::string field;
  try {
    field = ReadField(first);
  } catch (const ImportReadError&) {
    // an empty file is no fixed-column table
  }
  if (field.size() < 20) return ReadThermawaveOldText(text, path, w, testDiam, wafDiam, ui);
  return finish(parseFixed(text), Reporter(text, path, ui, 0), w, testDiam, wafDiam, ui);
}

bool ReadThermawave(const std::string& path, wafer& w, float testDiam, float wafDiam, ImportUi& ui) {
  const auto text = ReadImportFile(path, ui);
  return text && ReadThermawaveText(*text, path, w, testDiam, wafDiam, ui);
}

bool ReadThermawaveOld(const std::string& path, wafer& w, float testDiam, float wafDiam, ImportUi& ui) {
  const auto text = ReadImportFile(path, ui);
  return text && ReadThermawaveOldText(*text, path, w, testDiam, wafDiam, ui);
}

}  // namespace delvaris
