#include "import/rs100_marks.h"

#include <algorithm>
#include <array>

#include "import/text_reader.h"

namespace delvaris {

int RecogniseRs100(const FileHead& head) {
  static constexpr std::array<std::string_view, 6> kKeys = {"Operator:", "Equipment:", "Units:",
                                                             "Good Data Points:", "LotID:", "WaferID:"};
  const auto& f = head.fields;
  const auto hasColon = [](const std::string& field) { return Holds(field, ":"); };
  // The header: pairs from the first field holding ":" up to a key without one.
  auto at = std::find_if(f.begin(), f.end(), hasColon);
  int keys = 0;
  bool siteCount = false;
  for (; at != f.end() && hasColon(*at); at += std::min<std::ptrdiff_t>(2, f.end() - at)) {
    if (std::find(kKeys.begin(), kKeys.end(), *at) != kKeys.end()) ++keys;
    if (*at == "Good Data Points:" && at + 1 != f.end()) siteCount = LeadingCount(at[1]) > 0;
  }
  if (keys == 0 || at == f.end()) return 0;
  // The column names: from the field that ended the header up to one holding ":".
  const auto names = at;
  while (at != f.end() && !hasColon(*at)) ++at;
  const auto named = [&](std::string_view name) { return std::find(names, at, name) != at; };
  const bool value = named("Processed") || named("Raw Rs");
  const bool position = (named("X") && named("Y")) || (named("Radius") && named("Theta"));
  if (!value && !position) return 0;
  // Records open with a field holding "Site"; so does, as a rule, the first column.
  const bool records = Holds(*names, "Site") && (at == f.end() || Holds(*at, "Site"));
  return std::min(100, 30 + 8 * std::min(keys, 5) + (value ? 10 : 0) + (position ? 10 : 0) + (siteCount ? 10 : 0) +
                           (records ? 10 : 0));
}

}  // namespace delvaris
