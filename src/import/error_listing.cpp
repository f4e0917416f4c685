#include "import/error_listing.h"

#include <algorithm>
#include <cstdio>

#include "import/import_error.h"
#include "import/text_reader.h"

namespace delvaris {

namespace {

constexpr int64_t kListingAhead = 15500;  // lines listed past the position
constexpr std::size_t kListingLimit = 30000;
constexpr int64_t kHalfWindow = 15000;

// 1-based position reached after count fields, with the commas and line ends consumed
// between them: the start of the field that was being read when the reader stopped.
// Adding up the field lengths alone would drift a line upwards per line of fields.
int64_t positionAfterFields(std::string_view text, int64_t count) {
  TextReader reader(text);
  try {
    for (int64_t i = 0; i < count; ++i) ReadField(reader);
  } catch (const ImportReadError&) {
    // the file ended first: the position reached stands
  }
  return 1 + static_cast<int64_t>(reader.offset());
}

std::string lineNumber(int64_t n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%03lld   ", static_cast<long long>(n));
  return buf;
}

}  // namespace

ErrorListing BuildErrorListing(std::string_view text, int64_t count) {
  const int64_t p = positionAfterFields(text, count);
  const char sep = text.find('\r') != std::string_view::npos ? '\r' : '\n';

  ErrorListing result;
  std::string listing;
  std::size_t start = 0;
  int64_t number = 0;
  // Where the position falls in the listing: the cut is centred there, since listed
  // lines are longer than the file's by their numbers.
  int64_t centre = -1;
  for (std::size_t end = text.find(sep, start); end != std::string_view::npos; end = text.find(sep, start)) {
    ++number;
    const int64_t first = static_cast<int64_t>(start) + 1, last = static_cast<int64_t>(end) + 1;
    if (result.errorLine == 0 && first <= p && last >= p) result.errorLine = static_cast<int32_t>(number);
    const std::string prefix = lineNumber(number);
    if (centre < 0 && last >= p)
      centre = static_cast<int64_t>(listing.size() + prefix.size()) + std::max<int64_t>(0, p - first) + 1;
    listing += prefix;
    listing.append(text.substr(start, end - start));
    listing += "\r\n";
    if (last > p + kListingAhead) break;
    // The next line starts after the break: CR LF counts as one.
    start = end + 1;
    if (sep == '\r' && start < text.size() && text[start] == '\n') ++start;
  }

  if (listing.size() > kListingLimit) {
    const int64_t length = static_cast<int64_t>(listing.size());
    if (centre < 0) centre = length;
    const int64_t from = std::max<int64_t>(1, centre - kHalfWindow);
    const int64_t to = std::min<int64_t>(length, centre + kHalfWindow);
    std::string cut;
    if (from > 1) cut += "....... \r\n";
    if (from <= to) cut.append(listing, static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
    if (to < length) cut += "\r\n....... ";
    listing = std::move(cut);
  }
  result.text = std::move(listing);
  return result;
}

std::string ErrorListingLabel(std::string_view message, int32_t errorLine) {
  std::string label(message);
  label += "\r\nError occured at line ";
  label += std::to_string(errorLine);
  return label;
}

}  // namespace delvaris
