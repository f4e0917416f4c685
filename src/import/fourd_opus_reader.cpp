/*
 * Turns the bare value lists of two instruments into a map. Neither format gives coordinates, so
 * readPattern builds the polar sites for the test diameter and puts each value on the site whose
 * turn it is. The two text readers differ in their header, in the ring order they pass and in the
 * next callback that fetches and checks one value; finish then completes the map. The path
 * versions load the file and hand over its text.
 */
#include "import/fourd_opus_reader.h"

#include <optional>

#include "import/import_error.h"
#include "import/number_conversion.h"
#include "import/polar_sites.h"
#include "import/text_reader.h"
#include "model/number_prefix.h"

namespace delvaris {

namespace {

// The file carries no count, so it is fixed here; 121 = 11 * 11 is the centre plus five full
// rings.
constexpr int16_t kOpusSites = 121;

// Runs only after readPattern has succeeded, so a failed read leaves the diameters, meq and flags
// as they were.
void finish(wafer& w, float testDiam, float wafDiam, const char* meq) {
  SetDiameters(w, testDiam, wafDiam);
  w.meq = meq;
  w.Save = false;
  w.NewFile = true;
  w.MaxMin();
}

// Reads the values of the pattern into w: the centre, then every ring in the visiting
// order. next gives each value or nothing when the reader stops (it has reported).
template <class Next, class RingOrder>
bool readPattern(wafer& w, float testDiam, int16_t n, Next next, RingOrder ringOrder) {
  w.SetNop(n);
  const PolarSites sites = BuildPolarSites(testDiam, n);
  const auto centre = next();
  if (!centre) return false;
  w.SetGridValue(sites[0].x, sites[0].y, *centre);
  // Ring m ends at site (2m+1)², so only rings that fit wholly in n are read: n = 49 stops after m
  // = 3, n = 121 after m = 5.
  for (int m = 1; (2 * m + 1) * (2 * m + 1) <= n; ++m)
    for (int k : ringOrder(m)) {
      const auto value = next();
      // Values placed so far stay in w, so the caller has to drop the map after false.
      if (!value) return false;
      // k is a 1-based site number, the vector is 0-based.
      const PolarSite& s = sites[static_cast<std::size_t>(k - 1)];
      w.SetGridValueD(static_cast<int16_t>(k), s.x, s.y, *value);
    }
  return true;
}

}  // namespace

bool ReadFourDimensionsText(std::string_view text, const std::string& path, wafer& w, float testDiam, float wafDiam,
                            ImportUi& ui) {
  FieldCounter fields(text);
  const NumberLocale locale = ui.numberLocale();
  // The count grows before each read, so a failed read counts too.
  const auto count = [&] { return fields.count() + 1; };
  // counter includes the field that failed, hence the listing gets one less.
  const auto fail = [&](int64_t counter, const std::string& message) {
    ShowErrorListing(ui, path, text, counter - 1, message);
    return false;
  };
  std::string waferId, remark, sites;
  int16_t n = 0;
  try {
    waferId = fields.next();
    remark = fields.next();
    fields.next();
    fields.next();
    sites = fields.next();
  } catch (const ImportReadError&) {
    return fail(count(), "Unexpected End-of-File, no valid header information." + path);
  }
  try {
    n = ToInt16(NumberPrefix(sites));
  } catch (const ImportReadError&) {
    // The field itself was read: it counts once.
    return fail(fields.count(), "Unexpected End-of-File, no valid header information." + path);
  }
  // Must come before readPattern, which sizes the map and the pattern from n unchecked.
  if (!IsPolarSiteCount(n))
    return fail(fields.count(), "The number of sites read(" + std::to_string(n) + ") in file " + path +
                                    " is not supported.");
  const auto next = [&]() -> std::optional<float> {
    try {
      const std::string field = fields.next();
      if (IsInstrumentNumber(field, locale)) return static_cast<float>(NumberPrefix(field));
      fail(fields.count(), "No valid Four Dimensions file format");
    } catch (const ImportReadError&) {
      // The 6 is five header fields plus the failed read: after 10 values count() is 16, and 10 is
      // reported.
      fail(count(), "Unexpected End-of-File. Expected number of sites: " + std::to_string(n) +
                        " number of sites read " + std::to_string(count() - 6));
    }
    return std::nullopt;
  };
  if (!readPattern(w, testDiam, n, next, FourDimensionsRingOrder)) return false;
  // The header texts wait in locals until here, so w takes them only from a complete file.
  w.wafer_ = waferId;
  w.special = remark;
  finish(w, testDiam, wafDiam, "4 Dimensions");
  return true;
}

bool ReadOpusText(std::string_view text, const std::string& path, wafer& w, float testDiam, float wafDiam,
                  ImportUi& ui) {
  FieldCounter fields(text);
  const NumberLocale locale = ui.numberLocale();
  const auto next = [&]() -> std::optional<float> {
    std::string field;
    bool ended = false;
    try {
      field = fields.next();
    } catch (const ImportReadError&) {
      ended = true;
    }
    // A failed read is added by hand, so count - 1 is the number of values before the trouble in
    // either case.
    const int64_t count = fields.count() + (ended ? 1 : 0);
    if (!ended && IsInstrumentNumber(field, locale)) return static_cast<float>(NumberPrefix(field));
    // An empty field is reported like the end of the file; only other text that is no number is
    // called a wrong format.
    const std::string message = !ended && !field.empty()
                                    ? std::string("No valid OPUS file format.")
                                    : "Unexpected End-of-File. Expected number of sites: " +
                                          std::to_string(kOpusSites) + " number of sites read: " +
                                          std::to_string(count - 1);
    ShowErrorListing(ui, path, text, count - 1, message);
    return std::nullopt;
  };
  if (!readPattern(w, testDiam, kOpusSites, next, OpusRingOrder)) return false;
  finish(w, testDiam, wafDiam, "OPUS");
  return true;
}

bool ReadFourDimensions(const std::string& path, wafer& w, float testDiam, float wafDiam, ImportUi& ui) {
  // text owns the characters the reader views, so it has to live until the reader returns.
  const auto text = ReadImportFile(path, ui);
  return text && ReadFourDimensionsText(*text, path, w, testDiam, wafDiam, ui);
}

bool ReadOpus(const std::string& path, wafer& w, float testDiam, float wafDiam, ImportUi& ui) {
  const auto text = ReadImportFile(path, ui);
  return text && ReadOpusText(*text, path, w, testDiam, wafDiam, ui);
}

}  // namespace delvaris
