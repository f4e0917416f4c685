#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/progress.h"
#include "model/number_locale.h"
#include "model/prompter.h"
#include "model/wafer.h"

namespace delvaris {

// The entries of the operation list, in list order.
enum class MapOperation : int16_t {
  Add = 0,
  Subtract,
  Multiply,
  Divide,
  Square,
  SquareRoot,
  Exp,
  Log,
  RotateGrid,
  MoveGrid,
  MirrorGrid,
  AverageRadialZones,
};
inline constexpr std::array<std::string_view, 12> kOperationEntries = {
    "Add",  "Subtract",    "Multiply", "Divide",     "Square",     "Square Root  f(x,y) >= 0",
    "EXP       F(X,Y) < 85", "LOG   f(x,y) >= 0", "Rotate Grid", "Move Grid", "Mirror Grid",
    "Average Radial Zones"};
// The operand list's words that stand for the source map's statistics.
inline constexpr std::array<std::string_view, 3> kOperandWords = {"Maximum", "Minimum", "Mean"};

inline bool TakesOperand(MapOperation op) { return op <= MapOperation::Divide; }

enum class MirrorDirection { None, Horizontal, Vertical };

// The parameter panels' contents at the moment of "Perform Operation".
struct OperationParameters {
  std::string operand;  // the operand list's text (Add … Divide)
  float angle = 0.0f;   // degrees (Rotate Grid)
  int16_t moveX = 0;    // mm (Move Grid)
  int16_t moveY = 0;
  MirrorDirection mirror = MirrorDirection::None;
};

// Field rules of the parameter boxes, applied as the user types. Each returns what the
// box then holds or means.
// The operand text, or "" when it is neither empty nor a plain number (a lone "-" stays).
std::string OperandFieldText(std::string_view text, const NumberLocale& locale);
// The angle taken from the "Rotation Angle:" box; empty when the box is set back to "0".
std::optional<float> RotationAngleField(std::string_view text, const NumberLocale& locale);
// The move taken from "X Direction :" / "Y Direction :" (whole mm, half to even); empty
// when the box is set back to "0".
std::optional<int16_t> MoveField(std::string_view text, const NumberLocale& locale);

// Pixel positions in the small pictures of the angle and move panels.
struct MarkPoint {
  float x, y;
};
// The rotation picture's five marks for (0, 0), (0, 30), (0, -30), (-30, 0), (30, 0),
// turned as the grid turns by angle, around the picture's point (46, 46).
std::array<MarkPoint, 5> RotationMarks(float angle);
// The move picture's arrow of about 20 pixels from the centre (48, 40): the corner of
// its dot and the end of its line. Not both moves may be 0.
struct MoveArrow {
  MarkPoint dot, tip;
};
MoveArrow MoveMark(int16_t x, int16_t y);

// A copy of one map that a chain of operations changes; the source stays unchanged. Its
// name grows with each operation into the history text.
class MapOperations {
 public:
  MapOperations(const wafer& source, const NumberLocale& locale);

  const wafer& source() const { return source_; }
  const wafer& working() const { return working_; }
  wafer& working() { return working_; }
  // At least one operation has been done.
  bool performed() const { return performed_; }

  // The warning shown when an entry is chosen whose values the map cannot take (square
  // root of a negative, logarithm of zero); the choice stays. False when one was shown.
  bool checkChoice(MapOperation op, Prompter& prompter) const;

  // "Perform Operation": applies op to the working copy and returns true, or shows the
  // refusal and leaves the copy as it was.
  bool perform(MapOperation op, const OperationParameters& parameters, Prompter& prompter,
               ProgressReporter& progress);
  bool perform(MapOperation op, const OperationParameters& parameters, Prompter& prompter) {
    NoProgress none;
    return perform(op, parameters, prompter, none);
  }

  // OK: the finished map with the source's remarks, marked as a new file. The chain ends.
  std::unique_ptr<wafer> takeResult();

 private:
  std::optional<float> operandValue(const std::string& text, Prompter& prompter) const;
  bool valueOperation(MapOperation op, float c, Prompter& prompter, ProgressReporter& progress);
  bool geometricOperation(MapOperation op, const OperationParameters& parameters, Prompter& prompter);
  std::string historyText(MapOperation op, const OperationParameters& parameters, float c) const;

  const wafer& source_;
  NumberLocale locale_;
  wafer working_;
  bool performed_ = false;
};

}  // namespace delvaris
