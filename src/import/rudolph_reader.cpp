/*
 * Reads ellipsometer results holding one or more wafer records and loads the one the user picks. A
 * first pass counts records and finds the largest point number; a second pass parses the header
 * and then each record, checking point order, position and number. All records are held in memory
 * before the picker opens, so a fault in any of them refuses the whole file. A stage variable
 * follows the second pass and decides which message a failure shows.
 */
#include "import/rudolph_reader.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

#include "import/import_error.h"
#include "import/import_messages.h"
#include "import/number_conversion.h"
#include "import/site_check.h"
#include "import/text_reader.h"
#include "model/number_prefix.h"

namespace delvaris {

namespace {

// "Key: value": the text before the first colon, and after it without its first character.
struct Keyed {
  std::string key, value;
};
std::optional<Keyed> keyedField(const std::string& field) {
  const auto colon = field.find(':');
  if (colon == std::string::npos) return std::nullopt;
  // For "Lot ID: A12" the colon is at 6 and the value starts at 8. The size test covers a field
  // that ends in its colon, where substr would otherwise throw.
  return Keyed{field.substr(0, colon), colon + 2 <= field.size() ? field.substr(colon + 2) : std::string()};
}

// The number written directly before the first "PT", "pt" or "Pt" that follows digits;
// 0 when there is none.
double pointCountOf(const std::string& field) {
  for (std::size_t at = 0; at + 1 < field.size(); ++at) {
    const std::string_view two(field.data() + at, 2);
    if (two != "PT" && two != "pt" && two != "Pt") continue;
    // Walks back over the digits: in "Map 49PT" the match is at 6 and start stops at 4, giving 49.
    // A match with no digit before it is passed over and the search goes on.
    std::size_t start = at;
    while (start > 0 && field[start - 1] >= '0' && field[start - 1] <= '9') --start;
    if (start < at) return NumberPrefix(std::string_view(field).substr(start, at - start));
  }
  return 0;
}

// The point number of a "Point n" field: the number after its first blank.
double pointNumberOf(const std::string& field) {
  const auto blank = field.find(' ');
  // "Point 12" gives 12. A field without a blank gives 0, which can never be the expected number,
  // as that starts at 1.
  return blank == std::string::npos ? 0 : NumberPrefix(std::string_view(field).substr(blank + 1));
}

// The number after the first colon that follows the first letter in the values field.
float coordinateOf(const std::string& field, char letter) {
  // In "X:1.5 Y:-2" the letter Y leads to the second colon and so to -2. A missing letter or colon
  // gives 0 and raises no error.
  const auto at = field.find(letter);
  if (at == std::string::npos) return 0.0f;
  const auto colon = field.find(':', at);
  if (colon == std::string::npos) return 0.0f;
  return static_cast<float>(NumberPrefix(std::string_view(field).substr(colon + 1)));
}

// A point number as the message shows it: whole numbers without a fraction.
std::string numberText(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

// The wafer name kept in a 10-character field.
std::string tenCharacters(std::string name) {
  // resize works both ways: "W12" gains seven blanks, and a longer name loses everything after its
  // tenth character.
  name.resize(10, ' ');
  return name;
}

// Set just before the step it describes, so that the catch block can tell what was being read when
// an exception came.
enum Stage {
  kOpen = 1, kHeader = 2, kNoCount = 3, kRecordHeader = 4, kPoints = 5, kSequence = 6, kSiteCheck = 7,
  kNoPoints = 9, kNoRecord = 10, kPointCount = 11,
};

struct Point {
  float x, y, t;
};

// One wafer's name and its points; point number k is stored at index k - 1.
struct Record {
  std::string name;
  std::vector<Point> points;
};

}  // namespace

bool ReadRudolphText(std::string_view text, const std::string& path, wafer& w, float testDiam, float wafDiam,
                     ImportUi& ui) {
  // Counting pass: records and the largest point number; the last field stays unexamined.
  int records = 0;
  double largestPoint = 0;
  {
    TextReader reader(text);
    try {
      std::string field = ReadField(reader);
      while (!reader.atEnd()) {
        if (Holds(field, "Wafer number")) ++records;
        if (Holds(field, "Point")) largestPoint = std::max(largestPoint, pointNumberOf(field));
        field = ReadField(reader);
      }
    } catch (const ImportReadError&) {
      // an empty file: no record
    }
  }

  // The second pass starts again from the first field, now knowing how many records to expect.
  FieldCounter fields(text);
  int stage = kHeader;
  int16_t n = 0;
  std::string message;
  std::vector<Record> read;
  try {
    // Thrown inside the try so that an empty result is reported through the same listing as the
    // other faults.
    if (records == 0) {
      stage = kNoRecord;
      throw ImportReadError("no record");
    }
    std::string field = fields.next();
    double headerCount = 0;
    for (; !Holds(field, "Wafer number"); field = fields.next()) {
      const auto keyed = keyedField(field);
      if (!keyed) continue;
      if (keyed->key == kRudolphProcessKey) w.special = keyed->value;
      if (keyed->key == "Operator") w.operator_ = keyed->value;
      if (keyed->key == "Process step") {
        w.equip = keyed->value;
        // Searches the whole field, key included, for the count; the header loop leaves
        // headerCount at 0 when no digits stand before a "PT".
        headerCount = pointCountOf(field);
      }
    }
    stage = kNoCount;
    // A header count wins when it is positive. Without one, points numbered 1 to 9 make n 9, and
    // that number then binds every record.
    n = ToInt16(headerCount > 0 ? headerCount : largestPoint);
    if (n <= 0) throw ImportReadError("no point count");

    for (int r = 0; r < records; ++r) {
      Record record;
      stage = kRecordHeader;
      // On entry field is the "Wafer number" field for the first record, and for later ones the
      // field that ended the previous record's points. It must not be skipped, as it has not been
      // examined here yet.
      for (; !Holds(field, "Filmstacks"); field = fields.next()) {
        const auto keyed = keyedField(field);
        if (!keyed) continue;
        if (keyed->key == "Lot ID" && !keyed->value.empty()) w.lot = keyed->value;
        if (keyed->key == "WaferID" || keyed->key == "Wafer ID") record.name = tenCharacters(keyed->value);
      }
      stage = kNoPoints;
      while (!Holds(field, "Point")) field = fields.next();
      stage = kPoints;
      while (Holds(field, "Point")) {
        const double number = pointNumberOf(field);
        const auto expected = static_cast<double>(record.points.size() + 1);
        // Numbers must run 1, 2, 3 without gaps or repeats: with two points stored, only 3 is
        // accepted.
        if (number != expected) {
          stage = kSequence;
          message = "File corrupt. Expected site: " + numberText(number) + ", but site " +
                    std::to_string(record.points.size() + 1) + " read.";
          throw ImportReadError("out of sequence");
        }
        // A point takes two fields, its number and then its values, so the values are read before
        // the loop looks for the next "Point".
        const std::string values = fields.next();
        const Point p{coordinateOf(values, 'X'), coordinateOf(values, 'Y'), coordinateOf(values, 'T')};
        // An empty message means the site passed; otherwise the text is kept for the report below.
        message = CountedSiteFault(p.x, p.y, testDiam, wafDiam, kWaferDiameterExceeded,
                                   std::to_string(fields.count()));
        if (!message.empty()) {
          stage = kSiteCheck;
          throw ImportReadError("site outside");
        }
        record.points.push_back(p);
        if (fields.atEnd()) break;  // the file may end after the last point
        field = fields.next();
      }
      // Every record must hold exactly n points. The fill step relies on this when it indexes 1 to
      // n in whichever record is asked for.
      if (static_cast<int>(record.points.size()) != n) {
        stage = kPointCount;
        message = "File corrupt. Expected points:" + std::to_string(n) + ", but only " +
                  std::to_string(record.points.size()) + " points read.";
        throw ImportReadError("point count");
      }
      read.push_back(std::move(record));
    }
  } catch (const std::exception&) {
    // Stages listed here get their text now; sequence, site and point count faults keep the one
    // already made.
    switch (stage) {
      case kHeader: message = "Unexpected End-of-File, no valid header information in file " + path; break;
      case kNoCount: message = "No number of sites specified in header information in file " + path; break;
      case kRecordHeader: message = "Unexpected End-of-File, no valid data record in file " + path; break;
      case kPoints:
        message = "Unexpected End-of-File. Expected number of sites: " + std::to_string(n) + " number of sites read " +
                  std::to_string(fields.count() - 1);
        break;
      case kNoPoints: message = "No points found."; break;
      case kNoRecord: message = "No data record found."; break;
      default: break;  // the message was made where the fault was found
    }
    ShowErrorListing(ui, path, text, fields.count() - 1, message);
    return false;
  }

  SetDiameters(w, testDiam, wafDiam);
  // Loads record r into the wafer it is given. Records and grid positions count from 1 while the
  // vectors count from 0, so record 2 is read[1] and its point 1 is points[0].
  const auto fill = [&](wafer& m, int r) {
    m.SetNop(n);
    const auto& points = read[static_cast<std::size_t>(r - 1)].points;
    for (int k = 1; k <= n; ++k) {
      const Point& p = points[static_cast<std::size_t>(k - 1)];
      m.SetGridValueD(static_cast<int16_t>(k), p.x, p.y, p.t);
    }
  };
  if (!ChooseRecord(ui, w, records, fill)) return false;
  const int chosen = ui.state().selection.index;
  // The index is checked before it is used, since read[chosen - 1] is not range checked.
  if (chosen < 1 || chosen > records) return false;
  // The chosen record is filled into w itself here, after the picker has closed, so w does not
  // depend on what the picker did with fill.
  fill(w, chosen);
  w.wafer_ = read[static_cast<std::size_t>(chosen - 1)].name;
  w.meq = "Rudolph ellipsometer";
  // The record number is appended, so wafers taken from one file get different names.
  w.filename += std::to_string(chosen);
  w.Save = false;
  w.NewFile = true;
  w.MaxMin();
  return true;
}

bool ReadRudolph(const std::string& path, wafer& w, float testDiam, float wafDiam, ImportUi& ui) {
  const auto text = ReadImportFile(path, ui);
  return text && ReadRudolphText(*text, path, w, testDiam, wafDiam, ui);
}

}  // namespace delvaris
