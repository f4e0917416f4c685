/*
 * Splits clipboard text into cells and writes them into the site table. pasteBlock sizes the
 * target from the line count of PreparePasteText; paste then lays the texts out by row and column
 * before it checks and stores them row by row. Bad input does not stop a paste: the number becomes
 * 0 and the row messages are shown together at the end.
 */
#include "edit/site_paste.h"

#include <optional>

#include "edit/grid_generation.h"
#include "edit/site_editor.h"

namespace delvaris {

std::vector<std::vector<std::string>> PreparePasteText(std::string_view text, const NumberLocale& locale) {
  std::string s(text);
  while (s.size() >= 2 && s.compare(s.size() - 2, 2, "\r\n") == 0) s.resize(s.size() - 2);
  // The text before the first tab, or before the first CR when there is no tab, decides about the
  // header. "X\tY\r\n1\t2" starts with "X" and is cut to "1\t2"; a text with neither tab nor CR is
  // one cell and stays, numeric or not.
  std::size_t p = s.find('\t');
  if (p == std::string::npos) p = s.find('\r');
  if (p != std::string::npos && !locale.isNumeric(std::string_view(s).substr(0, p))) {
    const std::size_t lf = s.find('\n');
    if (lf != std::string::npos) s.erase(0, lf + 1);
  }
  std::erase(s, '\n');
  std::vector<std::vector<std::string>> lines;
  std::size_t start = 0;
  // Both loops store before they test for the end, so an empty text still gives one line with one
  // empty cell.
  while (true) {
    const std::size_t end = s.find('\r', start);
    const std::string_view line = std::string_view(s).substr(start, end == std::string::npos ? s.npos : end - start);
    std::vector<std::string> cells;
    std::size_t c = 0;
    while (true) {
      const std::size_t tab = line.find('\t', c);
      cells.emplace_back(line.substr(c, tab == line.npos ? line.npos : tab - c));
      if (tab == line.npos) break;
      c = tab + 1;
    }
    lines.push_back(std::move(cells));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

PasteBlock SiteEditor::pasteBlock(std::string_view text, PasteBlock selected) const {
  PasteBlock block = selected;
  if (block.top == block.bottom && block.left == block.right) {
    // One cell selected: the lines fill downwards from it, as in a spreadsheet; the cells
    // of a line beyond the first still need a wider selection.
    const std::size_t lines = PreparePasteText(text, locale_).size();
    // Three lines pasted at row index 4 give bottom 6; a table of 6 rows then cuts that to 5.
    block.bottom = block.top + (lines > 0 ? lines - 1 : 0);
  }
  if (!rows_.empty() && block.bottom >= rows_.size()) block.bottom = rows_.size() - 1;
  return block;
}

std::string SiteEditor::paste(std::string_view text, PasteBlock selected) {
  if (rows_.empty() || selected.top >= rows_.size()) return {};
  const PasteBlock block = pasteBlock(text, selected);
  const auto lines = PreparePasteText(text, locale_);
  // The pasted texts of the block, row by row; a cell without text keeps its number.
  const std::size_t height = block.bottom - block.top + 1;
  // Four entries per row let table columns 1 to 3 serve as the index; entry 0 stays unused.
  std::vector<std::array<std::optional<std::string>, 4>> pasted(height);
  for (std::size_t i = 0; i < lines.size() && i < height; ++i)
    for (std::size_t j = 0; j < lines[i].size(); ++j) {
      // With left 2 and right 3, a line of three cells fills Y and Value, and its third cell is
      // dropped.
      const int column = block.left + static_cast<int>(j);
      if (column > block.right || column > kColumnValue) break;
      if (!lines[i][j].empty()) pasted[i][static_cast<std::size_t>(column)] = lines[i][j];
    }
  preview = false;
  std::string messages;
  auto note = [&](const char* what, std::size_t row) { messages += "\r" + std::string(what) + std::to_string(row + 1); };
  for (std::size_t i = 0; i < height; ++i) {
    const std::size_t row = block.top + i;
    SiteRow& r = rows_[row];
    // Deleted and hidden rows take nothing, so a row that comes back holds its own site.
    if (r.hidden) continue;
    auto numberOf = [&](int column, float current) -> std::optional<double> {
      const auto& t = pasted[i][static_cast<std::size_t>(column)];
      if (!t) return current;
      return locale_.toNumber(*t);
    };
    // A number no Single holds is no number for a site: it would be stored endless.
    const auto single = [](std::optional<double> v) { return v && FitsSingle(*v) ? v : std::nullopt; };
    const auto px = single(numberOf(kColumnX, r.x));
    float x = px ? static_cast<float>(*px) : 0.0f;
    if (!px) note("X coordinate not numeric in row ", row);
    const auto py = single(numberOf(kColumnY, r.y));
    float y = py ? static_cast<float>(*py) : 0.0f;
    if (!py) note("Y coordinate not numeric in row ", row);
    // The pair is tested together, so a pasted X can fail because of the Y already in the row;
    // both then become 0.
    if (!InsideTestCircle(x, y, EditorTestDiam)) {
      note("Test diameter exceeded in row ", row);
      x = y = 0.0f;
    }
    UpdateSiteCell(kColumnX, x, row);
    UpdateSiteCell(kColumnY, y, row);
    // The limit is tested before the Single range, so a number too large for both is reported as
    // too high; 10000000 itself is within the limit.
    const auto pv = numberOf(kColumnValue, r.value);
    float v = 0.0f;
    if (!pv) note("Value not numeric in row ", row);
    else if (*pv > kMaxPastedValue) note("Value to high in row ", row);
    else if (!single(pv)) note("Value not numeric in row ", row);
    else v = static_cast<float>(*pv);
    UpdateSiteCell(kColumnValue, v, row);
  }
  if (!messages.empty()) message(messages, kInputError);
  return messages;
}

}  // namespace delvaris
