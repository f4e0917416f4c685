#include "import_command.h"

#include <iostream>
#include <map>

#include "cli_args.h"
#include "import/ascii_reader.h"
#include "import/line_ends.h"
#include "model/file_names.h"
#include "model/map_file.h"
#include "stderr_prompter.h"

namespace delvaris::cli {

namespace {

constexpr const char* kUsage =
    "usage: delvaris-cli import FORMAT INPUT -o OUT.map [--wafer-diam MM] [--test-diam MM]\n"
    "                          [--flat | --notch] [--delimiter blank|tab|comma|semicolon|TEXT]\n"
    "                          [--locale C|de]\n"
    "  FORMAT: ascii (x, y, value a line)\n";

int usageError(const std::string& message) { return UsageError(message, kUsage); }

// A diameter option: a number above 0 and below 1000 mm.
bool diameter(const CliArgs& args, const std::string& name, float& value) {
  const auto text = args.value(name);
  if (!text) return true;
  const auto v = NumberLocale::point().toNumber(*text);
  if (!v || !(*v > 0 && *v < 1000)) return false;
  value = static_cast<float>(*v);
  return true;
}

std::string delimiterOf(const std::string& option) {
  static const std::map<std::string, std::string> named = {
      {"blank", " "}, {"tab", "\t"}, {"comma", ","}, {"semicolon", ";"}};
  const auto it = named.find(option);
  return it == named.end() ? option : it->second;
}

}  // namespace

int runImport(const std::vector<std::string>& words) {
  const CliArgs args(words, {"--flat", "--notch"},
                     {"-o", "--wafer-diam", "--test-diam", "--delimiter", "--select", "--locale"});
  if (!args.ok()) return usageError(args.error());
  if (args.positional().size() != 2) return usageError("expected a format and an input file");
  const std::string& format = args.positional()[0];
  const std::string& input = args.positional()[1];
  const auto out = args.value("-o");
  if (!out) return usageError("missing -o OUT.map");
  if (format != "ascii") return usageError("unknown or not yet available format: " + format);
  if (args.has("--flat") && args.has("--notch")) return usageError("--flat and --notch exclude each other");

  // The first-run import defaults.
  float wafDiam = 200, testDiam = 194;
  if (!diameter(args, "--wafer-diam", wafDiam)) return usageError("--wafer-diam must be a number of mm above 0");
  if (!diameter(args, "--test-diam", testDiam)) return usageError("--test-diam must be a number of mm above 0");
  const std::string delimiter = delimiterOf(args.value("--delimiter").value_or("blank"));
  if (delimiter.empty()) return usageError("Enter delimiter");
  const auto locale = LocaleOption(args);
  if (!locale) return usageError("--locale must be C or de");

  StderrPrompter prompter;
  const ImportPath toRead = NormalizeLineEnds(input, prompter);
  if (!toRead) return 1;
  wafer w;
  w.DirFileName = input;
  w.filename = BaseName(input);
  w.flat_ratio = args.has("--flat") ? 0.98f : 1.0f;
  if (!ReadAscii(toRead.path(), w, delimiter, testDiam, wafDiam, prompter,
                 *locale))
    return 1;
  if (!SaveMapFile(w, *out, prompter)) return 1;
  return 0;
}

}  // namespace delvaris::cli
