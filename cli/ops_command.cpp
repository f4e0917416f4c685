/*
 * Reads one map, runs the operations given on the line over it one after another, saves the
 * outcome and prints the name the result carries. The whole line is checked before the map is
 * read, and saving comes after the last operation, so a refused operation ends the run with
 * OUT.map not written.
 */
#include "ops_command.h"

#include <iostream>

#include "answering_prompter.h"
#include "cli_args.h"
#include "edit/map_operations.h"
#include "edit/operation_words.h"
#include "model/map_file.h"

namespace delvaris::cli {

namespace {

constexpr const char* kUsage =
    "usage: delvaris-cli ops MAP -o OUT.map OPERATION...\n"
    "  OPERATION: add C | subtract C | multiply C | divide C   (C a number, maximum,\n"
    "             minimum or mean: the statistics of MAP)\n"
    "           | square | sqrt | exp | log | rotate DEG | move DX DY\n"
    "           | mirror horizontal|vertical | arz   (average radial zones)\n"
    "  applied in order to a copy of MAP; prints the result's name\n";

int usageError(const std::string& message) { return UsageError(message, kUsage); }

}  // namespace

int runOps(const std::vector<std::string>& words) {
  const CliArgs args(words, {}, {"-o"});
  if (args.helpAsked()) return PrintUsage(kUsage);
  if (!args.ok()) return usageError(args.error());
  const auto& w = args.positional();
  if (w.empty()) return usageError("expected a map file");
  const auto out = args.value("-o");
  if (!out) return usageError("missing -o OUT.map");
  const NumberLocale locale = NumberLocale::point();
  std::vector<OperationStep> steps;
  const std::vector<std::string> operationWords(w.begin() + 1, w.end());
  // All words are turned into steps first, so a mistake in the third operation is refused before
  // the first one runs.
  if (const std::string error = ParseOperationWords(operationWords, steps, locale); !error.empty())
    return usageError(error);
  if (WritesOverInput(*out, {w[0]})) return 2;

  AnsweringPrompter prompter(false);
  wafer source;
  if (!ReadMapFile(source, w[0], prompter)) return 1;
  if (source.GetNop() == 0) {
    prompter.message({"No grid defined, perform an operation!", "Operations not possible"});
    return 1;
  }
  MapOperations ops(source, locale);
  // Each step works on what the one before left, so order counts: "add 1 square" makes 9 of the
  // value 2, "square add 1" makes 5.
  for (const OperationStep& step : steps)
    if (!ops.perform(step.op, step.parameters, prompter)) return 1;
  auto result = ops.takeResult();
  const std::string name = result->filename;
  if (!SaveMapFile(*result, *out, prompter)) return 1;
  std::cout << name << '\n';
  return 0;
}

}  // namespace delvaris::cli
