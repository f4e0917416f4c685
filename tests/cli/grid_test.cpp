/*
 * Runs the grid command through runCommand and judges it by exit code, output streams and files.
 * The first test reads each written map back with ReadMapFile and compares it with the request.
 * The second expects refusals, with 1 for a grid that can not be built and 2 for unusable
 * arguments. Both pass -o with a path in a TempDir, so the folder's content shows what was
 * written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/map_file.h"
#include "support/run_command.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

TEST(CliGrid, BuildsTheGridsOfCreateGrid) {
  test::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    int sites;
    float wafDiam, testDiam;
    bool notch;
  };
  // Rows without diameter options expect 200 and 190 with a notch, which pins the defaults. The
  // two cartesian numbers are resolutions and not a count: 20 by 20 gives 76 sites.
  const Case cases[] = {
      {{"circular", "9"}, 9, 200, 190, true},
      {{"circular", "1", "--flat", "--wafer-diam", "150", "--test-diam", "140"}, 1, 150, 140, false},
      {{"cartesian", "20", "20"}, 76, 200, 190, true},
      {{"user", "4", "--notch"}, 4, 200, 190, true},
  };
  for (const Case& c : cases) {
    const std::string out = dir.file("g.map");
    std::vector<std::string> args = {"grid"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"-o", out});
    const auto r = test::runCommand(CLI_PATH, args);
    ASSERT_EQ(r.exitCode, 0) << c.args[0] << r.err;
    EXPECT_EQ(r.out, "Number of Sites: " + std::to_string(c.sites) + "\n");
    test::ScriptedPrompter prompter;
    wafer w;
    ASSERT_TRUE(ReadMapFile(w, out, prompter));
    EXPECT_EQ(w.siteCount(), c.sites);
    EXPECT_EQ(w.WafDiam, c.wafDiam);
    EXPECT_EQ(w.test_diam, c.testDiam);
    // A flat ratio of exactly 1 marks a notch. Comparing the two truth values also catches a flat
    // wafer that comes back as notched.
    EXPECT_EQ(w.flat_ratio == 1.0f, c.notch);
    for (int i = 1; i <= w.siteCount(); ++i) EXPECT_EQ(w.siteValue(i), 0.0f);
  }
}

TEST(CliGrid, RefusalsSayWhyAndWriteNothing) {
  test::TempDir dir;
  const std::string out = dir.file("g.map");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* err;  // null: a usage text
  };
  const Case cases[] = {
      {{"cartesian", "1", "1", "--wafer-diam", "300", "--test-diam", "290"}, 1,
       "Too many sites, please decrease the x- and y-resolution.\n"},
      {{"circular", "9", "--wafer-diam", "49", "--test-diam", "40"}, 1,
       "Wafer diameter not valid\nTest diameter not valid\n"},
      {{"circular", "9", "--test-diam", "250"}, 1, "Test diameter can not be greater than wafer diameter\n"},
      {{"user", "0"}, 1, "Number of sites can not be zero\n"},
      {{"circular", "10"}, 2, nullptr},
      {{"cartesian", "0", "20"}, 2, nullptr},
      {{"cartesian", "20"}, 2, nullptr},
      {{"user", "1.5"}, 2, nullptr},
      {{"hexagonal", "9"}, 2, nullptr},
      {{"user", "3", "--flat", "--notch"}, 2, nullptr},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"grid"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"-o", out});
    const auto r = test::runCommand(CLI_PATH, args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0];
    if (c.err) {
      EXPECT_EQ(r.err, c.err) << c.args[0];
    }
    EXPECT_EQ(r.out, "");
  }
  // The rows share one folder, so a single look after the loop covers them: a file left by any
  // refusal makes the count nonzero.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
  EXPECT_EQ(test::runCommand(CLI_PATH, {"grid", "circular", "9"}).exitCode, 2);
}

}  // namespace
}  // namespace delvaris
