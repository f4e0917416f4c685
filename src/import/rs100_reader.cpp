#include "import/rs100_reader.h"


#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "import/import_error.h"
#include "import/import_messages.h"
#include "import/number_conversion.h"
#include "import/nth_item.h"
#include "import/polar_sites.h"
#include "import/site_check.h"
#include "import/text_reader.h"
#include "model/number_prefix.h"

namespace delvaris {

namespace {

constexpr std::string_view kValid = "Valid Measurement";

// Where each known column stands (0: absent) and the value columns in file order.
struct Columns {
  int x = 0, y = 0, radius = 0, theta = 0, status = 0;
  std::array<int, 2> value{};  // column numbers of value columns 1 and 2
  int valueCount = 0;
  std::string names;           // "Processed@Raw Rs@" in file order

  void name(int j, const std::string& field) {
    if (field == "X") x = j;
    else if (field == "Y") y = j;
    else if (field == "Radius") radius = j;
    else if (field == "Theta") theta = j;
    else if (field == "Status") status = j;
    else if ((field == "Processed" || field == "Raw Rs") && valueCount < 2) {
      value[static_cast<std::size_t>(valueCount++)] = j;
      names += field + "@";
    }
  }
  bool polar() const { return x == 0 && y == 0; }
};

// The reader's way through the file; the stage decides the report when it stops.
enum class Stage { Open = 1, Header = 2, NoSites = 3, SiteCheck = 5 };

class KlaReader {
 public:
  KlaReader(std::string_view text, const std::string& path, wafer& w, ImportUi& ui)
      : text_(text), path_(path), w_(w), ui_(ui), reader_(text) {}

  bool run() {
    try {
      return read();
    } catch (const ImportReadError&) {
      return fail(stage_, {});
    } catch (const std::out_of_range&) {
      return fail(stage_, {});
    }
  }

 private:
  bool read();
  void header(const std::string& key, const std::string& value);
  // Converts, checks and counts the record in slot i_; false when it failed the check.
  bool complete();
  void store(int j, const std::string& field);
  bool fail(Stage stage, std::string message);

  std::string_view text_;
  const std::string& path_;
  wafer& w_;
  ImportUi& ui_;
  TextReader reader_;
  Stage stage_ = Stage::Open;
  int count_ = 0;  // 1 + the header pairs read
  int64_t recordStart_ = 0;  // fields read before the open record's "Site" field
  int64_t countField_ = -1;  // the field that holds the site count, once read
  int64_t marked_ = -1;      // the field the listing marks, where not the last one read
  int16_t n_ = 0;
  Columns cols_;
  std::vector<float> X_, Y_;
  std::vector<std::vector<float>> V_;
  std::size_t i_ = 0;  // 0-based slot of the record being read
  float radius_ = 0, angle_ = 0;
};

void KlaReader::header(const std::string& key, const std::string& value) {
  if (key == "Operator:") w_.operator_ = value;
  else if (key == "Equipment:") w_.equip = value;
  else if (key == "Units:") w_.Meas_unit = value;
  else if (key == "Good Data Points:") n_ = ToInt16(NumberPrefix(value));
  else if (key == "LotID:") w_.lot = value;
  else if (key == "WaferID:") w_.wafer_ = value;
}

void KlaReader::store(int j, const std::string& field) {
  if (j == cols_.status) return;
  const auto v = static_cast<float>(NumberPrefix(field));
  if (j == cols_.x) X_[i_] = v;
  if (j == cols_.y) Y_[i_] = v;
  if (j == cols_.radius) radius_ = v;
  if (j == cols_.theta) angle_ = v;
  for (std::size_t c = 0; c < V_.size(); ++c)
    if (j == cols_.value[c]) V_[c][i_] = v;
}

bool KlaReader::complete() {
  if (cols_.polar()) {
    X_[i_] = PolarX(angle_, radius_);
    Y_[i_] = PolarY(angle_, radius_);
  }
  const std::string fault =
      CountedSiteFault(X_[i_], Y_[i_], w_.test_diam, w_.WafDiam, kBothDiametersExceeded, std::to_string(count_));
  if (!fault.empty()) return fail(Stage::SiteCheck, fault);
  ++i_;
  return true;
}

bool KlaReader::read() {
  std::string key = ReadField(reader_);
  while (!Holds(key, ":")) key = ReadField(reader_);
  stage_ = Stage::Header;
  std::string value = ReadField(reader_);
  count_ = 1;
  for (;;) {
    header(key, value);
    if (key == "Good Data Points:") countField_ = reader_.fieldsRead() - 1;
    ++count_;
    key = ReadField(reader_);
    if (!Holds(key, ":")) break;
    value = ReadField(reader_);
  }
  // A refused count is marked where it stands, not where the reader went on to.
  marked_ = countField_;
  if (n_ == 0) return fail(Stage::NoSites, "No valid number of sites specified in header information in file " + path_);
  if (n_ < 0) throw ImportReadError("negative site count");
  marked_ = -1;

  cols_.name(1, key);
  for (int j = 2;; ++j) {
    const std::string name = ReadField(reader_);
    if (Holds(name, ":")) break;
    cols_.name(j, name);
  }
  if (cols_.valueCount == 0) throw ImportReadError("no value column");
  const auto n = static_cast<std::size_t>(n_);
  X_.assign(n, 0.0f);
  Y_.assign(n, 0.0f);
  V_.assign(static_cast<std::size_t>(cols_.valueCount), std::vector<float>(n, 0.0f));
  w_.SetNop(n_);

  if (!AskImportOptions(ui_, w_, ImportKind::Rs100)) return false;
  SetDiameters(w_, ui_.state().options.testDiam, ui_.state().options.wafDiam);

  std::string field = key;  // the header's last field starts the first record
  bool open = false;
  for (int j = 1;; ++j) {
    if (Holds(field, "Site")) {
      if (open && !complete()) return false;
      open = true;
      j = 1;
      recordStart_ = reader_.fieldsRead() - 1;
    }
    if (i_ >= n) break;  // every slot filled: an open record has no place
    if (j == cols_.status && field != kValid) open = false;
    store(j, field);
    if (reader_.atEnd()) {
      if (open && !complete()) return false;
      break;
    }
    field = ReadField(reader_);
  }

  const int selected = StoreChosenColumn(ui_, w_, cols_.names, X_, Y_, V_);
  if (selected == 0) return false;

  w_.filename += NthItem(cols_.names, selected);
  w_.meq = "KLA Tencor RS-100";
  w_.Save = false;
  w_.NewFile = true;
  w_.MaxMin();
  return true;
}

bool KlaReader::fail(Stage stage, std::string message) {
  switch (stage) {
    case Stage::Open:
      ShowImportError(ui_.prompter(), "Could not open " + path_);
      break;
    case Stage::Header:
      message = "Could not read header information in file " + path_;
      [[fallthrough]];
    default:
      // The listing marks the line of the record that failed its check, otherwise the
      // line of the last field read; the pair count stays in the message's text.
      ShowErrorListing(ui_, path_, text_,
                       stage == Stage::SiteCheck ? recordStart_
                       : marked_ >= 0            ? marked_
                                                 : std::max<int64_t>(0, reader_.fieldsRead() - 1),
                       message);
  }
  return false;
}

}  // namespace

bool ReadKlaText(std::string_view text, const std::string& path, wafer& w, ImportUi& ui) {
  return KlaReader(text, path, w, ui).run();
}

bool ReadKla(const std::string& path, wafer& w, ImportUi& ui) {
  const auto text = ReadImportFile(path, ui);
  return text && ReadKlaText(*text, path, w, ui);
}

}  // namespace delvaris
