/*
 * Turns a list of words into the steps that MapOperations::perform takes, and looks up compare
 * operations by word. Arguments pass through the same field rules as the dialog's boxes, so a word
 * and a typed entry give the same parameters. Parsing stops at the first error, and the steps read
 * before it stay in the caller's vector.
 */
#include "edit/operation_words.h"

#include <map>

namespace delvaris {

namespace {

// The operand list's text for a C argument: the words, or what the list keeps of a
// typed number.
std::string operandOf(const std::string& word, const NumberLocale& locale) {
  // The words are lower case here but capitalised in the operand list, so they are translated
  // before the field rule sees them.
  static const std::map<std::string, std::string_view> words = {
      {"maximum", kOperandWords[0]}, {"minimum", kOperandWords[1]}, {"mean", kOperandWords[2]}};
  const auto it = words.find(word);
  if (it != words.end()) return std::string(it->second);
  // A text the rule rejects becomes "" and is no parse error; the operand is judged when the step
  // is performed.
  return OperandFieldText(word, locale);
}

}  // namespace

std::string ParseOperationWords(const std::vector<std::string>& w, std::vector<OperationStep>& steps,
                                const NumberLocale& locale) {
  static const std::map<std::string, MapOperation> plain = {
      {"square", MapOperation::Square}, {"sqrt", MapOperation::SquareRoot}, {"exp", MapOperation::Exp},
      {"log", MapOperation::Log},       {"arz", MapOperation::AverageRadialZones}};
  static const std::map<std::string, MapOperation> withOperand = {{"add", MapOperation::Add},
                                                                  {"subtract", MapOperation::Subtract},
                                                                  {"multiply", MapOperation::Multiply},
                                                                  {"divide", MapOperation::Divide}};
  for (std::size_t i = 0; i < w.size(); ++i) {
    const std::string& name = w[i];
    OperationStep step{};
    // Captures i by reference and counts from the operation's own word, so it has to be asked
    // before ++i moves on. In "add 5 rotate 90", rotate is at 2 and 2 + 1 < 4 holds.
    auto needs = [&](std::size_t count) { return i + count < w.size(); };
    if (const auto it = plain.find(name); it != plain.end()) {
      step.op = it->second;
    } else if (const auto op = withOperand.find(name); op != withOperand.end()) {
      if (!needs(1)) return name + " needs a constant";
      step.op = op->second;
      // ++i consumes the argument, so the loop goes on with the next operation's word.
      step.parameters.operand = operandOf(w[++i], locale);
    } else if (name == "rotate") {
      if (!needs(1)) return "rotate needs an angle";
      step.op = MapOperation::RotateGrid;
      // A text the box does not take puts "0" into it.
      step.parameters.angle = RotationAngleField(w[++i], locale).value_or(0.0f);
    } else if (name == "move") {
      if (!needs(2)) return "move needs DX and DY";
      step.op = MapOperation::MoveGrid;
      // Separate statements fix the order: DX is consumed before DY.
      step.parameters.moveX = MoveField(w[++i], locale).value_or(int16_t{0});
      step.parameters.moveY = MoveField(w[++i], locale).value_or(int16_t{0});
    } else if (name == "mirror") {
      // needs(1) comes first, as it guards the reads of w[i + 1].
      if (!needs(1) || (w[i + 1] != "horizontal" && w[i + 1] != "vertical"))
        return "mirror needs horizontal or vertical";
      step.op = MapOperation::MirrorGrid;
      step.parameters.mirror = w[++i] == "horizontal" ? MirrorDirection::Horizontal : MirrorDirection::Vertical;
    } else {
      return "unknown operation: " + name;
    }
    // Appends without clearing, so the caller passes an empty vector to get only these steps.
    steps.push_back(step);
  }
  return steps.empty() ? "expected at least one operation" : std::string();
}

std::optional<CompareOperation> CompareOperationByName(std::string_view name) {
  // The string_view keys point at literals, which live as long as the program, and the lookup
  // needs no std::string.
  static const std::map<std::string_view, CompareOperation> operations = {
      {"add", CompareOperation::Add},
      {"subtract", CompareOperation::Subtract},
      {"multiply", CompareOperation::Multiply},
      {"divide", CompareOperation::Divide},
      {"mean", CompareOperation::Mean},
      {"root-sum-squares", CompareOperation::RootSumSquares},
      {"root-diff-squares", CompareOperation::RootDiffSquares}};
  const auto it = operations.find(name);
  if (it == operations.end()) return std::nullopt;
  return it->second;
}

}  // namespace delvaris
