/*
 * Drives the import command over fixture files of many instruments, and the export command over a
 * demo map. A successful import is checked by reading the written map back with ReadMapFile and
 * comparing site count, values and the meq text that names the source. Failures are told apart by
 * exit code, 1 for data or files that can not be used and 2 for a bad command line, and must leave
 * no output file. The export test closes the circle by importing its own OPUS file again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "model/map_file.h"
#include "support/run_command.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

const std::string kAscii = std::string(TEST_DATA_DIR) + "/ascii/";
const std::string kRs100 = std::string(TEST_DATA_DIR) + "/rs100/";

TEST(CliImport, AsciiTablesBecomeMapFiles) {
  test::TempDir dir;
  struct Case {
    const char* file;
    std::vector<std::string> options;
    int sites;
    float lastValue;
  };
  // The first row needs its locale: under de the option 140,5 is a decimal number and is checked
  // as 140.5 below. The second row gives no options, so delimiter, locale and diameters come from
  // the command itself.
  const Case cases[] = {
      {"semicolon_lf_de.txt", {"--delimiter", "semicolon", "--locale", "de", "--flat", "--wafer-diam", "150",
        "--test-diam", "140,5"}, 3, 0.5f},
      {"blank_crlf.txt", {}, 2, 6},
  };
  for (const Case& c : cases) {
    // Each row gets an output name of its own, because the semicolon map is opened again after the
    // loop.
    const std::string out = dir.file(std::string(c.file) + ".map");
    std::vector<std::string> args = {"import", "ascii", kAscii + c.file, "-o", out};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto r = test::runCommand(CLI_PATH, args);
    ASSERT_EQ(r.exitCode, 0) << c.file << r.err;
    test::ScriptedPrompter prompter;
    wafer w;
    ASSERT_TRUE(ReadMapFile(w, out, prompter)) << c.file;
    EXPECT_EQ(w.siteCount(), c.sites);
    // Sites count from 1, so the site count is also the index of the last site. Its value shows
    // that the table was read to its end.
    EXPECT_EQ(w.siteValue(c.sites), c.lastValue);
    EXPECT_EQ(w.meq, "ASCII");
  }
  test::ScriptedPrompter prompter;
  wafer flat;
  ASSERT_TRUE(ReadMapFile(flat, dir.file("semicolon_lf_de.txt.map"), prompter));
  EXPECT_EQ(flat.WafDiam, 150);
  EXPECT_EQ(flat.test_diam, 140.5f);
  EXPECT_NE(flat.flat_ratio, 1.0f);
  // A fraction in the file itself, -10.5, shows that the locale applies to the table and not just
  // to the options.
  EXPECT_EQ(flat.siteX(3), -10.5f);
}

TEST(CliImport, FailuresSayWhyAndWriteNothing) {
  test::TempDir dir;
  const std::string out = dir.file("x.map");
  // The command line is valid here and the file's content is not, hence exit code 1 and a message
  // with the path as it was given.
  const auto bad = test::runCommand(CLI_PATH, {"import", "ascii", kAscii + "not_a_number.txt", "-o", out,
                                               "--delimiter", "semicolon"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.err, "Could not open " + kAscii + "not_a_number.txt\n");
  // Rows that fail on the arguments although the table is readable: no -o, an unknown format, a
  // zero diameter, flat together with notch, a 150 wafer without a test diameter, and an empty
  // delimiter.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"import", "ascii", kAscii + "blank_crlf.txt"},
           {"import", "rs99", kAscii + "blank_crlf.txt", "-o", out},
           {"import", "ascii", kAscii + "blank_crlf.txt", "-o", out, "--wafer-diam", "0"},
           {"import", "ascii", kAscii + "blank_crlf.txt", "-o", out, "--flat", "--notch"},
           {"import", "ascii", kAscii + "blank_crlf.txt", "-o", out, "--wafer-diam", "150"},
           {"import", "ascii", kAscii + "blank_crlf.txt", "-o", out, "--delimiter", ""},
           {"import", "lotus", kAscii + "blank_crlf.txt", "-o", out}}) {
    const auto r = test::runCommand(CLI_PATH, args);
    EXPECT_EQ(r.exitCode, 2) << args[1];
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

TEST(CliImport, Rs100ColumnsBySelect) {
  test::TempDir dir;
  struct Case {
    std::vector<std::string> select;
    float firstValue;
  };
  // A column can be chosen by number or by heading: 2 and Raw Rs both give 51 at the first site.
  // Without --select the result equals that of Processed, 50.25, so the default is not the raw
  // column.
  for (const Case& c : {Case{{}, 50.25f}, Case{{"--select", "2"}, 51.0f}, Case{{"--select", "Raw Rs"}, 51.0f},
                        Case{{"--select", "Processed"}, 50.25f}}) {
    const std::string out = dir.file("w.map");
    std::vector<std::string> args = {"import", "rs100", kRs100 + "xy_two_columns.csv", "-o", out};
    args.insert(args.end(), c.select.begin(), c.select.end());
    const auto r = test::runCommand(CLI_PATH, args);
    // The rows write to the same w.map. Stopping at a failed import keeps the map of an earlier
    // row from being read as this one's result.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    test::ScriptedPrompter prompter;
    wafer w;
    ASSERT_TRUE(ReadMapFile(w, out, prompter));
    EXPECT_EQ(w.siteCount(), 4);
    EXPECT_EQ(w.siteValue(1), c.firstValue);
    EXPECT_EQ(w.meq, "KLA Tencor RS-100");
    EXPECT_EQ(w.Meas_unit, "ohm/sq");
  }
  // LF line ends, one value column: no choice to make.
  const std::string polar = dir.file("polar.map");
  ASSERT_EQ(test::runCommand(CLI_PATH, {"import", "rs100", kRs100 + "polar_raw_only_lf.csv", "-o", polar}).exitCode,
            0);
  test::ScriptedPrompter prompter;
  wafer w;
  ASSERT_TRUE(ReadMapFile(w, polar, prompter));
  EXPECT_EQ(w.siteCount(), 3);
  EXPECT_EQ(w.siteValue(3), 12.5f);
  EXPECT_EQ(w.operator_, "Ben");
}

TEST(CliImport, EveryInstrumentFormat) {
  test::TempDir dir;
  const std::string fixtures = std::string(TEST_DATA_DIR) + "/";
  struct Case {
    const char* format;
    const char* file;
    std::vector<std::string> options;
    int sites;
    const char* meq;
  };
  // What --select takes depends on the format: a record number, a label such as Record No. 2, a
  // lot and column pair, or a column heading. Files ending in _lf cover line ends without a
  // carriage return.
  const Case cases[] = {
      {"prometrix", "prometrix/three_records_9.txt", {"--select", "3"}, 9, "Prometrix"},
      {"prometrix", "prometrix/one_record_9_lf.txt", {}, 9, "Prometrix"},
      {"prometrix-uv", "prometrix-uv/two_records_missing_site.txt", {"--select", "2"}, 8, "Prometrix UV-1250"},
      {"rudolph", "rudolph/two_records_9pt.txt", {"--select", "Record No. 2"}, 9, "Rudolph ellipsometer"},
      {"sopra", "rudolph/largest_point_lf.txt", {}, 5, "SOPRA SE"},
      {"thermawave", "thermawave/fixed_two_records.txt", {"--select", "2"}, 5, "Thermawave Optiprobe"},
      {"thermawave", "thermawave/old_layout_lf.txt", {}, 4, "Thermawave Optiprobe"},
      {"plasmos", "plasmos/lot_slots_1_and_3.txt", {"--select", "Lot:3 Col:2"}, 9, "Plasmos"},
      {"plasmos", "plasmos/single_one_column_lf.txt", {"--flat"}, 4, "Plasmos"},
      {"jenoptik", "jenoptik/two_columns_150.txt", {"--select", "Phase"}, 5, "Jenoptik TWIN"},
      {"jenoptik", "jenoptik/one_column_lf.txt", {}, 5, "Jenoptik TWIN"},
      {"nicolet", "nicolet/two_columns.txt", {"--select", "GOF"}, 5, "Nicolet"},
      {"nicolet", "nicolet/one_column_lf.txt", {}, 5, "Nicolet"},
      {"resmap", "resmap/sized_two_columns.txt", {"--select", "Tc"}, 5, "CDE ResMap"},
      {"resmap", "resmap/unsized_one_column_lf.txt", {}, 3, "CDE ResMap"},
      {"4d", "4d/sites_49.dat", {}, 49, "4 Dimensions"},
      {"opus", "opus/pattern_121_lf.txt", {}, 121, "OPUS"},
  };
  for (const Case& c : cases) {
    const std::string out = dir.file("out.map");
    std::vector<std::string> args = {"import", c.format, fixtures + c.file, "-o", out};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto r = test::runCommand(CLI_PATH, args);
    // As out.map is reused by the rows, a failed import has to end the test before the previous
    // map is read in its place.
    ASSERT_EQ(r.exitCode, 0) << c.file << ": " << r.err;
    test::ScriptedPrompter prompter;
    wafer w;
    ASSERT_TRUE(ReadMapFile(w, out, prompter)) << c.file;
    EXPECT_EQ(w.siteCount(), c.sites) << c.file;
    EXPECT_EQ(w.meq, c.meq) << c.file;
  }
  const auto noX = test::runCommand(CLI_PATH, {"import", "thermawave", fixtures + "thermawave/fixed_no_x_pos.txt",
                                               "-o", dir.file("x.map")});
  EXPECT_EQ(noX.exitCode, 1);
  // Only the start of the message is fixed, so the line number after it stays open.
  EXPECT_EQ(noX.err.rfind("X-pos column is missing.\nError occured at line ", 0), 0u) << noX.err;
  const auto lot50 = test::runCommand(CLI_PATH, {"import", "plasmos", fixtures + "plasmos/lot_50_sites.txt", "-o",
                                                 dir.file("x.map")});
  EXPECT_EQ(lot50.exitCode, 1);
  // Both failing imports name x.map, so one check after the second covers the two.
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.map")));
}

TEST(CliExport, OpusAndExcelFiles) {
  test::TempDir dir;
  const std::string map = std::string(DEMO_DIR) + "/demo_polar49.map";
  const std::string opus = dir.file("o.txt"), excel = dir.file("e.txt");
  ASSERT_EQ(test::runCommand(CLI_PATH, {"export", "opus", map, "-o", opus}).exitCode, 0);
  const std::string lines = test::readBytes(opus);
  // Counting line feeds gives the number of lines, whichever line end is used. The source map has
  // 49 sites and the file 121 lines, so the export does not copy the site list one for one.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 121);
  // The first line end at offset 23 fixes the width of the first line at 23 characters and
  // requires a carriage return before the line feed.
  EXPECT_EQ(lines.find("\r\n"), 23u);
  // Back through the OPUS reader: 121 sites.
  const std::string back = dir.file("back.map");
  ASSERT_EQ(test::runCommand(CLI_PATH, {"import", "opus", opus, "-o", back}).exitCode, 0);
  test::ScriptedPrompter prompter;
  wafer w;
  ASSERT_TRUE(ReadMapFile(w, back, prompter));
  EXPECT_EQ(w.siteCount(), 121);

  ASSERT_EQ(test::runCommand(CLI_PATH, {"export", "excel", map, "-o", excel, "--locale", "de"}).exitCode, 0);
  const std::string table = test::readBytes(excel);
  EXPECT_EQ(table.rfind("DELVARIS for Win95/NT;;\r\n\r\nX;Y;Value\r\n", 0), 0u);
  // The header matched above holds no comma, so a comma found here comes from the rows below it,
  // as the decimal sign of the de locale.
  EXPECT_NE(table.find(','), std::string::npos);

  // The target folder does not exist, which is a failure while writing and gives 1. The unknown
  // format below is a mistake in the command line and gives 2.
  const auto bad = test::runCommand(CLI_PATH, {"export", "opus", map, "-o", dir.file("no/such/dir/o.txt")});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.err, "Could not write export file\n");
  EXPECT_EQ(test::runCommand(CLI_PATH, {"export", "lotus", map, "-o", opus}).exitCode, 2);
}

TEST(CliImport, Rs100FailuresPrintTheMessageAndLine) {
  test::TempDir dir;
  const std::string out = dir.file("w.map");
  const auto outside = test::runCommand(CLI_PATH, {"import", "rs100", kRs100 + "site_outside_test_circle.csv", "-o",
                                                   out});
  EXPECT_EQ(outside.exitCode, 1);
  // The whole text is compared, including the site number 7 and the line number 10, so a change in
  // how the reader counts either one shows here.
  EXPECT_EQ(outside.err, "Test diameter exceeded, x- y-position of site too high. 7\nError occured at line 10\n");
  // The same site fits a test circle of 196 mm.
  EXPECT_EQ(test::runCommand(CLI_PATH, {"import", "rs100", kRs100 + "site_outside_test_circle.csv", "-o",
                                        dir.file("ok.map"), "--test-diam", "196"})
                .exitCode,
            0);

  const auto noCount = test::runCommand(CLI_PATH, {"import", "rs100", kRs100 + "no_site_count.csv", "-o", out});
  EXPECT_EQ(noCount.exitCode, 1);
  // The message goes on with the file, so only its beginning is compared.
  EXPECT_EQ(noCount.err.rfind("No valid number of sites specified in header information in file ", 0), 0u);

  const auto noColumn = test::runCommand(CLI_PATH, {"import", "rs100", kRs100 + "xy_two_columns.csv", "-o", out,
                                                    "--select", "Sheet"});
  EXPECT_EQ(noColumn.exitCode, 1);
  // A heading that matches no column is answered with the numbered list of columns, from which the
  // user can pick a value for --select.
  EXPECT_NE(noColumn.err.find("2: Raw Rs"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace delvaris
