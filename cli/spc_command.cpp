#include "spc_command.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>

#include "cli_args.h"
#include "json_writer.h"
#include "model/decimal_text.h"
#include "model/text_encoding.h"
#include "spc/spc_session.h"
#include "spc/trend_sort.h"
#include "shell/spc_standards.h"
#include "stderr_prompter.h"

namespace delvaris::cli {

namespace {

constexpr const char* kUsage =
    "usage: delvaris-cli spc MAP... [--ucl U] [--lcl L] [--lsl L] [--usl U] [--rules N,N,...]\n"
    "                        [--sort KEY] [--locale C|de] [--json]\n"
    "  loads the map files as the SPC window does and prints the trend list sorted by KEY\n"
    "  (a \"Sorted by:\" entry such as \"Mean\" or \"File Name\"; default \"Date Time\") and the\n"
    "  statistics panels; --ucl and --lcl set the control limits (checked as in SPC Options);\n"
    "  --lsl and --usl set the tolerance limits for capability (either may be left out);\n"
    "  --rules lists the run rules checked on the chart, 1 to 8 (default 1,2,3,4; \"\" for none)\n";

// "1,2,5" into rule switches; empty when a word is not a rule number.
std::optional<RuleSwitches> parseRules(const std::string& text) {
  RuleSwitches on{};
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    int rule = 0;
    const auto r = std::from_chars(text.data() + start, text.data() + end, rule);
    if (r.ec != std::errc() || r.ptr != text.data() + end || rule < 1 || rule > kRuleCount) return std::nullopt;
    on[rule - 1] = true;
    start = end + 1;
    if (end + 1 == text.size()) return std::nullopt;  // a trailing comma
  }
  return on;
}

// The file times in a fixed form per locale: "04-Mar-26 10:30" or "04.03.2026 10:30".
std::string fileTimeText(const FileStamp& s, const NumberLocale& locale) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buf[64];
  if (locale.decimalSeparator == ',')
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d", s.day, s.month, s.year, s.hour, s.minute);
  else
    std::snprintf(buf, sizeof buf, "%02d-%s-%02d %02d:%02d", s.day, kMonths[(s.month + 11) % 12], s.year % 100,
                  s.hour, s.minute);
  return buf;
}

std::string axisNumber(double v) {
  char buf[64];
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
  return "{\"lsl\": " + jsonNumber(limits.lsl) + ", \"usl\": " + jsonNumber(limits.usl) +
         ", \"cp\": " + jsonNumber(c.cp) + ", \"cpk\": " + jsonNumber(c.cpk) + ", \"pp\": " + jsonNumber(c.pp) +
         ", \"ppk\": " + jsonNumber(c.ppk) + ", \"sigma_within\": " + jsonNumber(std::optional(c.sigmaWithin)) +
         ", \"sigma_overall\": " + jsonNumber(std::optional(c.sigmaOverall)) + ", \"outside\": " +
         std::to_string(c.outside) + ", \"count\": " + std::to_string(c.count) +
         ", \"share_outside\": " + jsonNumber(std::optional(c.shareOutside())) + "}";
}

void jsonPanel(const StatisticsTexts& s, std::ostream& out) {
  bool first = true;
  for (const StatisticsField& f : kStatisticsFields) {
    out << (first ? "" : ", ") << '"' << f.key << "\": " << jsonString(s.*f.text);
    first = false;
  }
}

void printJson(const SpcSession& session, std::ostream& out) {
  const GlobalPanel g = session.globalPanel();
  out << "{\n  \"files\": " << g.files << ",\n  \"sites\": " << g.sites << ",\n  \"sites_per_file\": "
      << g.sitesPerFile << ",\n  \"global\": {";
  jsonPanel(g.statistics, out);
  out << "},\n  \"views\": [";
  for (int v = 1; v <= kViewCount; ++v) {
    const StatisticsTexts s = session.viewPanel(v);
    const TrendChart chart = session.chart(v);
    out << (v > 1 ? ",\n    {" : "\n    {") << "\"view\": " << jsonString(kViewNames[v])
        << ", \"title\": " << jsonString(s.title) << ", ";
    jsonPanel(s, out);
    out << ", \"axis\": [" << axisNumber(chart.axisMin) << ", " << axisNumber(chart.axisMax) << "], \"series_shown\": [";
    bool first = true;
    for (int k = 1; k <= kChartSeries; ++k) {
      if (!chart.shown[k]) continue;
      out << (first ? "" : ", ") << k;
      first = false;
    }
    out << "], \"capability\": " << jsonCapability(session.viewCapability(v), session.settings().tolerance)
        << ", \"violations\": [";
    first = true;
    for (const RuleViolation& hit : chart.violations) {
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
    for (int c = 0; c < kShownSpcColumns; ++c)
      out << (c ? ", " : "") << jsonString(kSpcColumnHeaders[c]) << ": " << jsonString(r.cells[c]);
    out << '}';
  }
  out << "\n  ],\n  \"capability\": " << jsonCapability(session.globalCapability(), session.settings().tolerance)
      << "\n}\n";
}

void printPanel(const StatisticsTexts& s, bool withLimits, std::ostream& out) {
  out << s.title << '\n';
  for (const StatisticsField& f : kStatisticsFields) {
    const bool limitRow = std::string_view(f.key) == "ucl" || std::string_view(f.key) == "lcl";
    if (limitRow && !withLimits) continue;
    const std::string caption = f.caption;
    out << "  " << caption << std::string(caption.size() < 15 ? 15 - caption.size() : 1, ' ')
        << TextToUtf8(s.*f.text) << '\n';
  }
}

void printRow(const std::string& caption, const std::string& text, std::ostream& out) {
  out << "  " << caption << std::string(caption.size() < 15 ? 15 - caption.size() : 1, ' ') << text << '\n';
}

void printCapability(const SpcSession& session, const Capability& c, std::ostream& out) {
  if (!session.settings().tolerance.any()) return;
  const CapabilityTexts t = session.capabilityPanel(c);
  out << "Capability\n";
  for (const CapabilityField& f : kCapabilityFields) printRow(f.caption, t.*f.text, out);
}

void printText(const SpcSession& session, std::ostream& out) {
  for (int c = 0; c < kShownSpcColumns; ++c) out << (c ? "\t" : "") << kSpcColumnHeaders[c];
  out << '\n';
  for (const SpcRow& r : session.files().rows()) {
    for (int c = 0; c < kShownSpcColumns; ++c) out << (c ? "\t" : "") << TextToUtf8(r.cells[c]);
    out << '\n';
  }
  const GlobalPanel g = session.globalPanel();
  out << '\n';
  printPanel(g.statistics, true, out);
  out << "  No. Files:     " << g.files << "\n  No. Sites:     " << g.sites << "\n  Sites per File: " << g.sitesPerFile
      << '\n';
  printCapability(session, session.globalCapability(), out);
  for (int v = 1; v <= kViewCount; ++v) {
    out << '\n';
    printPanel(session.viewPanel(v), false, out);
    printRow("Rule violations:", std::to_string(session.chart(v).violations.size()), out);
    printCapability(session, session.viewCapability(v), out);
  }
}

}  // namespace

int runSpc(const std::vector<std::string>& words) {
  const CliArgs args(words, {"--json"}, {"--ucl", "--lcl", "--lsl", "--usl", "--rules", "--sort", "--locale"});
  if (args.helpAsked()) return PrintUsage(kUsage);
  if (!args.ok()) return UsageError(args.error(), kUsage);
  if (args.positional().empty()) return UsageError("expected at least one map file", kUsage);
  const auto locale = LocaleOption(args);
  if (!locale) return UsageError("--locale must be C or de", kUsage);
  const int sortKey = SortKeyByName(args.value("--sort").value_or("Date Time"));
  if (sortKey < 0) return UsageError("unknown sort key: " + *args.value("--sort"), kUsage);
  const auto rules = parseRules(args.value("--rules").value_or("1,2,3,4"));
  if (!rules) return UsageError("--rules takes rule numbers 1 to 8 separated by commas", kUsage);

  // The stored settings of a first run, with the limits given checked as the dialog does.
  Standards standards;
  ApplyDefaults(standards, SettingsSection::Spc);
  const SpcSettings stored = SpcSettingsOf(standards, *locale);
  SpcOptionsInput input = SpcOptionsFrom(stored, *locale);
  if (const auto ucl = args.value("--ucl")) input.ucl = *ucl;
  if (const auto lcl = args.value("--lcl")) input.lcl = *lcl;
  if (const auto lsl = args.value("--lsl")) input.lsl = *lsl;
  if (const auto usl = args.value("--usl")) input.usl = *usl;
  input.rules = *rules;
  const SpcOptionsOutcome options = CheckSpcOptions(input, stored, *locale);
  if (!options.accepted) {
    std::cerr << options.message << (options.message.ends_with('\n') ? "" : "\n");
    return 1;
  }

  StderrPrompter prompter;
  NoProgress progress;
  const NumberLocale shown = *locale;
  const FileTimeSource times{LocalModificationTime,
                             [shown](const FileStamp& s) { return fileTimeText(s, shown); }};
  SpcSession session(*locale);
  if (!session.load(args.positional(), prompter, progress, times, options.settings)) return 1;
  SortRows(session.files().rows(), sortKey);
  if (args.has("--json"))
    printJson(session, std::cout);
  else
    printText(session, std::cout);
  return 0;
}

}  // namespace delvaris::cli
