// delvaris-cli detect and import auto end to end.
#include <gtest/gtest.h>

#include "model/map_file.h"
#include "support/run_command.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

const std::string kData = std::string(TEST_DATA_DIR) + "/";
const std::string kDemo = DEMO_DIR "/demo_flat121.map";

TEST(CliDetect, OneLinePerFileAndExitByWhetherAllWereRecognised) {
  test::TempDir dir;
  const std::string binary = dir.file("blob.bin");
  // The explicit length keeps the zero bytes, at which a C string would end. The literal is split
  // because the E after \x7f would be read as another hex digit.
  test::writeBytes(binary, std::string("\x7f" "ELF\0\0\x01\x02", 8));
  const std::string rs100 = kData + "rs100/xy_two_columns.csv";
  const std::string rudolph = kData + "rudolph/two_records_9pt.txt";

  auto r = test::runCommand(CLI_PATH, {"detect", kDemo, rs100, rudolph});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // A file that fits two kinds lists both, joined by a comma, and still counts as recognised.
  EXPECT_EQ(r.out, kDemo + "\tmap\n" + rs100 + "\trs100\n" + rudolph + "\trudolph,sopra\n");

  // A missing file gets its line as unknown instead of ending the run, and unknown files turn the
  // exit code to 1.
  r = test::runCommand(CLI_PATH, {"detect", rs100, binary, dir.file("missing.txt")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, rs100 + "\trs100\n" + binary + "\tunknown\n" + dir.file("missing.txt") + "\tunknown\n");

  // Without file names the code is 2, distinct from the 1 for unrecognised files.
  EXPECT_EQ(test::runCommand(CLI_PATH, {"detect"}).exitCode, 2);
}

TEST(CliImportAuto, ImportsAsTheKindTheContentShows) {
  test::TempDir dir;
  struct Case {
    std::string input;
    int exitCode;
    int sites;           // of the map written
    std::string meq;     // its equipment remark
    std::string stderrHas;
  };
  const std::string table = dir.file("table.txt");
  // Three lines of x, y and value, hence the three sites expected below.
  test::writeBytes(table, "0;0;1.5\n10;0;2.5\n0;10;3.5\n");
  // A site count of -1 marks an import that must fail and write no map.
  const Case cases[] = {
      {kData + "rs100/xy_two_columns.csv", 0, 4, "KLA Tencor RS-100", ""},
      {table, 0, 3, "ASCII", ""},  // its delimiter seen too
      {kDemo, 0, 121, "", ""},      // a map is read and written again
      {kData + "rudolph/two_records_9pt.txt", 1, -1, "", "fits several kinds: rudolph sopra"},
      {kData + "map/not_a_map.map", 1, -1, "", "unknown"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case has its own output path, so the existence check cannot meet a file from an earlier
    // case.
    const std::string out = dir.file("out" + std::to_string(++n) + ".map");
    const auto r = test::runCommand(CLI_PATH, {"import", "auto", c.input, "-o", out});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.input << r.err;
    EXPECT_NE(r.err.find(c.stderrHas), std::string::npos) << c.input << r.err;
    test::ScriptedPrompter prompter;
    wafer w;
    if (c.sites < 0) {
      EXPECT_FALSE(std::filesystem::exists(out)) << c.input;
      continue;
    }
    // Ends the whole test on failure, since the checks below need a map that was read.
    ASSERT_TRUE(ReadMapFile(w, out, prompter)) << c.input;
    EXPECT_EQ(w.siteCount(), c.sites) << c.input;
    if (!c.meq.empty()) {
      EXPECT_EQ(w.meq, c.meq) << c.input;
    }
  }
}

}  // namespace
}  // namespace delvaris
