/*
 * Scores how well a file's first fields fit either mapper format, with 0 when a required mark is
 * absent. Both scorers step through the fields as the matching reader does, so the skipped counts
 * here and there have to change together. The separator and site count tests are shared with the
 * readers.
 */
#include "import/prometrix_marks.h"

#include <algorithm>

#include "import/import_error.h"
#include "import/number_conversion.h"
#include "import/polar_sites.h"
#include "model/number_prefix.h"

namespace delvaris {

bool IsPrometrixSeparator(std::string_view field) { return field.substr(0, 7) == "-------"; }

std::optional<int16_t> UvSiteCountOf(std::string_view field) {
  const auto blank = field.find(' ');
  // "49 sites" splits at the first blank; a second blank would leave " sites" behind it and is
  // refused.
  if (blank == std::string_view::npos || field.substr(blank + 1) != "sites") return std::nullopt;
  try {
    return ToInt16(NumberPrefix(field.substr(0, blank)));
  } catch (const ImportReadError&) {
    return std::nullopt;
  }
}

int RecognisePrometrix(const FileHead& head) {
  const auto& f = head.fields;
  constexpr std::size_t kHeaderFields = 6;
  if (f.size() <= kHeaderFields) return 0;
  const auto separator = std::find_if(f.begin() + kHeaderFields, f.end(),
                                      [](const std::string& field) { return IsPrometrixSeparator(field); });
  if (separator == f.end()) return 0;
  // Being a number is not enough, as plain values are numbers too; the "e" marks the field.
  const auto exponent = std::find_if(separator + 1, f.end(), [](const std::string& field) {
    return field.find('e') != std::string::npos && IsWrittenNumber(field);
  });
  if (exponent == f.end()) return 0;
  const int n = LeadingCount(f[2]);
  // The values after the exponent field and the 4 fields behind it.
  const auto valuesAt = std::min<std::ptrdiff_t>(5, f.end() - exponent);
  const auto values = std::count_if(exponent + valuesAt, f.end(), [](const std::string& field) {
    return IsWrittenNumber(field);
  });
  // A head that was cut short cannot show every value, so it is not held to the count.
  const bool enough = n > 0 && (values >= n || head.cut);
  return 55 + (n > 0 ? 15 : 0) + (IsPolarSiteCount(n) ? 15 : 0) + (enough ? 10 : 0);
}

int RecognisePrometrixUv(const FileHead& head) {
  const auto& f = head.fields;
  auto at = std::find_if(f.begin(), f.end(), [](const std::string& field) {
    return field == "Cassette" || field == "CASSETTE";
  });
  if (at == f.end()) return 0;
  int columns = 0, named = 0;
  // The table's names end at the first empty field, and at stops there.
  for (; at != f.end() && !at->empty(); ++at, ++columns)
    named += *at == "LOT ID" || *at == "WAFER ID" || *at == "RECIPE";
  // The empty field, one skipped field, then the first record's columns and sites field.
  const auto sitesAt = static_cast<std::size_t>(at - f.begin()) + 2 + static_cast<std::size_t>(columns);
  // With "Cassette" at index 0 and 5 columns, at stops at 5 and sitesAt is 5 + 2 + 5 = 12.
  int score = 40 + 5 * named;
  if (sitesAt < f.size()) {
    const auto n = UvSiteCountOf(f[sitesAt]);
    if (n) score += 35 + (IsPolarSiteCount(*n) ? 10 : 0);
  } else if (head.cut) {
    score += 35;
  }
  // Three names and a polar count reach 40 + 15 + 45 = 100; repeated names could go beyond.
  return std::min(score, 100);
}

}  // namespace delvaris
