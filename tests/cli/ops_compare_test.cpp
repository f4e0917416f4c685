#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/map_file.h"
#include "support/run_command.h"
#include "edit/ops_maps.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

using test::runCommand;
using test::TempDir;

const std::string kPolar = std::string(DEMO_DIR) + "/demo_polar49.map";
const std::string kFlat = std::string(DEMO_DIR) + "/demo_flat121.map";

// ASSERT needs a function without a return value, so a failed read is only recorded here and the
// caller goes on with the wafer as it stands.
wafer readMap(const std::string& path) {
  test::ScriptedPrompter prompter;
  wafer w;
  EXPECT_TRUE(ReadMapFile(w, path, prompter)) << path;
  return w;
}

std::string writeLattice(const test::TempDir& dir) {
  const std::string path = dir.file("lattice.map");
  EXPECT_TRUE(test::writeLatticeMap(path));
  return path;
}

TEST(CliOps, AChainPrintsItsNameAndStoresTheResultWithTheSourceRemarks) {
  TempDir dir;
  const std::string out = dir.file("out.map");
  const auto r = runCommand(CLI_PATH, {"ops", kPolar, "-o", out, "add", "5", "square"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The name shows the order of work: the operations apply from left to right, each to the result
  // of the one before, so 5 is added first and the sum is squared.
  EXPECT_EQ(r.out, "SQR(demo_polar49.map + 5)\n");
  const wafer source = readMap(kPolar), result = readMap(out);
  ASSERT_EQ(result.siteCount(), 49);
  for (int i = 1; i <= 49; ++i) {
    EXPECT_EQ(result.siteX(i), source.siteX(i));
    const float expected = (source.siteValue(i) + 5) * (source.siteValue(i) + 5);
    // The tolerance is relative, one millionth of the expected value: for 10000 it is 0.01.
    EXPECT_NEAR(result.siteValue(i), expected, expected * 1e-6f);  // the file keeps 8 characters
  }
  EXPECT_EQ(result.lot, source.lot);
  EXPECT_EQ(result.Meas_unit, source.Meas_unit);
}

// Words such as -30 and -5 begin like options but must be taken as operands. The word mean is
// replaced by a number, which the printed name shows as 5.
TEST(CliOps, NegativeNumbersAreArguments) {
  TempDir dir;
  const std::string lattice = writeLattice(dir), out = dir.file("out.map");
  const auto r = runCommand(CLI_PATH, {"ops", lattice, "-o", out, "subtract", "-30", "move", "10", "-5",
                                       "mirror", "horizontal", "multiply", "mean"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "(MirrorX(MoveGrid(10,-5,lattice.map - -30)))* 5\n");
  const wafer result = readMap(out);
  EXPECT_EQ(result.siteX(1), -10.0f);
  EXPECT_EQ(result.siteY(1), 25.0f);
  // 155 is 31 times 5, and 31 is what subtracting -30 makes of 1, so the subtraction comes before
  // the multiplication.
  EXPECT_EQ(result.siteValue(1), 155.0f);
}

TEST(CliOps, RefusalsPrintTheMessageAndWriteNothing) {
  TempDir dir;
  const std::string out = dir.file("out.map");
  struct Case {
    std::vector<std::string> operations;
    std::string message;
  };
  // These are well-formed commands whose values do not work. A divisor of 1e-16 counts as zero,
  // and subtracting the maximum leaves a 0 that log refuses. Texts are compared to the last
  // character: the one for divide ends with a period, the one for add does not.
  for (const Case& c : std::vector<Case>{
           {{"divide", "0.0000000000000001"}, "Can not perform operation, because const = 0."},
           {{"add", "0"}, "Can not perform operation, because const = 0"},
           {{"add", "abc"}, "Constant can not be empty"},  // the box does not keep it
           {{"add", "50000000"}, "Constant not valid"},
           {{"rotate", "400"}, "Can not perform operation, because Rotation Angle = 0."},
           {{"move", "1", "0"}, "Cant not perform operation, test diameter exceeded."},
           {{"move", "0", "x"}, "Can not perform operation, because x-direction = 0 and y-direction = 0."},
           {{"exp"}, "Can not perform operation, because maximum value > 85."},
           {{"subtract", "maximum", "log"}, "Can not perform operation, because value = 0."},
       }) {
    std::vector<std::string> args{"ops", kPolar, "-o", out};
    args.insert(args.end(), c.operations.begin(), c.operations.end());
    const auto r = runCommand(CLI_PATH, args);
    EXPECT_EQ(r.exitCode, 1) << c.message;
    EXPECT_EQ(r.err, c.message + "\n");
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(std::filesystem::exists(out)) << c.message;
  }
}

TEST(CliOps, BadCommandLinesAreRefused) {
  for (const auto& tail : std::vector<std::vector<std::string>>{
           {}, {"add"}, {"move", "1"}, {"mirror", "sideways"}, {"frobnicate"}}) {
    // The output folder does not exist, so a command that wrongly went ahead could not leave a map
    // behind.
    std::vector<std::string> args{"ops", kPolar, "-o", "/nonexistent/never.map"};
    args.insert(args.end(), tail.begin(), tail.end());
    const auto r = runCommand(CLI_PATH, args);
    // The first row has no operations at all, and tail[0] may not be read from an empty vector.
    EXPECT_EQ(r.exitCode, 2) << (tail.empty() ? "" : tail[0]);
    EXPECT_FALSE(r.err.empty());
  }
}

TEST(CliCompare, EqualGridsAndTheResultName) {
  TempDir dir;
  const std::string out = dir.file("out.map");
  const auto r = runCommand(CLI_PATH, {"compare", "subtract", kPolar, kPolar, "-o", out});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "demo_polar49.map-demo_polar49.map\n");
  const wafer result = readMap(out);
  ASSERT_EQ(result.siteCount(), 49);
  // A map minus itself is 0 at each site, so the largest and the smallest value must both be
  // exactly 0.
  EXPECT_EQ(result.maxi, 0.0f);
  EXPECT_EQ(result.mini, 0.0f);
}

TEST(CliCompare, DifferentGridsTransformOrAreRefused) {
  TempDir dir;
  const std::string lattice = writeLattice(dir), out = dir.file("out.map");
  // With --no-transform the question about the grids counts as declined: its text becomes the
  // error and nothing is written. Without the option, as in the next call, the transformation goes
  // ahead.
  auto r = runCommand(CLI_PATH, {"compare", "mean", lattice, kPolar, "-o", out, "--no-transform"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "Different number of sites, perform grid transformation ?\n");
  EXPECT_FALSE(std::filesystem::exists(out));

  r = runCommand(CLI_PATH, {"compare", "mean", lattice, kPolar, "-o", out});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "(lattice.map+demo_polar49.map)/2\n");
  const wafer result = readMap(out), polar = readMap(kPolar);
  ASSERT_EQ(result.siteCount(), 49);  // Y's grid: the lattice is carried over
  EXPECT_EQ(result.siteX(2), polar.siteX(2));
  EXPECT_EQ(result.siteY(2), polar.siteY(2));
}

TEST(CliCompare, RefusalsPrintTheMessageAndWriteNothing) {
  TempDir dir;
  const std::string out = dir.file("out.map"), zeros = dir.file("zeros.map");
  // Makes the divisor for the last row below: subtracting a map from itself gives zeros on the
  // same grid, so the division fails on the values and not on the layout. Without this file that
  // row would test something else, hence ASSERT.
  ASSERT_EQ(runCommand(CLI_PATH, {"compare", "subtract", kPolar, kPolar, "-o", zeros}).exitCode, 0);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {{"add", kPolar, kFlat}, "No comparison possible, different wafer diameter."},
           {{"divide", kPolar, zeros}, "Operation not possible, division by zero"},
       }) {
    std::vector<std::string> args{"compare"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"-o", out});
    const auto r = runCommand(CLI_PATH, args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, c.message + "\n");
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  // An unknown operation is a mistake in the command line, so it gives 2 where the refused maps
  // above give 1.
  const auto r = runCommand(CLI_PATH, {"compare", "modulo", kPolar, kPolar, "-o", out});
  EXPECT_EQ(r.exitCode, 2);
}

}  // namespace
}  // namespace delvaris
