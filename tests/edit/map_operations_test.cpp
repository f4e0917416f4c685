/*
 * Checks that an operation either turns a source map into a new one or refuses with an exact
 * message, leaving the map as it was. Two parameterized suites feed MapOperations::perform from
 * tables of value and geometry cases, where a non-empty expected message selects the refusal
 * branch. The plain tests follow state across calls: MapOperations keeps a working copy,
 * successive steps build on it, and its filename grows into a history of what was done. The
 * prompter collects the boxes in shown, so a test can compare their text and title. The last tests
 * cover field parsing and the small panel pictures.
 */
#include "edit/map_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "edit/ops_maps.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

using test::mapWith;
using test::ScriptedPrompter;
using test::SiteSpec;

// Lays the values out on the line y = 5 with x = 0, 10, 20 and so on: {1, 2, 3} gives sites (0,
// 5), (10, 5) and (20, 5). Up to ten values stay inside mapWith's default circle of radius 95,
// since (90, 5) is about 90.1 from the centre.
std::vector<SiteSpec> rowOf(const std::vector<float>& values) {
  std::vector<SiteSpec> sites;
  for (std::size_t i = 0; i < values.size(); ++i) sites.push_back({static_cast<float>(i) * 10, 5, values[i]});
  return sites;
}

// Site numbers run from 1 to siteCount() inclusive, while the returned vector is zero-based: site
// 1 lands at index 0.
std::vector<float> valuesOf(const wafer& w) {
  std::vector<float> out;
  for (int i = 1; i <= w.siteCount(); ++i) out.push_back(w.siteValue(i));
  return out;
}

// Sets just the operand text and leaves the other parameters at their defaults. A number, a word
// such as "Mean" and invalid input all enter perform the same way, as text.
OperationParameters operand(const std::string& text) {
  OperationParameters p;
  p.operand = text;
  return p;
}

// One row describes either outcome. With a message, result and history are not looked at; without
// one they are compared and title is ignored.
struct ValueCase {
  const char* name;
  std::vector<float> values;
  MapOperation op;
  std::string operand;
  // Refusal: its text and title; otherwise the new values and name.
  std::string message, title;
  std::vector<float> result;
  std::string history;
};

class ValueOperations : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueOperations, ComputeOrRefuseWithTheirMessage) {
  const ValueCase& c = GetParam();
  const wafer source = mapWith(rowOf(c.values));
  MapOperations ops(source, NumberLocale::point());
  ScriptedPrompter prompter;
  const bool done = ops.perform(c.op, operand(c.operand), prompter);
  if (!c.message.empty()) {
    EXPECT_FALSE(done);
    // ASSERT, not EXPECT: the next lines read shown[0], which must not happen on an empty list.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, c.message);
    EXPECT_EQ(prompter.shown[0].title, c.title);
    EXPECT_EQ(valuesOf(ops.working()), c.values);
    EXPECT_EQ(ops.working().filename, "wafer1.map");
    EXPECT_FALSE(ops.performed());
    return;
  }
  // An unexpected refusal prints its own text here, so the failed case names its cause.
  ASSERT_TRUE(done) << (prompter.shown.empty() ? "" : prompter.shown[0].text);
  EXPECT_TRUE(prompter.shown.empty());
  const auto got = valuesOf(ops.working());
  // The loop below indexes the expected values by the size of the actual ones, so the sizes have
  // to agree first.
  ASSERT_EQ(got.size(), c.result.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.result[i]) << i;
  EXPECT_EQ(ops.working().filename, c.history);
  EXPECT_TRUE(ops.performed());
  EXPECT_EQ(valuesOf(source), c.values);  // the source stays
}

// Texts are compared character by character. The Add cases expect this one as it stands, the
// Multiply and Divide cases with a full stop appended.
const std::string kZero = "Can not perform operation, because const = 0";
const std::string kRange = "Can not perform operation, result out of floating range.";
// Refusals for a bad constant or an unsuitable source value carry this title; those for a result
// out of range carry kOperation.
const std::string kInput = "Input Error";
const std::string kOperation = "Operation Error";

// Case names become part of the test names, so gtest needs them unique and made of letters, digits
// and underscores. The range cases meet different limits: 2e20 + 1 and 6e19 * 2 = 1.2e20 are
// refused although a float reaches about 3.4e38, while 1.9e19 squared, about 3.6e38, would really
// overflow. A divisor of 1e-16 counts as zero, but 1e-15 still turns 1 into 1e15. The mean of {-1,
// 1} is 0, so "Mean" meets the same refusal there as a typed 0.
INSTANTIATE_TEST_SUITE_P(
    Operations, ValueOperations,
    ::testing::Values(
        ValueCase{"add", {1, 2, 3}, MapOperation::Add, "5", "", "", {6, 7, 8}, "wafer1.map + 5"},
        ValueCase{"add_fraction", {1}, MapOperation::Add, "2.5", "", "", {3.5f}, "wafer1.map + 2.5"},
        ValueCase{"add_mean_zero", {-1, 1}, MapOperation::Add, "Mean", kZero, kInput, {}, ""},
        ValueCase{"add_zero", {1, 2}, MapOperation::Add, "0", kZero, kInput, {}, ""},
        ValueCase{"add_out_of_range", {2e20f}, MapOperation::Add, "1", kRange, kOperation, {}, ""},
        // The minimum is not checked for Add.
        ValueCase{"add_low_minimum", {-3e38f, 1}, MapOperation::Add, "-1", "", "", {-3e38f, 0}, "wafer1.map + -1"},
        ValueCase{"subtract_negative", {1, 2}, MapOperation::Subtract, "-30", "", "", {31, 32},
                  "wafer1.map - -30"},
        ValueCase{"subtract_maximum", {1, 4}, MapOperation::Subtract, "Maximum", "", "", {-3, 0},
                  "wafer1.map - 4"},
        ValueCase{"subtract_out_of_range", {2e20f}, MapOperation::Subtract, "1", kRange, kOperation, {}, ""},
        ValueCase{"multiply", {1, -2}, MapOperation::Multiply, "3", "", "", {3, -6}, "(wafer1.map)* 3"},
        ValueCase{"multiply_tiny", {1}, MapOperation::Multiply, "0.0000000000000001", kZero + ".", kInput, {}, ""},
        ValueCase{"multiply_out_of_range", {6e19f}, MapOperation::Multiply, "2", kRange, kOperation, {}, ""},
        ValueCase{"divide_1e_minus16", {1}, MapOperation::Divide, "0.0000000000000001", kZero + ".", kInput, {}, ""},
        ValueCase{"divide_1e_minus15", {1}, MapOperation::Divide, "0.000000000000001", "", "", {1e15f},
                  "(wafer1.map)/ 1E-15"},
        ValueCase{"divide_minimum", {2, 4}, MapOperation::Divide, "Minimum", "", "", {1, 2}, "(wafer1.map)/ 2"},
        ValueCase{"constant_too_large", {1}, MapOperation::Add, "50000000", "Constant not valid\n", kInput, {}, ""},
        ValueCase{"constant_empty", {1}, MapOperation::Add, "", "Constant can not be empty\n", kInput, {}, ""},
        ValueCase{"constant_text", {1}, MapOperation::Add, "abc", "Constant must be numeric\n", kInput, {}, ""},
        ValueCase{"constant_exponent", {1}, MapOperation::Add, "1e3", "Constant must be numeric\n", kInput, {}, ""},
        ValueCase{"square", {3, -2}, MapOperation::Square, "", "", "", {9, 4}, "SQR(wafer1.map)"},
        ValueCase{"square_out_of_range", {1.9e19f}, MapOperation::Square, "", kRange, kOperation, {}, ""},
        ValueCase{"square_checks_maximal_only", {-1e19f, 1}, MapOperation::Square, "", "", "", {1e38f, 1},
                  "SQR(wafer1.map)"},
        ValueCase{"square_root", {4, 9}, MapOperation::SquareRoot, "", "", "", {2, 3}, "SQRT(wafer1.map)"},
        ValueCase{"square_root_negative", {4, -1}, MapOperation::SquareRoot, "",
                  "Can not perform operation, because minimum value < 0.", kInput, {}, ""},
        ValueCase{"exp_at_85", {85, 0}, MapOperation::Exp, "", "", "", {std::exp(85.0f), 1}, "EXP(wafer1.map)"},
        ValueCase{"exp_at_85_01", {85.01f}, MapOperation::Exp, "",
                  "Can not perform operation, because maximum value > 85.", kInput, {}, ""},
        ValueCase{"log", {1, std::exp(2.0f)}, MapOperation::Log, "", "", "", {0, 2}, "LOG(wafer1.map)"},
        ValueCase{"log_of_zero", {1, 0}, MapOperation::Log, "", "Can not perform operation, because value = 0.",
                  kInput, {}, ""},
        ValueCase{"log_of_negative", {1, -1}, MapOperation::Log, "", "Can not perform operation, because value = 0.",
                  kInput, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Steps run one after the other on the working copy: {1, 3} plus 5 is {6, 8}, squared {36, 64},
// minus 2 {34, 62}. The name grows alongside: Add and Subtract append to it, Square wraps it in
// brackets.
TEST(Operations, ChainNamesAndTheSourceStatistics) {
  const wafer source = mapWith(rowOf({1, 3}));  // mean 2
  MapOperations ops(source, NumberLocale::point());
  ScriptedPrompter prompter;
  ASSERT_TRUE(ops.perform(MapOperation::Add, operand("5"), prompter));
  ASSERT_TRUE(ops.perform(MapOperation::Square, {}, prompter));
  EXPECT_EQ(ops.working().filename, "SQR(wafer1.map + 5)");
  EXPECT_EQ(valuesOf(ops.working()), (std::vector<float>{36, 64}));
  // "Mean" is the source's mean (2), not the intermediate result's (50).
  ASSERT_TRUE(ops.perform(MapOperation::Subtract, operand("Mean"), prompter));
  EXPECT_EQ(ops.working().filename, "SQR(wafer1.map + 5) - 2");
  EXPECT_EQ(valuesOf(ops.working()), (std::vector<float>{34, 62}));
  EXPECT_EQ(ops.working().maxi, 62.0f);  // statistics follow each step
  EXPECT_TRUE(prompter.shown.empty());
}

TEST(Operations, FlagsDescribeTheNewValues) {
  // Squaring clears the negative flag, so the square root is then possible; a logarithm
  // that yields 0 sets the zero flag, so a second one is refused.
  const wafer source = mapWith(rowOf({-4, 4}));
  MapOperations ops(source, NumberLocale::point());
  ScriptedPrompter prompter;
  // checkChoice judges an operation against the current values without carrying it out. Its text
  // differs from that of perform, which says "minimum value < 0" in the table above.
  EXPECT_FALSE(ops.checkChoice(MapOperation::SquareRoot, prompter));
  // The prompter is shared by the whole test and its list keeps growing, so back() picks the
  // latest box.
  EXPECT_EQ(prompter.shown.back().text, "Can not perform operation, because value < 0.");
  ASSERT_TRUE(ops.perform(MapOperation::Square, {}, prompter));
  EXPECT_TRUE(ops.checkChoice(MapOperation::SquareRoot, prompter));
  ASSERT_TRUE(ops.perform(MapOperation::SquareRoot, {}, prompter));
  EXPECT_EQ(valuesOf(ops.working()), (std::vector<float>{4, 4}));
  // Dividing {4, 4} by 4 gives {1, 1}, whose logarithm is {0, 0}. That zero is what the next
  // checkChoice has to refuse.
  ASSERT_TRUE(ops.perform(MapOperation::Divide, operand("4"), prompter));
  ASSERT_TRUE(ops.perform(MapOperation::Log, {}, prompter));
  EXPECT_FALSE(ops.checkChoice(MapOperation::Log, prompter));
  EXPECT_EQ(prompter.shown.back().text, "Can not perform operation, because value = 0.");
  EXPECT_EQ(prompter.shown.back().title, "Input Error");
  // perform refuses as well, so a caller cannot get past the rule by skipping checkChoice. The
  // name below accordingly holds a single LOG.
  EXPECT_FALSE(ops.perform(MapOperation::Log, {}, prompter));
  EXPECT_EQ(ops.working().filename, "LOG((SQRT(SQR(wafer1.map)))/ 4)");
}

// Holds no expected coordinates: this table settles success, messages and names, and
// GeometryLandsWhereExpected checks positions.
struct GeometryCase {
  const char* name;
  MapOperation op;
  OperationParameters parameters;
  std::string message, title;  // empty when done
  std::string history;
};

class GeometricOperations : public ::testing::TestWithParam<GeometryCase> {};

// The site on the circle decides the move cases. A move of (0, 1) takes it to radius 96, past 95,
// and is refused; (10, -5) takes it to (10, 90), radius about 90.6, and passes.
TEST_P(GeometricOperations, MoveSitesOrRefuseWithNoSiteMoved) {
  const GeometryCase& c = GetParam();
  // One site on the test circle (radius 95) at the top.
  const wafer source = mapWith({{0, 95, 1}, {10, 20, 2}, {-30, 0, 3}, {0, -40, 4}});
  MapOperations ops(source, NumberLocale::point());
  ScriptedPrompter prompter;
  const bool done = ops.perform(c.op, c.parameters, prompter);
  EXPECT_EQ(done, c.message.empty());
  if (!done) {
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, c.message);
    EXPECT_EQ(prompter.shown[0].title, c.title);
    // Comparing all four sites catches a move that shifts some of them before it finds one outside
    // the circle.
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(ops.working().siteX(i), source.siteX(i));
      EXPECT_EQ(ops.working().siteY(i), source.siteY(i));
    }
    EXPECT_EQ(ops.working().filename, "wafer1.map");
    return;
  }
  EXPECT_EQ(ops.working().filename, c.history);
  // Turning, moving and mirroring change coordinates alone, so the values must still be 1 to 4 in
  // site order. For the averaging case only success and the name are checked.
  if (c.op != MapOperation::AverageRadialZones) {
    EXPECT_EQ(valuesOf(ops.working()), (std::vector<float>{1, 2, 3, 4}));
  }
}

OperationParameters rotation(float a) {
  OperationParameters p;
  p.angle = a;
  return p;
}
// Positive y points to the top of the wafer, so move(0, 1) pushes the topmost site outwards and
// move(0, -30) pulls it in.
OperationParameters move(int16_t x, int16_t y) {
  OperationParameters p;
  p.moveX = x;
  p.moveY = y;
  return p;
}
OperationParameters mirror(MirrorDirection d) {
  OperationParameters p;
  p.mirror = d;
  return p;
}

// Parameters that would change nothing, such as angle 0 or a move of (0, 0), are input errors.
// Leaving the test circle is an operation error, because it depends on where the sites lie. In the
// names the parameters stand before the source, and Horizontal is recorded as MirrorX.
INSTANTIATE_TEST_SUITE_P(
    Operations, GeometricOperations,
    ::testing::Values(
        GeometryCase{"rotate_90", MapOperation::RotateGrid, rotation(90), "", "", "Rotate(90,wafer1.map)"},
        GeometryCase{"rotate_0", MapOperation::RotateGrid, rotation(0),
                     "Can not perform operation, because Rotation Angle = 0.", "Input Error", ""},
        GeometryCase{"move", MapOperation::MoveGrid, move(10, -5), "", "", "MoveGrid(10,-5,wafer1.map)"},
        GeometryCase{"move_inwards", MapOperation::MoveGrid, move(0, -30), "", "", "MoveGrid(0,-30,wafer1.map)"},
        GeometryCase{"move_out_by_1", MapOperation::MoveGrid, move(0, 1),
                     "Cant not perform operation, test diameter exceeded.", "Operation Error", ""},
        GeometryCase{"move_none", MapOperation::MoveGrid, move(0, 0),
                     "Can not perform operation, because x-direction = 0 and y-direction = 0.", "Input Error", ""},
        GeometryCase{"mirror_horizontal", MapOperation::MirrorGrid, mirror(MirrorDirection::Horizontal), "", "",
                     "MirrorX(wafer1.map)"},
        GeometryCase{"mirror_vertical", MapOperation::MirrorGrid, mirror(MirrorDirection::Vertical), "", "",
                     "MirrorY(wafer1.map)"},
        GeometryCase{"mirror_none", MapOperation::MirrorGrid, mirror(MirrorDirection::None),
                     "Cant not perform operation, no mirror direction !", "Input Error", ""},
        GeometryCase{"zones", MapOperation::AverageRadialZones, {}, "", "", "ARZ(wafer1.map)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A positive angle turns clockwise: 90 degrees takes (0, 30) to (30, 0). Each operation gets its
// own MapOperations on the same source, since a second perform on one object would start from the
// first result.
TEST(Operations, GeometryLandsWhereExpected) {
  const wafer source = mapWith({{0, 30, 1}, {10, 20, 2}});
  ScriptedPrompter prompter;
  MapOperations turned(source, NumberLocale::point());
  ASSERT_TRUE(turned.perform(MapOperation::RotateGrid, rotation(90), prompter));
  // A quarter turn in floating point need not land exactly on 30 and 0, hence the tolerance. The
  // mirror and the whole-number move below are compared exactly.
  EXPECT_NEAR(turned.working().siteX(1), 30, 1e-4);
  EXPECT_NEAR(turned.working().siteY(1), 0, 1e-4);
  MapOperations mirrored(source, NumberLocale::point());
  // Horizontal flips the sign of y and keeps x: (10, 20) becomes (10, -20).
  ASSERT_TRUE(mirrored.perform(MapOperation::MirrorGrid, mirror(MirrorDirection::Horizontal), prompter));
  EXPECT_EQ(mirrored.working().siteX(2), 10.0f);
  EXPECT_EQ(mirrored.working().siteY(2), -20.0f);
  MapOperations moved(source, NumberLocale::point());
  ASSERT_TRUE(moved.perform(MapOperation::MoveGrid, move(10, -5), prompter));
  EXPECT_EQ(moved.working().siteX(2), 20.0f);
  EXPECT_EQ(moved.working().siteY(2), 15.0f);
  EXPECT_EQ(moved.working().filename, "MoveGrid(10,-5,wafer1.map)");
}

TEST(Operations, TheResultTakesTheSourceRemarksAndIsANewFile) {
  wafer source = mapWith(rowOf({1, 2}));
  source.WafDiam = 150;
  source.WaferOrigRad = 40;  // the copy's radius follows its diameter
  source.test_diam = 140;
  source.flat_ratio = 0.98f;
  // A different letter in each field makes a lost or swapped one visible in the joined string
  // checked below.
  source.equip = "E", source.fab = "F", source.special = "S", source.operator_ = "O";
  source.lot = "L", source.wafer_ = "W", source.meq = "M", source.Meas_unit = "U";
  MapOperations ops(source, NumberLocale::point());
  // 150 / 2 = 75 replaces the 40 set above. It is read before any perform, so the constructor has
  // already set it.
  EXPECT_EQ(ops.working().WaferOrigRad, 75.0f);
  ScriptedPrompter prompter;
  ASSERT_TRUE(ops.perform(MapOperation::Add, operand("1"), prompter));
  // Ends the work on ops, which is not used after its result has been taken.
  const auto result = ops.takeResult();
  EXPECT_TRUE(result->NewFile);
  EXPECT_EQ(result->filename, "wafer1.map + 1");
  EXPECT_EQ(result->WafDiam, 150.0f);
  EXPECT_EQ(result->test_diam, 140.0f);
  EXPECT_EQ(result->flat_ratio, 0.98f);
  EXPECT_EQ(result->equip + result->fab + result->special + result->operator_ + result->lot + result->wafer_ +
                result->meq + result->Meas_unit,
            "EFSOLWMU");
  EXPECT_EQ(result->maxi, 3.0f);
  EXPECT_FALSE(source.NewFile);
}

// One locale serves both directions: "2,5" is read as 2.5, giving 1 + 2.5 = 3.5, and is written
// into the name with its comma.
TEST(Operations, HistoryNumbersFollowTheLocale) {
  const wafer source = mapWith(rowOf({1}));
  MapOperations ops(source, NumberLocale::comma());
  ScriptedPrompter prompter;
  ASSERT_TRUE(ops.perform(MapOperation::Add, operand("2,5"), prompter));
  EXPECT_EQ(ops.working().filename, "wafer1.map + 2,5");
  EXPECT_EQ(ops.working().siteValue(1), 3.5f);
}

TEST(Operations, ProgressRunsOnePerSiteAndEndsAlsoOnRefusal) {
  // Records the calls perform makes. steps starts at -1 so that a missing begin cannot pass for a
  // map of no sites, and end is counted, not just flagged, to show one call per perform.
  struct Counting : ProgressReporter {
    std::string label;
    int steps = -1, last = 0, ends = 0;
    void begin(const std::string& l, int, int s) override { label = l, steps = s; }
    void setLabel(const std::string&) override {}
    void setValue(int done) override { last = done; }
    void end() override { ++ends; }
  } progress;
  const wafer source = mapWith(rowOf({1, 2, 3}));
  MapOperations ops(source, NumberLocale::point());
  ScriptedPrompter prompter;
  ASSERT_TRUE(ops.perform(MapOperation::Add, operand("1"), prompter, progress));
  EXPECT_EQ(progress.label, "Perform Operation ...");
  EXPECT_EQ(progress.steps, 3);
  EXPECT_EQ(progress.last, 3);
  // A constant of 0 is refused, yet end must come again, which makes two. Without it a progress
  // display would stay open after a refusal.
  EXPECT_FALSE(ops.perform(MapOperation::Add, operand("0"), prompter, progress));
  EXPECT_EQ(progress.ends, 2);
}

// nullopt means that the field rejects the text, as opposed to 0, which is a valid reading. A
// rejected operand shows as an empty string.
struct FieldCase {
  const char* text;
  std::string operand;
  std::optional<float> angle;
  std::optional<int16_t> move;
};

// In these cases an angle has to be a whole number from 0 to 359, so 360, -5 and 2.5 give none,
// while a move takes a sign and rounds fractions. A lone "-" is kept as operand and reads as move
// 0, so that a negative number can be typed from its first character on. Exponents are rejected by
// all three fields.
TEST(Operations, FieldRulesWhileTyping) {
  const NumberLocale point = NumberLocale::point();
  for (const FieldCase& c : std::vector<FieldCase>{
           {"", "", 0.0f, int16_t{0}},
           {"-", "-", std::nullopt, int16_t{0}},
           {"45", "45", 45.0f, int16_t{45}},
           {"359", "359", 359.0f, int16_t{359}},
           {"360", "360", std::nullopt, int16_t{360}},
           {"-5", "-5", std::nullopt, int16_t{-5}},
           {"2.5", "2.5", std::nullopt, int16_t{2}},  // half to even
           {"3.5", "3.5", std::nullopt, int16_t{4}},
           {"1e3", "", std::nullopt, std::nullopt},
           {"x", "", std::nullopt, std::nullopt},
           {"Mean", "Mean", std::nullopt, std::nullopt},
       }) {
    EXPECT_EQ(OperandFieldText(c.text, point), c.operand) << c.text;
    EXPECT_EQ(RotationAngleField(c.text, point), c.angle) << c.text;
    EXPECT_EQ(MoveField(c.text, point), c.move) << c.text;
  }
}

TEST(Operations, PanelPicturesMarkTheTurnAndTheMove) {
  // 90 degrees: the top mark (0, 30) goes to the right, the right one to the bottom.
  const auto marks = RotationMarks(90);
  // Picture y grows downwards, the centre is at 46 and the marks lie 30 away from it. The top mark
  // turned to (30, 0) is therefore drawn at (76, 46).
  EXPECT_NEAR(marks[0].x, 46, 1e-4);
  EXPECT_NEAR(marks[1].x, 76, 1e-4);
  EXPECT_NEAR(marks[1].y, 46, 1e-4);
  EXPECT_NEAR(marks[4].x, 46, 1e-4);
  EXPECT_NEAR(marks[4].y, 76, 1e-4);
  // k = round(|20 / x|) along the longer direction.
  const MoveArrow right = MoveMark(10, -5);
  // Here k = 20 / 10 = 2, so the tip is at (48 + 2 * 10, 40 + 2 * 5) = (68, 50). The dot's
  // position is 3 less in both directions.
  EXPECT_EQ(right.dot.x, 65.0f);
  EXPECT_EQ(right.dot.y, 47.0f);
  EXPECT_EQ(right.tip.x, 68.0f);
  EXPECT_EQ(right.tip.y, 50.0f);
  const MoveArrow up = MoveMark(0, 3);  // k = round(6.67) = 7
  // With x = 0 the tip stays at 48 across; 7 * 3 = 21 upwards from 40 gives 19.
  EXPECT_EQ(up.tip.x, 48.0f);
  EXPECT_EQ(up.tip.y, 19.0f);
}

}  // namespace
}  // namespace delvaris
