/*
 * Calls each listed subcommand with --help, alone and among other words, and expects exit code 0,
 * the usage on standard output and nothing on standard error. Some rows carry complete arguments
 * with an output path in a TempDir, so the empty folder at the end shows that help came before any
 * work.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

const std::string kMap = std::string(DEMO_DIR) + "/demo_polar49.map";

// --help anywhere on a subcommand's line, also beside mistakes, prints that subcommand's
// usage and does nothing else.
TEST(CliHelp, EverySubcommandPrintsItsUsage) {
  test::TempDir dir;
  const std::string out = dir.file("out.map");
  struct Case {
    std::string command;
    std::vector<std::string> rest;
  };
  // Rows with nonsense, --bogus or --ucl x hold a mistake as well, and help has to win over it.
  const Case cases[] = {
      {"info", {"--help"}},
      {"info", {kMap, "--json", "--help"}},
      {"import", {"--help"}},
      {"import", {"ascii", kMap, "-o", out, "--help"}},
      {"export", {"--help"}},
      {"export", {"excel", kMap, "-o", out, "--help"}},
      {"render", {"--help"}},
      {"render", {"2d", kMap, "-o", dir.file("out.png"), "--help"}},
      {"render", {"nonsense", "--help"}},
      {"ops", {"--help"}},
      {"ops", {kMap, "-o", out, "add", "5", "--help"}},
      {"compare", {"--help"}},
      {"compare", {"subtract", kMap, kMap, "-o", out, "--bogus", "--help"}},
      {"grid", {"--help"}},
      {"grid", {"circular", "9", "-o", out, "--help"}},
      {"spc", {"--help"}},
      {"spc", {kMap, "--ucl", "x", "--help"}},
      {"link", {"--help"}},
      {"link", {"--poke", "--timeout", "1", "--help"}},
      {"detect", {"--help"}},
      {"detect", {kMap, "--help"}},
      {"print", {"--help"}},
      {"print", {kMap, "-o", dir.file("out.pdf"), "--help"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{c.command};
    args.insert(args.end(), c.rest.begin(), c.rest.end());
    const auto r = test::runCommand(CLI_PATH, args);
    std::string line;
    for (const std::string& a : args) line += a + ' ';
    EXPECT_EQ(r.exitCode, 0) << line << '\n' << r.err;
    // A result of 0 from rfind with start 0 means that the output begins with this text. The space
    // after the command keeps a longer name from passing.
    EXPECT_EQ(r.out.rfind("usage: delvaris-cli " + c.command + " ", 0), 0u) << line << '\n' << r.out;
    EXPECT_EQ(r.err, "") << line;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace delvaris
