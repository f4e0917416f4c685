/*
 * Reads two mapper formats as streams of fields, moving from mark to mark. Each reader keeps the
 * stage it has reached, and an exception from the field reading ends in a catch that turns that
 * stage into a report. The records are gathered first, then offered through ChooseRecord, and the
 * chosen one ends up in w. Values arrive in polar order, so PolarValueOrder names the site of each
 * and BuildPolarSites gives its position.
 */
#include "import/prometrix_reader.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "import/import_error.h"
#include "import/import_messages.h"
#include "import/number_conversion.h"
#include "import/polar_sites.h"
#include "import/prometrix_marks.h"
#include "import/text_reader.h"
#include "model/number_prefix.h"

namespace delvaris {

namespace {

// The stages of both readers; the stage reached decides the report.
enum Stage { kIgnore = 0, kOpen = 1, kHeader = 2, kSiteCount = 3, kValues = 4, kUnsupported = 5 };

// Reports a stopped reader: a message box when the file could not be opened, else the
// error listing after the fields counted so far.
class Report {
 public:
  Report(std::string_view text, const std::string& path, ImportUi& ui) : text_(text), path_(path), ui_(ui) {}

  // Returns false in every case, so that a reader can stop with "return report(...)".
  bool operator()(int stage, int64_t counter, int16_t n, int64_t siteRead) const {
    std::string message;
    switch (stage) {
      case kOpen:
        ShowImportError(ui_.prompter(), "Could not open " + path_);
        return false;
      case kHeader:
        message = "Unexpected End-of-File, no valid header information in file " + path_;
        break;
      case kSiteCount:
        message = "No valid number of sites specified in header information in file " + path_;
        break;
      case kValues:
        message = "Unexpected End-of-File. Expected number of sites: " + std::to_string(n) + " number of sites read " +
                  std::to_string(siteRead);
        break;
      default:
        message = "Number of sites not supported:" + std::to_string(n);
    }
    ShowErrorListing(ui_, path_, text_, counter - 1, message);
    return false;
  }

 private:
  std::string_view text_;
  // Held by reference, like the text view, so a Report must not outlive the reader's arguments.
  const std::string& path_;
  ImportUi& ui_;
};

// Records counted by their separators; errors end the count.
int countRecords(std::string_view text) {
  // A reader of its own, so that counting does not advance the caller's fields.
  TextReader reader(text);
  int records = 0;
  while (!reader.atEnd()) {
    // Counted before its separator is found, so the last pass, which runs into the end of the
    // text, is one too many and is taken off at the return. Two separators with values behind them
    // make 3 - 1 = 2.
    ++records;
    try {
      while (!IsPrometrixSeparator(ReadField(reader))) {
      }
      // The two fields behind a separator are passed unseen, so dashes among them do not start
      // another record.
      ReadField(reader);
      ReadField(reader);
    } catch (const ImportReadError&) {
      // the end of the file ends the count
    }
  }
  return records - 1;
}

// Stores a record's values, given in the polar value order, at their sites: the centre
// first, then every ring's values at their own site numbers.
void storeRecord(wafer& w, const std::vector<float>& values, const PolarSites& sites) {
  // Expects a whole polar count of values, which the caller has checked; otherwise the order would
  // leave out the sites of an unfinished ring.
  const std::vector<int> order = PolarValueOrder(static_cast<int>(values.size()));
  w.SetGridValue(sites[0].x, sites[0].y, values[0]);
  for (std::size_t i = 1; i < order.size(); ++i) {
    const auto& site = sites[static_cast<std::size_t>(order[i] - 1)];
    // For 9 sites values[1] goes to site 6, straight above the centre.
    w.SetGridValueD(static_cast<int16_t>(order[i]), site.x, site.y, values[i]);
  }
}

}  // namespace

bool ReadPrometrixText(std::string_view text, const std::string& path, wafer& w, float testDiam, float wafDiam,
                       ImportUi& ui) {
  const Report report(text, path, ui);
  const NumberLocale locale = ui.numberLocale();
  FieldCounter fields(text);
  // Stays at kOpen until the site count is read, so a text ending within its first three fields is
  // reported as a file that could not be opened.
  int stage = kOpen;
  int16_t n = 0;
  try {
    const int records = countRecords(text);
    fields.next();
    fields.next();
    n = ToInt16(NumberPrefix(fields.next()));
    // Refused here because the site table and the value order both need complete rings.
    if (!IsPolarSiteCount(n)) return report(kSiteCount, fields.count(), n, 0);
    stage = kHeader;
    fields.next();
    const std::string waferId = fields.next();
    const std::string operatorId = fields.next();
    if (records < 1) return report(kHeader, fields.count(), n, 0);

    // V(record, site), grown as records are read: the count of separators says nothing
    // about how much the file really holds.
    std::vector<std::vector<float>> V;
    for (int r = 0; r < records; ++r) {
      // This loop and the next have no end test of their own; at the end of the text the exception
      // from next() leaves them.
      while (!IsPrometrixSeparator(fields.next())) {
      }
      // Words holding an "e" are passed over as well, since the field must also be a number.
      for (std::string f = fields.next(); !(f.find('e') != std::string::npos && IsInstrumentNumber(f, locale));
           f = fields.next()) {
      }
      // RecognisePrometrix skips the same 4 fields; keep the two in step.
      for (int skip = 0; skip < 4; ++skip) fields.next();
      // Remains set for later records, so a missing separator further on is also reported with the
      // expected site count.
      stage = kValues;
      std::vector<float> values;
      for (int k = 0; k < n; ++k) values.push_back(static_cast<float>(NumberPrefix(fields.next())));
      V.push_back(std::move(values));
    }

    // w is first touched here, so a failure while the records are read leaves it as it was.
    SetDiameters(w, testDiam, wafDiam);
    w.wafer_ = waferId;
    w.operator_ = operatorId;
    w.meq = "Prometrix";
    w.SetNop(n);
    const PolarSites sites = BuildPolarSites(testDiam, n);
    // Serves the picker and the final choice alike; record is 1-based.
    const auto fill = [&](wafer& m, int record) {
      m.SetNop(n);
      storeRecord(m, V[static_cast<std::size_t>(record - 1)], sites);
    };
    if (!ChooseRecord(ui, w, records, fill)) return false;
    const int chosen = ui.state().selection.index;
    // Caught below and reported like a failed read.
    if (chosen < 1 || chosen > records) throw ImportReadError("no such record");
    fill(w, chosen);
    // The record number keeps the names of maps from one file apart.
    w.filename += std::to_string(chosen);
    w.Save = false;
    w.NewFile = true;
    w.MaxMin();
    return true;
  } catch (const ImportReadError&) {
  } catch (const std::out_of_range&) {
  }
  return report(stage, fields.count(), n, fields.count() - 1);
}

bool ReadPrometrix(const std::string& path, wafer& w, float testDiam, float wafDiam, ImportUi& ui) {
  const auto text = ReadImportFile(path, ui);
  return text && ReadPrometrixText(*text, path, w, testDiam, wafDiam, ui);
}

namespace {

// The columns of the UV table that fill remarks.
struct UvColumns {
  // Column positions count from 1, so 0 stands for a column the table lacks and matches no j in
  // the record loop.
  int count = 0;
  int lot = 0, waferId = 0, recipe = 0;
};

}  // namespace

bool ReadPrometrixUVText(std::string_view text, const std::string& path, wafer& w, float testDiam, float wafDiam,
                         ImportUi& ui) {
  const Report report(text, path, ui);
  const NumberLocale locale = ui.numberLocale();
  FieldCounter fields(text);
  int stage = kHeader;
  int16_t n = 0;
  int64_t siteRead = 0;
  std::vector<wafer> records;
  try {
    std::string field = fields.next();
    while (field != "Cassette" && field != "CASSETTE") field = fields.next();
    UvColumns cols;
    // The first empty field closes the names. The marker itself is the first column, so count is
    // at least 1.
    for (; !field.empty(); field = fields.next()) {
      ++cols.count;
      if (field == "LOT ID") cols.lot = cols.count;
      if (field == "WAFER ID") cols.waferId = cols.count;
      if (field == "RECIPE") cols.recipe = cols.count;
    }
    // Passes the one field between the table's names and the first record, as RecognisePrometrixUv
    // does.
    fields.next();

    std::optional<std::string> pending;  // the next record's first column, already read
    // pending is tested as well, because the field read ahead may have been the last one in the
    // text.
    while (pending || !fields.atEnd()) {
      wafer record;
      for (int j = 1; j <= cols.count; ++j) {
        // The field read ahead stands for column 1; the other columns come from the stream.
        const std::string value = j == 1 && pending ? *pending : fields.next();
        pending.reset();
        if (j == cols.lot) record.lot = value;
        if (j == cols.recipe) record.special = value;
        if (j == cols.waferId) record.wafer_ = value;
      }
      const auto count = UvSiteCountOf(fields.next());
      // A bad sites field stops the whole file, even when earlier records were complete.
      if (!count) return report(kSiteCount, fields.count(), n, 0);
      n = *count;
      if (!IsPolarSiteCount(n)) return report(kUnsupported, fields.count(), n, 0);
      stage = kValues;
      // A field that is no number keeps its empty place, so the values behind it still meet their
      // own sites.
      std::vector<std::optional<float>> values(static_cast<std::size_t>(n));
      int missing = 0;
      for (auto& v : values) {
        // Counted before the read, so a report includes the value at which reading stopped.
        ++siteRead;
        const std::string f = fields.next();
        if (IsInstrumentNumber(f, locale))
          v = static_cast<float>(NumberPrefix(f));
        else
          ++missing;
      }
      siteRead = 0;
      // With 49 fields of which 2 are no numbers, the record holds 47 sites.
      record.SetNop(static_cast<float>(n - missing));
      const PolarSites sites = BuildPolarSites(testDiam, n);
      const std::vector<int> order = PolarValueOrder(n);
      for (std::size_t i = 0; i < order.size(); ++i) {
        if (!values[i]) continue;
        const auto& site = sites[static_cast<std::size_t>(order[i] - 1)];
        // Table numbers run up to n, beyond the sites the record holds when values are missing, so
        // none is passed.
        record.SetGridValue(site.x, site.y, *values[i]);
      }
      SetDiameters(record, testDiam, wafDiam);
      record.MaxMin();
      // The record is a fresh wafer, so this setting has to be brought over from w.
      record.flat_ratio = w.flat_ratio;
      records.push_back(std::move(record));
      // The field after the values starts the next record; an empty one is the trailing
      // comma of a line that ends with one.
      stage = kIgnore;
      if (!fields.atEnd()) {
        std::string next = fields.next();
        if (!next.empty()) pending = std::move(next);
      }
    }
  } catch (const ImportReadError&) {
    // A text that ends between records or within the columns of a later one keeps the records read
    // so far; an end among the values reports and gives them up.
    if (stage != kIgnore) return report(stage, fields.count(), n, siteRead);
  } catch (const std::out_of_range&) {
    return report(stage, fields.count(), n, siteRead);
  }
  // Reached when a complete table of names has no record behind it.
  if (records.empty()) return report(kHeader, fields.count(), n, 0);

  // The picker draws each record into w: keep what the dispatcher set on it.
  const std::string unit = w.Meas_unit, dirFileName = w.DirFileName, filename = w.filename;
  // Replaces the whole of m, including the three texts saved above, which are put back on the
  // result below.
  const auto fill = [&](wafer& m, int r) { m = records[static_cast<std::size_t>(r - 1)]; };
  if (!ChooseRecord(ui, w, static_cast<int>(records.size()), fill)) return false;
  const int chosen = ui.state().selection.index;
  if (chosen < 1 || chosen > static_cast<int>(records.size())) return report(kHeader, fields.count(), n, 0);
  // fill reads records too, so this move has to come after the picker is done.
  wafer result = std::move(records[static_cast<std::size_t>(chosen - 1)]);
  result.Meas_unit = unit;
  result.DirFileName = dirFileName;
  result.filename = filename;
  result.meq = "Prometrix UV-1250";
  result.Save = false;
  result.NewFile = true;
  result.MaxMin();
  // Overwrites whatever tile the picker left in w.
  w = std::move(result);
  return true;
}

bool ReadPrometrixUV(const std::string& path, wafer& w, float testDiam, float wafDiam, ImportUi& ui) {
  const auto text = ReadImportFile(path, ui);
  return text && ReadPrometrixUVText(*text, path, w, testDiam, wafDiam, ui);
}

}  // namespace delvaris
