/*
 * Joins the column headers and each row's cells into one string, sending every cell through a
 * character filter, so that the tabs and line feeds left in the result are the separators alone.
 */
#include "spc/trend_list_text.h"

namespace delvaris {

namespace {

void appendCell(std::string& out, std::string_view cell) {
  for (char c : cell) out += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
}

}  // namespace

std::string TrendListText(const std::vector<SpcRow>& rows) {
  std::string out;
  for (int c = 0; c < kShownSpcColumns; ++c) {
    if (c > 0) out += '\t';
    appendCell(out, kSpcColumnHeaders[static_cast<std::size_t>(c)]);
  }
  out += '\n';
  for (const SpcRow& r : rows) {
    for (int c = 0; c < kShownSpcColumns; ++c) {
      if (c > 0) out += '\t';
      appendCell(out, r.cells[static_cast<std::size_t>(c)]);
    }
    out += '\n';
  }
  return out;
}

}  // namespace delvaris
