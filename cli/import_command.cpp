/*
 * Turns a measurement file of a named or detected kind into a map file. The command line is
 * checked first, then the kind is settled, then the answers the import will ask for are completed,
 * and only then does the import run with them. With auto, a file that is already a map leaves this
 * path early and is simply read and saved.
 */
#include "import_command.h"

#include <iostream>
#include <map>

#include "cli_args.h"
#include "import/answered_import_ui.h"
#include "import/import_file.h"
#include "import/import_options_check.h"
#include "model/map_file.h"
#include "stderr_prompter.h"

namespace delvaris::cli {

namespace {

constexpr const char* kUsage =
    "usage: delvaris-cli import FORMAT INPUT -o OUT.map [--wafer-diam MM] [--test-diam MM]\n"
    "                          [--flat | --notch] [--delimiter blank|tab|comma|semicolon|TEXT]\n"
    "                          [--select N|NAME] [--locale C|de]\n"
    "  FORMAT: ascii (x, y, value a line), rs100, prometrix, prometrix-uv, thermawave,\n"
    "          rudolph, sopra, plasmos, jenoptik, nicolet, resmap, 4d, opus, or auto:\n"
    "          the kind the content shows (refused, with the candidates, where it fits\n"
    "          several kinds alike; a map file is read and written again)\n"
    "  --select picks a record or value column by number or name (default: the first)\n";

int usageError(const std::string& message) { return UsageError(message, kUsage); }

}  // namespace

int runImport(const std::vector<std::string>& words) {
  const CliArgs args(words, {"--flat", "--notch"},
                     {"-o", "--wafer-diam", "--test-diam", "--delimiter", "--select", "--locale"});
  if (args.helpAsked()) return PrintUsage(kUsage);
  if (!args.ok()) return usageError(args.error());
  if (args.positional().size() != 2) return usageError("expected a format and an input file");
  const std::string& format = args.positional()[0];
  const std::string& input = args.positional()[1];
  const auto out = args.value("-o");
  if (!out) return usageError("missing -o OUT.map");
  if (WritesOverInput(*out, {input})) return 2;
  const bool detect = format == "auto";
  const ImportKindInfo* kind = FindImportKindByCliName(format);
  // A null kind is let through for auto alone; detection fills it in below.
  if (!kind && !detect) return usageError("unknown format: " + format);
  if (args.has("--flat") && args.has("--notch")) return usageError("--flat and --notch exclude each other");
  const auto locale = LocaleOption(args);
  if (!locale) return usageError("--locale must be C or de");

  ImportAnswers options;
  options.testDiam = args.value("--test-diam").value_or(options.testDiam);
  options.wafDiam = args.value("--wafer-diam").value_or(options.wafDiam);
  // The defaults pass through this check as well, and the numbers are read in the chosen locale.
  if (const auto error = DiameterInputError(options.testDiam, options.wafDiam, *locale)) {
    // The trailing line feeds go because UsageError adds its own.
    std::string text = *error;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return usageError(text);
  }
  options.flat = args.has("--flat");
  if (detect) {
    const AutoImportKind detected = DetectImportKind(input);
    // The command line was sound and the content was not, hence 1 instead of 2.
    if (!detected.refusal.empty()) {
      std::cerr << detected.refusal << '\n';
      return 1;
    }
    // The diameters, flat, delimiter and selection have no effect on a map file.
    if (detected.name == "map") {
      wafer map;
      StderrPrompter prompter;
      if (!ReadMapFile(map, input, prompter)) return 1;
      return SaveMapFile(map, *out, prompter) ? 0 : 1;
    }
    kind = FindImportKindByCliName(detected.name);
    // Without this test the dereference of kind below could meet a null.
    if (!kind) return 1;
  }
  // Has to follow detection, as it needs the final kind.
  options.delimiter = ImportDelimiter(args.value("--delimiter"), detect, kind->kind, input);
  if (options.delimiter.empty()) return usageError(std::string(kEnterDelimiter));
  options.select = args.value("--select");

  StderrPrompter prompter;
  // options is moved from here, so each answer must be set before this line.
  AnsweredImportUi ui(std::move(options), *locale, prompter);
  const auto map = ImportFile(kind->kind, input, std::string(), ui);
  if (!map) return 1;
  if (!SaveMapFile(*map, *out, ui.prompter())) return 1;
  return 0;
}

}  // namespace delvaris::cli
