/*
 * Runs a chain of operations on a private copy of a wafer map. perform resolves the operand, hands
 * the step to valueOperation or geometricOperation, and after a success extends the name and
 * refreshes the statistics. The statistics and flags one step leaves behind decide what the next
 * may do, so the refresh belongs to each step. takeResult ends the chain by moving the copy out.
 * The free functions serve the parameter panels: they turn box texts into values and compute the
 * marks of the small pictures.
 */
#include "edit/map_operations.h"

#include <cmath>
#include <utility>

#include "model/decimal_text.h"
#include "model/number_text.h"
#include "model/rounding.h"

namespace delvaris {

namespace {

constexpr const char* kInputError = "Input Error";
constexpr const char* kOperationError = "Operation Error";
constexpr const char* kOutOfRange = "Can not perform operation, result out of floating range.";

// Returns false in every case, so a check can show its reason and fail in one statement;
// operandValue ignores the result and returns nullopt itself.
bool refuse(Prompter& prompter, const std::string& text, const char* title) {
  prompter.message({text, title, MessageButtons::Ok, MessageIcon::None, false});
  return false;
}

// The largest value whose square is still a Single.
constexpr float kLargestSquarable = 1.844674e19f;
constexpr float kLargestResult = 1e20f;
// Limits Multiply as well as Divide: a constant such as 1e-16 counts as 0 in both.
constexpr float kSmallestDivisor = 1e-15f;

}  // namespace

// Words are compared letter for letter with kOperandWords, so "Mean" stays but "mean" does not. An
// unchanged return means the text is accepted.
std::string OperandFieldText(std::string_view text, const NumberLocale& locale) {
  if (text.empty() || IsPlainNumberText(text, false, locale)) return std::string(text);
  for (std::string_view word : kOperandWords)
    if (text == word) return std::string(text);
  return {};
}

std::optional<float> RotationAngleField(std::string_view text, const NumberLocale& locale) {
  if (!IsWholeNumberText(text, locale)) return std::nullopt;
  const float angle = text.empty() ? 0.0f : static_cast<float>(locale.toNumber(text).value_or(0.0));
  // Both ends are included: 359 is taken, while 360 gives nullopt instead of wrapping to 0.
  if (angle < 0.0f || angle > 359.0f) return std::nullopt;
  return angle;
}

std::optional<int16_t> MoveField(std::string_view text, const NumberLocale& locale) {
  if (!IsPlainNumberText(text, false, locale)) return std::nullopt;
  // A lone "-" while typing counts as 0, as an empty box does.
  return roundToInt16(locale.toNumber(text).value_or(0.0));
}

// Puts five sites into a temporary map and lets wafer::rotate turn them, so the picture cannot
// drift from the real operation. The site value 1 is a filler that is not read back.
std::array<MarkPoint, 5> RotationMarks(float angle) {
  // The marks turn exactly as sites do.
  wafer marks;
  marks.SetNop(5);
  for (const MarkPoint p : {MarkPoint{0, 0}, MarkPoint{0, 30}, MarkPoint{0, -30}, MarkPoint{-30, 0}, MarkPoint{30, 0}})
    marks.SetGridValue(p.x, p.y, 1);
  marks.rotate(angle);
  std::array<MarkPoint, 5> out{};
  // Sites count from 1 and the array from 0. Pixel rows grow downward, so y is subtracted: an
  // unturned (0, 30) lands at (46, 16).
  for (int i = 1; i <= 5; ++i) out[i - 1] = {marks.siteX(i) + 46.0f, 46.0f - marks.siteY(i)};
  return out;
}

MoveArrow MoveMark(int16_t x, int16_t y) {
  const float fx = x, fy = y;
  // The longer component sets the factor, which also keeps a single zero move from being the
  // divisor. For (5, 3), k = 20 / 5 = 4, so the tip is (68, 28) and the dot's corner (65, 25).
  // Rounding k lets the length vary: 13 gives k = 2 and 26 pixels.
  const float k = static_cast<float>(
      roundHalfEven(std::fabs(fy) < std::fabs(fx) ? std::fabs(20.0f / fx) : std::fabs(20.0f / fy)));
  return {{k * fx + 45.0f, 37.0f - k * fy}, {k * fx + 48.0f, 40.0f - k * fy}};
}

// Keeps a reference to source, which must outlive this object because operandValue and takeResult
// still read it. Sites, name, diameters and flat ratio are copied here; the remarks follow in
// takeResult.
MapOperations::MapOperations(const wafer& source, const NumberLocale& locale) : source_(source), locale_(locale) {
  working_.SetNop(source.GetNop());
  // GetGridValue returns the value and fills in the position: x in xy[1], y in xy[2].
  std::array<float, 3> xy{};
  const int n = source.siteCount();
  for (int i = 1; i <= n; ++i) {
    const float v = source.GetGridValue(static_cast<int16_t>(i), xy);
    working_.SetGridValue(xy[1], xy[2], v);
  }
  // Needed before the first operation, since the checks judge the copy by its statistics.
  working_.MaxMin();
  working_.filename = source.filename;
  working_.flat_ratio = source.flat_ratio;
  working_.WafDiam = source.WafDiam;
  working_.test_diam = source.test_diam;
  working_.WaferOrigRad = source.WafDiam / 2.0f;
}

// Looks at the working copy, so earlier steps count: a Subtract that made values negative brings
// up the square root warning. valueOperation repeats both tests because the choice stays selected
// after the warning.
bool MapOperations::checkChoice(MapOperation op, Prompter& prompter) const {
  if (op == MapOperation::SquareRoot && working_.FW_Negativ)
    return refuse(prompter, "Can not perform operation, because value < 0.", kInputError);
  if (op == MapOperation::Log && (working_.FW_NUll || working_.FW_Negativ))
    return refuse(prompter, "Can not perform operation, because value = 0.", kInputError);
  return true;
}

// Gives the constant for Add to Divide, or nullopt once the refusal has been shown. The words are
// handled first and so are not bound by the limits for typed numbers.
std::optional<float> MapOperations::operandValue(const std::string& text, Prompter& prompter) const {
  // The words mean the statistics of the map the dialog was opened on, also in a chain.
  if (text == kOperandWords[0]) return source_.maxi;
  if (text == kOperandWords[1]) return source_.mini;
  if (text == kOperandWords[2]) return source_.mean;
  std::string messages;
  // The second test runs only when the first has passed, so one bad text does not collect two
  // messages.
  if (CheckNumberField(text, -5e7, 5e7, messages, "Constant ", locale_) && !IsPlainNumberText(text, true, locale_))
    messages = "Constant must be numeric\n";
  if (!messages.empty()) {
    refuse(prompter, messages, kInputError);
    return std::nullopt;
  }
  // Both checks have passed here; the unguarded dereference depends on that.
  return static_cast<float>(*locale_.toNumber(text));
}

// A refused operand or operation returns before the name, the statistics and performed_ are
// touched.
bool MapOperations::perform(MapOperation op, const OperationParameters& parameters, Prompter& prompter,
                            ProgressReporter& progress) {
  const int n = working_.siteCount();
  // Only value operations advance this progress; geometric ones finish without a step.
  ProgressScope scope(progress, "Perform Operation ...", 0, n);
  float c = 0.0f;
  bool done = false;
  if (TakesOperand(op)) {
    const auto value = operandValue(parameters.operand, prompter);
    if (!value) return false;
    c = *value;
  }
  // Relies on the enum's order: entries up to Log change values, later ones move or average sites.
  // TakesOperand relies on it too, so a new entry has to join the right group here and in
  // kOperationEntries.
  if (op <= MapOperation::Log) {
    done = valueOperation(op, c, prompter, progress);
  } else {
    done = geometricOperation(op, parameters, prompter);
  }
  if (!done) return false;
  // Wraps the present name, so it runs once per successful step: "A" becomes "A + 2" and then
  // "SQR(A + 2)". Passing c means that a word such as Mean is recorded as its number.
  working_.filename = historyText(op, parameters, c);
  working_.MaxMin();
  performed_ = true;
  return true;
}

// The first switch only checks and the second only computes, so a refusal comes before any site is
// written.
bool MapOperations::valueOperation(MapOperation op, float c, Prompter& prompter, ProgressReporter& progress) {
  const float maxi = working_.maxi;
  switch (op) {
    case MapOperation::Add:
    case MapOperation::Subtract:
      if (c == 0.0f) return refuse(prompter, "Can not perform operation, because const = 0", kInputError);
      if ((op == MapOperation::Add ? maxi + c : maxi - c) > kLargestResult)
        return refuse(prompter, kOutOfRange, kOperationError);
      break;
    case MapOperation::Multiply:
    case MapOperation::Divide:
      if (std::fabs(c) < kSmallestDivisor)
        return refuse(prompter, "Can not perform operation, because const = 0.", kInputError);
      if ((op == MapOperation::Multiply ? maxi * c : maxi / c) > kLargestResult)
        return refuse(prompter, kOutOfRange, kOperationError);
      break;
    case MapOperation::Square:
      if (std::fabs(working_.maximal) > kLargestSquarable) return refuse(prompter, kOutOfRange, kOperationError);
      break;
    case MapOperation::SquareRoot:
      if (working_.FW_Negativ)
        return refuse(prompter, "Can not perform operation, because minimum value < 0.", kInputError);
      break;
    case MapOperation::Exp:
      // exp(85) is about 8.2e36 and still fits a Single; the largest one is reached near
      // exp(88.7).
      if (maxi > 85.0f) return refuse(prompter, "Can not perform operation, because maximum value > 85.", kInputError);
      break;
    case MapOperation::Log:
      if (working_.FW_NUll || working_.FW_Negativ)
        return refuse(prompter, "Can not perform operation, because value = 0.", kInputError);
      break;
    default:
      return false;
  }

  // The flags then describe the new values.
  working_.FW_Negativ = false;
  working_.FW_NUll = false;
  std::array<float, 3> xy{};
  const int n = working_.siteCount();
  // An int counter, cast for each call: an int16_t could not step past 32767 to end the loop at
  // that count.
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<int16_t>(i);
    const float v = working_.GetGridValue(k, xy);
    float r = v;
    switch (op) {
      case MapOperation::Add: r = v + c; break;
      case MapOperation::Subtract: r = v - c; break;
      case MapOperation::Multiply: r = v * c; break;
      case MapOperation::Divide: r = v / c; break;
      case MapOperation::Square: r = v * v; break;
      case MapOperation::SquareRoot: r = std::sqrt(v); break;
      case MapOperation::Exp: r = std::exp(v); break;
      case MapOperation::Log: r = std::log(v); break;
      default: break;
    }
    // Writes back the position just read, so only the value changes.
    working_.OverwriteGridValue(k, xy[1], xy[2], r);
    progress.setValue(i);
  }
  return true;
}

// Moves or averages sites in the working copy. Empty requests (no angle, no move, no mirror
// direction) are refused before the copy is touched.
bool MapOperations::geometricOperation(MapOperation op, const OperationParameters& p, Prompter& prompter) {
  switch (op) {
    case MapOperation::RotateGrid:
      // A tolerance instead of a comparison with 0: 0.000001 degrees is refused as no rotation.
      if (std::fabs(p.angle) < 0.00001f)
        return refuse(prompter, "Can not perform operation, because Rotation Angle = 0.", kInputError);
      working_.rotate(p.angle);
      return true;
    case MapOperation::MoveGrid:
      if (p.moveX == 0 && p.moveY == 0)
        return refuse(prompter, "Can not perform operation, because x-direction = 0 and y-direction = 0.",
                      kInputError);
      if (!working_.MoveGrid(p.moveX, p.moveY))
        return refuse(prompter, "Cant not perform operation, test diameter exceeded.", kOperationError);
      return true;
    case MapOperation::MirrorGrid:
      if (p.mirror == MirrorDirection::Horizontal) {
        working_.mirror_X();
      } else if (p.mirror == MirrorDirection::Vertical) {
        working_.mirror_Y();
      } else {
        return refuse(prompter, "Cant not perform operation, no mirror direction !", kInputError);
      }
      return true;
    case MapOperation::AverageRadialZones:
      working_.radial_zone_average();
      return true;
    default:
      return false;
  }
}

// Reads the name from before the step, so perform must call it before storing the new one.
// Multiply and Divide put the old name in parentheses to keep the order readable: "A + 2" times 3
// gives "(A + 2)* 3".
std::string MapOperations::historyText(MapOperation op, const OperationParameters& p, float c) const {
  const std::string& h = working_.filename;
  const std::string cText = LocaleDecimalText(c, locale_);
  switch (op) {
    case MapOperation::Add: return h + " + " + cText;
    case MapOperation::Subtract: return h + " - " + cText;
    case MapOperation::Multiply: return "(" + h + ")* " + cText;
    case MapOperation::Divide: return "(" + h + ")/ " + cText;
    case MapOperation::Square: return "SQR(" + h + ")";
    case MapOperation::SquareRoot: return "SQRT(" + h + ")";
    case MapOperation::Exp: return "EXP(" + h + ")";
    case MapOperation::Log: return "LOG(" + h + ")";
    case MapOperation::RotateGrid: return "Rotate(" + LocaleDecimalText(p.angle, locale_) + "," + h + ")";
    case MapOperation::MoveGrid:
      return "MoveGrid(" + std::to_string(p.moveX) + "," + std::to_string(p.moveY) + "," + h + ")";
    // Only Horizontal and Vertical get here, as geometricOperation has already refused None.
    case MapOperation::MirrorGrid:
      return (p.mirror == MirrorDirection::Horizontal ? "MirrorX(" : "MirrorY(") + h + ")";
    case MapOperation::AverageRadialZones: return "ARZ(" + h + ")";
  }
  return h;
}

// Hands ownership to the caller. The remarks are read from the source now, so it must still exist.
std::unique_ptr<wafer> MapOperations::takeResult() {
  auto result = std::make_unique<wafer>(std::move(working_));
  result->equip = source_.equip;
  result->fab = source_.fab;
  result->special = source_.special;
  result->operator_ = source_.operator_;
  result->lot = source_.lot;
  result->wafer_ = source_.wafer_;
  result->meq = source_.meq;
  result->Meas_unit = source_.Meas_unit;
  result->NewFile = true;
  // Replaces the moved-from map with a fresh one, so the members stay in a defined state.
  working_ = wafer();
  performed_ = false;
  return result;
}

}  // namespace delvaris
