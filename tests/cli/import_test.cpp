#include <gtest/gtest.h>

#include <filesystem>

#include "model/map_file.h"
#include "support/run_command.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

const std::string kAscii = std::string(TEST_DATA_DIR) + "/ascii/";

TEST(CliImport, AsciiTablesBecomeMapFiles) {
  test::TempDir dir;
  struct Case {
    const char* file;
    std::vector<std::string> options;
    int sites;
    float lastValue;
  };
  const Case cases[] = {
      {"semicolon_lf_de.txt", {"--delimiter", "semicolon", "--locale", "de", "--flat", "--wafer-diam", "150"}, 3, 0.5f},
      {"blank_crlf.txt", {}, 2, 6},
  };
  for (const Case& c : cases) {
    const std::string out = dir.file(std::string(c.file) + ".map");
    std::vector<std::string> args = {"import", "ascii", kAscii + c.file, "-o", out};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto r = test::runCommand(CLI_PATH, args);
    ASSERT_EQ(r.exitCode, 0) << c.file << r.err;
    test::ScriptedPrompter prompter;
    wafer w;
    ASSERT_TRUE(ReadMapFile(w, out, prompter)) << c.file;
    EXPECT_EQ(w.siteCount(), c.sites);
    EXPECT_EQ(w.siteValue(c.sites), c.lastValue);
    EXPECT_EQ(w.meq, "ASCII");
  }
  test::ScriptedPrompter prompter;
  wafer flat;
  ASSERT_TRUE(ReadMapFile(flat, dir.file("semicolon_lf_de.txt.map"), prompter));
  EXPECT_EQ(flat.WafDiam, 150);
  EXPECT_EQ(flat.test_diam, 194);
  EXPECT_NE(flat.flat_ratio, 1.0f);
  EXPECT_EQ(flat.siteX(3), -10.5f);
}

TEST(CliImport, FailuresSayWhyAndWriteNothing) {
  test::TempDir dir;
  const std::string out = dir.file("x.map");
  const auto bad = test::runCommand(CLI_PATH, {"import", "ascii", kAscii + "not_a_number.txt", "-o", out,
                                               "--delimiter", "semicolon"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.err, "Could not open " + kAscii + "not_a_number.txt\n");
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"import", "ascii", kAscii + "blank_crlf.txt"},
           {"import", "rs99", kAscii + "blank_crlf.txt", "-o", out},
           {"import", "ascii", kAscii + "blank_crlf.txt", "-o", out, "--wafer-diam", "0"},
           {"import", "ascii", kAscii + "blank_crlf.txt", "-o", out, "--flat", "--notch"}}) {
    const auto r = test::runCommand(CLI_PATH, args);
    EXPECT_EQ(r.exitCode, 2) << args[1];
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

}  // namespace
}  // namespace delvaris
