#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "model/map_file.h"
#include "support/run_command.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

using test::runCommand;

const std::string kDemo = std::string(DEMO_DIR) + "/demo_polar49.map";

TEST(CliInfo, TextSummary) {
  const auto r = runCommand(CLI_PATH, {"info", kDemo});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Sites:           49\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("notch"), std::string::npos);
}

TEST(CliInfo, JsonNumbersReadBackToTheSameSingles) {
  const auto r = runCommand(CLI_PATH, {"info", kDemo, "--json", "--sites"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  test::ScriptedPrompter prompter;
  wafer w;
  ASSERT_TRUE(ReadMapFile(w, kDemo, prompter));

  // Finds the number after a quoted key. The quotes belong to the pattern, so a key that merely
  // contains the name does not match. A lambda that returns a value can not use ASSERT, hence
  // EXPECT.
  auto field = [&](const std::string& name) {
    std::smatch m;
    const std::regex re("\"" + name + "\": ([-0-9.E+]+)");
    EXPECT_TRUE(std::regex_search(r.out, m, re)) << name;
    return std::stof(m[1]);
  };
  EXPECT_EQ(field("nop"), 49.0f);
  // The comparison is exact, without a tolerance: the JSON has to carry enough digits for stof to
  // give back the same single.
  EXPECT_EQ(field("mean"), w.mean);
  EXPECT_EQ(field("StdDev"), w.StdDev);
  EXPECT_EQ(field("maxi"), w.maxi);
  EXPECT_EQ(field("mini"), w.mini);
  EXPECT_EQ(field("HiLo"), w.HiLo.toSingle());
  EXPECT_EQ(field("WafDiam"), 200.0f);
  EXPECT_EQ(field("flat_ratio"), 1.0f);
  EXPECT_NE(r.out.find("\"operator\": "), std::string::npos);

  // Every site triple, in order.
  const std::regex site("\\[([-0-9.E+]+), ([-0-9.E+]+), ([-0-9.E+]+)\\]");
  int i = 0;
  for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), site); it != std::sregex_iterator(); ++it) {
    ++i;
    // Stops before a surplus triple would index past the 49 sites. The check after the loop
    // catches too few.
    ASSERT_LE(i, 49);
    EXPECT_EQ(std::stof((*it)[1]), w.siteX(i));
    EXPECT_EQ(std::stof((*it)[2]), w.siteY(i));
    EXPECT_EQ(std::stof((*it)[3]), w.siteValue(i));
  }
  EXPECT_EQ(i, 49);
}

TEST(CliInfo, InvalidFileGivesTheReadersMessageAndExitOne) {
  const std::string bad = std::string(TEST_DATA_DIR) + "/map/not_a_map.map";
  const auto r = runCommand(CLI_PATH, {"info", bad});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "No valid map file " + bad + "\n");
  EXPECT_TRUE(r.out.empty());
}

TEST(CliInfo, BadCommandLinesAreRefused) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"info"}, {"info", kDemo, "--bogus"}, {"frobnicate"}, {"info", kDemo, kDemo}}) {
    const auto r = runCommand(CLI_PATH, args);
    EXPECT_EQ(r.exitCode, 2) << args.back();
    EXPECT_FALSE(r.err.empty());
  }
}

}  // namespace
}  // namespace delvaris
