/*
 * Combines two map files into a third and prints the name of the result. Mistakes on the command
 * line, and an output that is also an input, return 2 before either map is read; a failed read,
 * comparison or save returns 1. One prompter serves all of those steps.
 */
#include "compare_command.h"

#include <iostream>

#include "answering_prompter.h"
#include "cli_args.h"
#include "edit/map_compare.h"
#include "edit/operation_words.h"
#include "model/map_file.h"

namespace delvaris::cli {

namespace {

constexpr const char* kUsage =
    "usage: delvaris-cli compare OPERATION X.map Y.map -o OUT.map [--no-transform]\n"
    "  OPERATION: add, subtract, multiply, divide, mean, root-sum-squares,\n"
    "             root-diff-squares (X+Y, X-Y, X*Y, X/Y, (X+Y)/2, SQR(X*X+Y*Y),\n"
    "             SQR(|X*X-Y*Y|) site by site)\n"
    "  on different grids the map with fewer sites is interpolated onto the other's;\n"
    "  --no-transform refuses that instead. Prints the result's name\n";

int usageError(const std::string& message) { return UsageError(message, kUsage); }

}  // namespace

int runCompare(const std::vector<std::string>& words) {
  const CliArgs args(words, {"--no-transform"}, {"-o"});
  if (args.helpAsked()) return PrintUsage(kUsage);
  if (!args.ok()) return usageError(args.error());
  const auto& w = args.positional();
  if (w.size() != 3) return usageError("expected an operation and two map files");
  const auto op = CompareOperationByName(w[0]);
  if (!op) return usageError("unknown operation: " + w[0]);
  const auto out = args.value("-o");
  if (!out) return usageError("missing -o OUT.map");
  if (WritesOverInput(*out, {w[1], w[2]})) return 2;

  // The switch is inverted: without --no-transform the prompter is given true.
  AnsweringPrompter prompter(!args.has("--no-transform"));
  wafer X, Y;
  // Y is not read when X fails.
  if (!ReadMapFile(X, w[1], prompter) || !ReadMapFile(Y, w[2], prompter)) return 1;
  auto result = CompareMaps(X, Y, *op, X.filename, Y.filename, prompter);
  if (!result) return 1;
  result->NewFile = true;
  // Copied before the save, so the printed name is the one CompareMaps gave.
  const std::string name = result->filename;
  if (!SaveMapFile(*result, *out, prompter)) return 1;
  std::cout << name << '\n';
  return 0;
}

}  // namespace delvaris::cli
