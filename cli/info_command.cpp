/*
 * Prints what one map file holds, as aligned text or as JSON. Both printers walk the same two
 * tables, so a remark or statistic added to a table appears in both forms. The sites are listed on
 * request only. The output is gathered in a string and sent to stdout once it is complete.
 */
#include "info_command.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "cli_args.h"
#include "model/json_text.h"
#include "model/decimal_text.h"
#include "model/map_file.h"
#include "stderr_prompter.h"

namespace delvaris::cli {

namespace {

constexpr const char* kUsage =
    "usage: delvaris-cli info MAP [--json] [--sites]\n"
    "  a map file's geometry, remarks and statistics; --json prints them as JSON,\n"
    "  --sites adds the list of sites\n";

// name is the JSON key and label the text heading; field points to the member, read as w.*field.
struct Remark {
  const char* name;
  const char* label;
  const std::string wafer::*field;
};

// Two keys differ from their members, wafer_ and operator_, because wafer is the class's own name
// and operator a C++ keyword. Changing a name here changes the JSON that scripts read.
constexpr Remark kRemarks[] = {
    {"Meas_unit", "Unit", &wafer::Meas_unit}, {"special", "Special", &wafer::special},
    {"equip", "Equipment", &wafer::equip},    {"wafer", "Wafer", &wafer::wafer_},
    {"operator", "Operator", &wafer::operator_}, {"fab", "Fab", &wafer::fab},
    {"lot", "Lot", &wafer::lot},              {"meq", "Meas. equipment", &wafer::meq},
};

// get is a function and not a member pointer because HiLo has to be converted with toSingle()
// first.
struct Statistic {
  const char* name;
  const char* label;
  float (*get)(const wafer&);
};

constexpr Statistic kStatistics[] = {
    {"mean", "Mean", [](const wafer& w) { return w.mean; }},
    {"StdDev", "Std. deviation", [](const wafer& w) { return w.StdDev; }},
    {"maxi", "Maximum", [](const wafer& w) { return w.maxi; }},
    {"mini", "Minimum", [](const wafer& w) { return w.mini; }},
    {"range", "Range", [](const wafer& w) { return w.range; }},
    {"HiLo", "Hi/Lo [%]", [](const wafer& w) { return w.HiLo.toSingle(); }},
};

void printJson(const wafer& w, bool withSites, std::ostream& out) {
  out << "{\n  \"file\": " << jsonString(w.filename) << ",\n";
  out << "  \"nop\": " << jsonNumber(w.GetNop()) << ",\n";
  out << "  \"WafDiam\": " << jsonNumber(w.WafDiam) << ",\n";
  out << "  \"test_diam\": " << jsonNumber(w.test_diam) << ",\n";
  out << "  \"flat_ratio\": " << jsonNumber(w.flat_ratio) << ",\n";
  for (const Remark& r : kRemarks) out << "  \"" << r.name << "\": " << jsonString(w.*r.field) << ",\n";
  for (const Statistic& s : kStatistics) out << "  \"" << s.name << "\": " << jsonNumber(s.get(w)) << ",\n";
  out << "  \"maximal\": " << jsonNumber(w.maximal) << ",\n";
  // The last fixed entry carries no comma; the site list brings its own, so the JSON stays valid
  // with or without it.
  out << "  \"minimal\": " << jsonNumber(w.minimal);
  if (withSites) {
    out << ",\n  \"sites\": [";
    // Sites count from 1. With no sites the brackets close around nothing, which is still a valid
    // array.
    for (int i = 1; i <= w.siteCount(); ++i) {
      out << (i > 1 ? ",\n    [" : "\n    [") << jsonNumber(w.siteX(i)) << ", " << jsonNumber(w.siteY(i)) << ", "
          << jsonNumber(w.siteValue(i)) << "]";
    }
    out << "\n  ]";
  }
  out << "\n}\n";
}

void printText(const wafer& w, bool withSites, std::ostream& out) {
  auto row = [&](const std::string& label, const std::string& value) {
    // Values line up after 17 characters: "File" takes 4, the colon 1 and the padding 12. A label
    // of 16 or more still gets one blank.
    out << label << ':' << std::string(label.size() < 16 ? 16 - label.size() : 1, ' ') << value << '\n';
  };
  row("File", w.DirFileName);
  row("Sites", InvariantDecimalText(w.GetNop()));
  row("Wafer diameter", InvariantDecimalText(w.WafDiam) + " mm");
  row("Test diameter", InvariantDecimalText(w.test_diam) + " mm");
  // Only a ratio of exactly 1 is a notch; any other value prints as flat.
  row("Orientation", w.flat_ratio == 1.0f ? "notch" : "flat");
  for (const Remark& r : kRemarks) row(r.label, w.*r.field);
  for (const Statistic& s : kStatistics) row(s.label, LocaleDecimalText(s.get(w), NumberLocale::point()));
  if (withSites) {
    out << "\n    # |        x |        y | value\n";
    for (int i = 1; i <= w.siteCount(); ++i) {
      char line[160];
      // A number longer than 8 characters widens its column instead of being cut, and snprintf
      // keeps the whole line within the buffer.
      std::snprintf(line, sizeof line, "%5d | %8s | %8s | %s\n", i, RoundTripText(w.siteX(i)).c_str(),
                    RoundTripText(w.siteY(i)).c_str(), RoundTripText(w.siteValue(i)).c_str());
      out << line;
    }
  }
}

}  // namespace

int runInfo(const std::vector<std::string>& args) {
  const CliArgs parsed(args, {"--json", "--sites"}, {});
  if (parsed.helpAsked()) return PrintUsage(kUsage);
  // A parse error is reported ahead of a wrong number of files.
  if (!parsed.ok() || parsed.positional().size() != 1)
    return UsageError(parsed.ok() ? std::string("expected one map file") : parsed.error(), kUsage);
  StderrPrompter prompter;
  wafer w;
  if (!ReadMapFile(w, parsed.positional().front(), prompter)) return 1;

  std::ostringstream out;
  if (parsed.has("--json")) {
    printJson(w, parsed.has("--sites"), out);
  } else {
    printText(w, parsed.has("--sites"), out);
  }
  std::cout << out.str();
  return 0;
}

}  // namespace delvaris::cli
