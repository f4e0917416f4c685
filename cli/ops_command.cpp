#include "ops_command.h"

#include <iostream>
#include <map>

#include "answering_prompter.h"
#include "cli_args.h"
#include "edit/map_operations.h"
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

struct Step {
  MapOperation op;
  OperationParameters parameters;
};

// The operand list's text for a C argument: the words, or what the list keeps of a
// typed number.
std::string operandOf(const std::string& word, const NumberLocale& locale) {
  static const std::map<std::string, std::string_view> words = {
      {"maximum", kOperandWords[0]}, {"minimum", kOperandWords[1]}, {"mean", kOperandWords[2]}};
  const auto it = words.find(word);
  if (it != words.end()) return std::string(it->second);
  return OperandFieldText(word, locale);
}

// Turns the operation words into steps; an empty message when they all parse.
std::string parseSteps(const std::vector<std::string>& w, std::vector<Step>& steps, const NumberLocale& locale) {
  static const std::map<std::string, MapOperation> plain = {
      {"square", MapOperation::Square}, {"sqrt", MapOperation::SquareRoot}, {"exp", MapOperation::Exp},
      {"log", MapOperation::Log},       {"arz", MapOperation::AverageRadialZones}};
  static const std::map<std::string, MapOperation> withOperand = {{"add", MapOperation::Add},
                                                                  {"subtract", MapOperation::Subtract},
                                                                  {"multiply", MapOperation::Multiply},
                                                                  {"divide", MapOperation::Divide}};
  for (std::size_t i = 1; i < w.size(); ++i) {
    const std::string& name = w[i];
    Step step{};
    auto needs = [&](std::size_t count) { return i + count < w.size(); };
    if (const auto it = plain.find(name); it != plain.end()) {
      step.op = it->second;
    } else if (const auto op = withOperand.find(name); op != withOperand.end()) {
      if (!needs(1)) return name + " needs a constant";
      step.op = op->second;
      step.parameters.operand = operandOf(w[++i], locale);
    } else if (name == "rotate") {
      if (!needs(1)) return "rotate needs an angle";
      step.op = MapOperation::RotateGrid;
      // A text the box does not take puts "0" into it.
      step.parameters.angle = RotationAngleField(w[++i], locale).value_or(0.0f);
    } else if (name == "move") {
      if (!needs(2)) return "move needs DX and DY";
      step.op = MapOperation::MoveGrid;
      step.parameters.moveX = MoveField(w[++i], locale).value_or(int16_t{0});
      step.parameters.moveY = MoveField(w[++i], locale).value_or(int16_t{0});
    } else if (name == "mirror") {
      if (!needs(1) || (w[i + 1] != "horizontal" && w[i + 1] != "vertical"))
        return "mirror needs horizontal or vertical";
      step.op = MapOperation::MirrorGrid;
      step.parameters.mirror = w[++i] == "horizontal" ? MirrorDirection::Horizontal : MirrorDirection::Vertical;
    } else {
      return "unknown operation: " + name;
    }
    steps.push_back(step);
  }
  return steps.empty() ? "expected at least one operation" : std::string();
}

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
  std::vector<Step> steps;
  if (const std::string error = parseSteps(w, steps, locale); !error.empty()) return usageError(error);
  if (WritesOverInput(*out, {w[0]})) return 2;

  AnsweringPrompter prompter(false);
  wafer source;
  if (!ReadMapFile(source, w[0], prompter)) return 1;
  if (source.GetNop() == 0) {
    prompter.message({"No grid defined, perform an operation!", "Operations not possible"});
    return 1;
  }
  MapOperations ops(source, locale);
  for (const Step& step : steps)
    if (!ops.perform(step.op, step.parameters, prompter)) return 1;
  auto result = ops.takeResult();
  const std::string name = result->filename;
  if (!SaveMapFile(*result, *out, prompter)) return 1;
  std::cout << name << '\n';
  return 0;
}

}  // namespace delvaris::cli
