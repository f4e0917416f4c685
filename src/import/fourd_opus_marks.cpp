#include "import/fourd_opus_marks.h"

#include <algorithm>

#include "import/polar_sites.h"

namespace delvaris {

namespace {

constexpr std::size_t kOpusValues = 121;
constexpr std::size_t kFourDimensionsHeader = 5;

// The fields after the last value that the reader needs: only empty ones may follow.
bool nothingBut(const std::vector<std::string>& fields, std::size_t from) {
  return std::all_of(fields.begin() + static_cast<std::ptrdiff_t>(std::min(from, fields.size())), fields.end(),
                     [](const std::string& field) { return field.empty(); });
}

bool allNumbers(const std::vector<std::string>& fields, std::size_t from, std::size_t to) {
  to = std::min(to, fields.size());
  return std::all_of(fields.begin() + static_cast<std::ptrdiff_t>(std::min(from, to)),
                     fields.begin() + static_cast<std::ptrdiff_t>(to),
                     [](const std::string& field) { return IsWrittenNumber(field); });
}

}  // namespace

int RecogniseFourDimensions(const FileHead& head) {
  const auto& f = head.fields;
  if (f.size() <= kFourDimensionsHeader) return 0;
  const int n = LeadingCount(f[kFourDimensionsHeader - 1]);
  if (n < 1) return 0;
  const auto last = kFourDimensionsHeader + static_cast<std::size_t>(n);
  if (!allNumbers(f, kFourDimensionsHeader, last)) return 0;
  // One centre value after a count is too common a shape to tell by itself.
  const bool polar = n > 1 && IsPolarSiteCount(n);
  // A pattern size, or a whole file of exactly N values; other counts are mere chance.
  const bool exact = !head.cut && last <= f.size() && nothingBut(f, last);
  if (!polar && !exact) return 0;
  const bool texts = !allNumbers(f, 0, kFourDimensionsHeader - 1);
  return 30 + (polar ? 20 : 0) + (exact ? 20 : 0) + (texts ? 15 : 0);
}

int RecogniseOpus(const FileHead& head) {
  const auto& f = head.fields;
  if (f.size() < kOpusValues && !head.cut) return 0;
  if (f.empty() || !allNumbers(f, 0, kOpusValues)) return 0;
  // The fields are the lines when none holds a comma.
  const bool oneALine = head.lines.size() >= std::min(f.size(), kOpusValues);
  const bool exact = !head.cut && nothingBut(f, kOpusValues);
  return 50 + (oneALine ? 20 : 0) + (exact ? 20 : 0);
}

}  // namespace delvaris
