/*
 * Writes a loaded session as JSON text, supplies the file times used when a set is loaded, and
 * parses a rule list. The writer streams the document by hand, from the overall figures through
 * the views to the list and the global capability, asking the session for each part as it gets
 * there. Texts pass through jsonString, and measured values are formatted independently of the
 * locale, although panel and list texts keep the form the session gave them.
 */
#include "spc/spc_json.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "model/json_text.h"

namespace delvaris {

namespace {

std::string fileTimeText(const FileStamp& s, const NumberLocale& locale) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buf[64];
  // A decimal comma selects the dotted form. In the other form, month 3 gives (3 + 11) % 12 = 2,
  // "Mar"; the modulo also keeps month 0 of an unset stamp inside the table, as "Dec".
  if (locale.decimalSeparator == ',')
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d", s.day, s.month, s.year, s.hour, s.minute);
  else
    std::snprintf(buf, sizeof buf, "%02d-%s-%02d %02d:%02d", s.day, kMonths[(s.month + 11) % 12], s.year % 100,
                  s.hour, s.minute);
  return buf;
}

std::string axisNumber(double v) {
  char buf[64];
  // to_chars writes a decimal point whatever the locale and the shortest digits that read back to
  // the same value. It adds no terminator, so the text ends at r.ptr.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

template <typename T>
std::string jsonNumber(const std::optional<T>& v) {
  if (!v) return "null";
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, *v);
  return std::string(buf, r.ptr);
}

// Capability as numbers (null for an index that does not exist); null without limits.
std::string jsonCapability(const Capability& c, const ToleranceLimits& limits) {
  if (!limits.any()) return "null";
  // The sigmas and the share are wrapped in an optional only to go through the same number
  // formatting as the indices that may be missing.
  return "{\"lsl\": " + jsonNumber(limits.lsl) + ", \"usl\": " + jsonNumber(limits.usl) +
         ", \"cp\": " + jsonNumber(c.cp) + ", \"cpk\": " + jsonNumber(c.cpk) + ", \"pp\": " + jsonNumber(c.pp) +
         ", \"ppk\": " + jsonNumber(c.ppk) + ", \"sigma_within\": " + jsonNumber(std::optional(c.sigmaWithin)) +
         ", \"sigma_overall\": " + jsonNumber(std::optional(c.sigmaOverall)) + ", \"outside\": " +
         std::to_string(c.outside) + ", \"count\": " + std::to_string(c.count) +
         ", \"share_outside\": " + jsonNumber(std::optional(c.shareOutside())) + "}";
}

// Writes the members without braces, because the global panel has an object of its own while a
// view's panel shares one with its axis, violations and other members.
void jsonPanel(const StatisticsTexts& s, std::ostream& out) {
  bool first = true;
  for (const StatisticsField& f : kStatisticsFields) {
    out << (first ? "" : ", ") << '"' << f.key << "\": " << jsonString(s.*f.text);
    first = false;
  }
}

void writeSpcJson(const SpcSession& session, std::ostream& out) {
  const GlobalPanel g = session.globalPanel();
  out << "{\n  \"files\": " << g.files << ",\n  \"sites\": " << g.sites << ",\n  \"sites_per_file\": "
      << g.sitesPerFile << ",\n  \"global\": {";
  jsonPanel(g.statistics, out);
  out << "},\n  \"views\": [";
  // Views are numbered from 1, in kViewNames as in the session.
  for (int v = 1; v <= kViewCount; ++v) {
    const StatisticsTexts s = session.viewPanel(v);
    const TrendChart chart = session.chart(v);
    out << (v > 1 ? ",\n    {" : "\n    {") << "\"view\": " << jsonString(kViewNames[v])
        << ", \"title\": " << jsonString(s.title) << ", ";
    jsonPanel(s, out);
    out << ", \"axis\": [" << axisNumber(chart.axisMin) << ", " << axisNumber(chart.axisMax) << "], \"series_shown\": [";
    bool first = true;
    for (int k = 1; k <= kChartSeries; ++k) {
      // Hidden series are skipped, so the first one written need not be 1 and the comma depends on
      // a flag instead of on k.
      if (!chart.shown[k]) continue;
      out << (first ? "" : ", ") << k;
      first = false;
    }
    out << "], \"capability\": " << jsonCapability(session.viewCapability(v), session.settings().tolerance)
        << ", \"violations\": [";
    first = true;
    for (const RuleViolation& hit : chart.violations) {
      // The point is a position in chart order, and the chart is built from these same rows in
      // their current order. Sorting the rows between making the chart and this lookup would name
      // the wrong file.
      const SpcRow& row = session.files().rows()[static_cast<std::size_t>(hit.point)];
      out << (first ? "" : ", ") << "{\"point\": " << hit.point
          << ", \"file\": " << jsonString(row.cells[kColFileName]) << ", \"rules\": [";
      for (std::size_t i = 0; i < hit.rules.size(); ++i) out << (i ? ", " : "") << hit.rules[i];
      out << "]}";
      first = false;
    }
    out << "]}";
  }
  out << "\n  ],\n  \"list\": [";
  bool firstRow = true;
  for (const SpcRow& r : session.files().rows()) {
    out << (firstRow ? "\n    {" : ",\n    {");
    firstRow = false;
    // Stops before the index and sort key columns, which serve the program and are not shown.
    for (int c = 0; c < kShownSpcColumns; ++c)
      out << (c ? ", " : "") << jsonString(kSpcColumnHeaders[c]) << ": " << jsonString(r.cells[c]);
    out << '}';
  }
  out << "\n  ],\n  \"capability\": " << jsonCapability(session.globalCapability(), session.settings().tolerance)
      << "\n}\n";
}

}  // namespace

std::string SpcJson(const SpcSession& session) {
  std::ostringstream out;
  writeSpcJson(session, out);
  return out.str();
}

FileTimeSource SpcFileTimes(const NumberLocale& locale) {
  // The locale is captured by copy, so the returned source can outlive the argument.
  return {LocalModificationTime, [locale](const FileStamp& s) { return fileTimeText(s, locale); }};
}

std::optional<RuleSwitches> ParseRuleList(const std::string& text) {
  // All switches start off, so an empty text is accepted and turns every rule off. A repeated
  // number just sets its switch again.
  RuleSwitches on{};
  std::size_t start = 0;
  while (start < text.size()) {
    // Without a further comma, find returns npos and min turns it into the end of the text. For
    // "1,5" the words end at 1 and 3, and start then becomes 4, which ends the loop.
    const std::size_t end = std::min(text.find(',', start), text.size());
    int rule = 0;
    const auto r = std::from_chars(text.data() + start, text.data() + end, rule);
    // The whole word must be used up, so "1x" is refused, as are a leading space and the empty
    // word in "1,,2".
    if (r.ec != std::errc() || r.ptr != text.data() + end || rule < 1 || rule > kRuleCount) return std::nullopt;
    on[rule - 1] = true;
    start = end + 1;
    // For "1," start would now equal the size and the loop would end, accepting the list.
    if (end + 1 == text.size()) return std::nullopt;  // a trailing comma
  }
  return on;
}

}  // namespace delvaris
