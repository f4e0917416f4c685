/*
 * Scores how strongly a file's first fields look like an ellipsometer result file. One pass over
 * the fields counts record, film stack, point and key marks, and the sum is capped at 100. The
 * second recogniser derives its score from the first.
 */
#include "import/rudolph_marks.h"

#include <algorithm>

#include "import/rudolph_reader.h"
#include "import/text_reader.h"

namespace delvaris {

namespace {

// The values field of a point: a colon after each of "X", "Y" and "T", in this order.
bool isPointValues(std::string_view field) {
  std::size_t at = 0;
  for (char letter : {'X', 'Y', 'T'}) {
    at = field.find(letter, at);
    if (at == std::string_view::npos) return false;
    at = field.find(':', at);
    if (at == std::string_view::npos) return false;
  }
  return true;
}

bool isKey(std::string_view field, std::string_view key) {
  // Without a colon, substr would return the whole field, so Holds is needed to refuse a bare key.
  return field.substr(0, field.find(':')) == key && Holds(field, ":");
}

}  // namespace

int RecogniseRudolph(const FileHead& head) {
  const auto& f = head.fields;
  int records = 0, points = 0, stacks = 0, keys = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    records += Holds(f[i], "Wafer number");
    stacks += Holds(f[i], "Filmstacks");
    if (Holds(f[i], "Point") && i + 1 < f.size() && isPointValues(f[i + 1])) ++points;
    for (std::string_view key : {kRudolphProcessKey, std::string_view("Process step"), std::string_view("Operator")})
      keys += isKey(f[i], key);
  }
  if (records == 0 && points == 0) return 0;
  // A wafer record alone is not enough: it needs a film stack or a point beside it.
  if (points == 0 && stacks == 0) return 0;
  return std::min(100, (records > 0 ? 35 : 0) + (stacks > 0 ? 15 : 0) + (points > 0 ? 35 : 0) +
                           5 * std::min(keys, 3));
}

// A score of 95 becomes 90, and no match stays 0.
int RecogniseSopra(const FileHead& head) { return std::max(0, RecogniseRudolph(head) - 5); }

}  // namespace delvaris
