/*
 * Reads one map and writes it in one of two foreign formats. Everything on the command line is
 * checked first and returns 2 when wrong, so a bad call neither reads the map nor touches the
 * output. A failed read or write returns 1.
 */
#include "export_command.h"

#include "cli_args.h"
#include "import/map_export.h"
#include "model/map_file.h"
#include "stderr_prompter.h"

namespace delvaris::cli {

namespace {

constexpr const char* kUsage =
    "usage: delvaris-cli export opus|excel MAP -o OUT [--locale C|de]\n"
    "  opus: the map resampled onto the 121-site OPUS pattern; excel: x;y;value a line\n";

}  // namespace

int runExport(const std::vector<std::string>& words) {
  const CliArgs args(words, {}, {"-o", "--locale"});
  if (args.helpAsked()) return PrintUsage(kUsage);
  if (!args.ok()) return UsageError(args.error(), kUsage);
  if (args.positional().size() != 2) return UsageError("expected a kind and a map file", kUsage);
  const std::string& kind = args.positional()[0];
  if (kind != "opus" && kind != "excel") return UsageError("unknown export kind: " + kind, kUsage);
  const auto out = args.value("-o");
  if (!out) return UsageError("missing -o OUT", kUsage);
  if (WritesOverInput(*out, {args.positional()[1]})) return 2;
  const auto locale = LocaleOption(args);
  if (!locale) return UsageError("--locale must be C or de", kUsage);

  StderrPrompter prompter;
  wafer w;
  if (!ReadMapFile(w, args.positional()[1], prompter)) return 1;
  // The locale reaches the excel writer alone, though a bad --locale is refused for opus too.
  const bool written = kind == "opus" ? WriteOpus(w, *out, prompter) : WriteExcelText(w, *out, prompter, *locale);
  return written ? 0 : 1;
}

}  // namespace delvaris::cli
