/*
 * Checks the spc command, which lists the statistics of several map files and adds panels for all
 * sites and for series over the files. WriteMap creates small maps with known values and file
 * times, the program runs as a child process, and its text or JSON output is searched for exact
 * fragments. The expected numbers can be worked out by hand from the values given to WriteMap.
 * File order matters throughout: the list, the run rules and the moving ranges follow the sort
 * order, so file times and means are chosen to put the files in different orders.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "model/map_file.h"
#include "support/run_command.h"

namespace delvaris {
namespace {

using test::runCommand;

// A map of a row of values, written with a chosen modification time (UTC).
std::string WriteMap(const test::TempDir& dir, const std::string& name, const std::vector<float>& values,
                     int day, int hour, int minute, const std::string& fab = "Fab") {
  wafer w;
  w.WafDiam = 200;
  w.test_diam = 190;
  w.flat_ratio = 1;
  w.fab = fab;
  w.SetNop(static_cast<float>(values.size()));
  // The sites stand one unit apart on the line y = 0 from x = -50, so a few values give distinct
  // sites well inside the test circle of diameter 190.
  float x = -50;
  for (float v : values) w.SetGridValue(x++, 0, v);
  w.MaxMin();
  const std::string path = dir.file(name);
  SilentPrompter quiet;
  EXPECT_TRUE(SaveMapFile(w, path, quiet));
  using namespace std::chrono;
  // The time is built in UTC, which matches the listed texts only while the child runs with TZ set
  // to UTC.
  const sys_days date = year{2026} / March / day;
  const sys_seconds when = time_point_cast<seconds>(date + hours{hour} + minutes{minute});
  // The time is set after saving, because writing the file would stamp it with the present. The
  // conversion is needed because the file clock may count from another epoch than the system
  // clock.
  std::filesystem::last_write_time(path, file_clock::from_sys(when));
  return path;
}

class CliSpc : public ::testing::Test {
 protected:
  void SetUp() override {
    // File times show in local time: pin the zone so the texts do not depend on the machine.
    setenv("TZ", "UTC", 1);
    // The means are 130 for a, 125 for b and 128 for c, while the times run c, b, a. Sorting by
    // mean and sorting by date therefore give different orders, and neither is the order of the
    // arguments.
    a_ = WriteMap(dir_, "a.map", {130, 131, 129}, 4, 10, 45);
    b_ = WriteMap(dir_, "b.map", {120, 140, 110, 130}, 4, 10, 5, "Alpha");
    c_ = WriteMap(dir_, "c.map", {128, 128, 128}, 3, 23, 59);
  }
  test::TempDir dir_;
  std::string a_, b_, c_;
};

TEST_F(CliSpc, ListSortedByDateTimeAndPanels) {
  const auto r = runCommand(CLI_PATH, {"spc", a_, b_, c_});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string header =
      "Minimum\tMaximum\tMean\tStdDev\tRange\tHi/Low Var.\tSites\tDate Time\tFile-Name\tFab-Name\tEquip-Info\t"
      "Operator\tSpecial\n";
  ASSERT_EQ(r.out.substr(0, header.size()), header);
  // c (the day before), then b (10:05), then a (10:45).
  const auto pc = r.out.find("\tc.map\t"), pb = r.out.find("\tb.map\t"), pa = r.out.find("\ta.map\t");
  // One check for npos is enough: npos is the largest value, so a missing c or b line fails one of
  // the two comparisons below once a is known to be found.
  ASSERT_NE(pa, std::string::npos);
  EXPECT_LT(pc, pb);
  EXPECT_LT(pb, pa);
  EXPECT_NE(r.out.find("110.0\t140.0\t125.0\t"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\t04-Mar-26 10:05\tb.map\tAlpha\t"), std::string::npos) << r.out;
  // The global mean weighs sites, not files: (390 + 500 + 384) / 10 = 127.40, whereas the mean of
  // the three file means would be 127.67. Sites per file is 10 / 3, shown as the whole number 3.
  EXPECT_NE(r.out.find("Global Statistics\n  Mean:          127.40\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  No. Files:     3\n  No. Sites:     10\n  Sites per File: 3\n"), std::string::npos);
  EXPECT_NE(r.out.find("Std. Dev. Statistics\n"), std::string::npos);
}

TEST_F(CliSpc, JsonHoldsPanelsViewsAndList) {
  // The German locale applies to the limits read from the command line and to the formatted texts
  // in the JSON, which are strings with a decimal comma. Plain JSON numbers such as the axis keep
  // JSON's own form.
  const auto r = runCommand(CLI_PATH, {"spc", a_, b_, c_, "--json", "--sort", "Mean", "--locale", "de",
                                       "--ucl", "139,5", "--lcl", "120"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string& o = r.out;
  EXPECT_NE(o.find("\"files\": 3,\n  \"sites\": 10,\n  \"sites_per_file\": 3,"), std::string::npos) << o;
  // Sites above 139.5: 140; below 120: 110.
  EXPECT_NE(o.find("\"global\": {\"mean\": \"127,40\", \"maximum\": \"140,00\", \"minimum\": \"110,00\""),
            std::string::npos) << o;
  EXPECT_NE(o.find("\"ucl\": \"139,50\", \"lcl\": \"120,00\", \"above_ucl\": \"1\", \"below_lcl\": \"1\"}"),
            std::string::npos) << o;
  // The maximum series 131, 140, 128: whole-number axis; the 140 file lies above UCL.
  EXPECT_NE(o.find("{\"view\": \"Maximum\", \"title\": \"Maximum Statistics\""), std::string::npos) << o;
  // In this view the limits are applied to one value per file, so only b with its maximum of 140
  // counts as above 139.5. The capability is null because only control limits were given, no
  // tolerance limits.
  EXPECT_NE(o.find("\"above_ucl\": \"1\", \"below_lcl\": \"0\", \"axis\": [128, 140], \"series_shown\": [3, 4, 9, 11], \"capability\": null"),
            std::string::npos) << o;
  // The site counts 3, 4, 3: spread at most 1, hundredths axis, no limits.
  EXPECT_NE(o.find("{\"view\": \"Number of sites\", \"title\": \"Number of sites Statistics\", \"mean\": \"3,333\""),
            std::string::npos) << o;
  EXPECT_NE(o.find("\"view\": \"Standard Deviation\", \"title\": \"Std. Dev. Statistics\""), std::string::npos);
  // Sorted by mean: b 125, c 128, a 130.
  const auto pb = o.find("\"File-Name\": \"b.map\""), pc = o.find("\"File-Name\": \"c.map\""),
             pa = o.find("\"File-Name\": \"a.map\"");
  ASSERT_NE(pa, std::string::npos);
  EXPECT_LT(pb, pc);
  EXPECT_LT(pc, pa);
  EXPECT_NE(o.find("{\"Minimum\": \"110,0\", \"Maximum\": \"140,0\", \"Mean\": \"125,0\""), std::string::npos) << o;
  // The date format follows the locale as well; without the option the same time is listed as
  // 04-Mar-26 10:05.
  EXPECT_NE(o.find("\"Date Time\": \"04.03.2026 10:05\""), std::string::npos) << o;
}

// Six files whose means rise from 10 to 15: sorted by mean they complete rule 3 at the
// last point; each file holds its mean +- 1.
TEST(CliSpcRules, ViolationsAndCapabilityInJsonAndText) {
  setenv("TZ", "UTC", 1);
  test::TempDir dir;
  std::vector<std::string> args = {"spc"};
  // File f1 holds 9 and 11 and is stamped 06:00, f6 holds 14 and 16 and is stamped 01:00. By date
  // the means would fall, so the rising run depends on sorting by mean.
  for (int m = 10; m <= 15; ++m)
    args.push_back(WriteMap(dir, "f" + std::to_string(m - 9) + ".map", {m - 1.0f, m + 1.0f}, 5, 16 - m, 0));
  std::vector<std::string> json = args;
  json.insert(json.end(), {"--json", "--sort", "Mean", "--lsl", "9.5", "--usl", "16"});
  const auto r = runCommand(CLI_PATH, json);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string& o = r.out;
  // Sites 9 … 16: one below LSL, none above USL (16 is on it). Within-file sigma sqrt(2).
  EXPECT_NE(o.find("\"capability\": {\"lsl\": 9.5, \"usl\": 16, \"cp\": 0.766"), std::string::npos) << o;
  // One of the twelve sites, the value 9, is outside, which makes 8.333 percent.
  EXPECT_NE(o.find("\"outside\": 1, \"count\": 12, \"share_outside\": 8.333"), std::string::npos) << o;
  const auto mean = o.find("{\"view\": \"Mean\"");
  ASSERT_NE(mean, std::string::npos);
  // A view stands on one line of the JSON, so cutting at the line end keeps the searches below
  // from matching another view.
  const std::string meanView = o.substr(mean, o.find('\n', mean) - mean);
  // The view judges the six file means, 10 to 15, and all of them lie within 9.5 to 16, although
  // one single site does not.
  EXPECT_NE(meanView.find("\"outside\": 0, \"count\": 6,"), std::string::npos) << meanView;
  // Points count from zero, so point 5 is the sixth file.
  EXPECT_NE(meanView.find("\"violations\": [{\"point\": 5, \"file\": \"f6.map\", \"rules\": [3]}]}"),
            std::string::npos) << meanView;
  EXPECT_NE(o.find("{\"view\": \"Standard Deviation\""), std::string::npos);

  // Rule 3 switched off: no violations; the text form shows the row and the frames.
  std::vector<std::string> text = args;
  // With an upper limit alone, LSL and Cp stay blank, since Cp needs both limits. The site value
  // 16 now lies above 15.5 and is the one counted outside.
  text.insert(text.end(), {"--sort", "Mean", "--rules", "1,2", "--usl", "15,5", "--locale", "de"});
  const auto t = runCommand(CLI_PATH, text);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  EXPECT_NE(t.out.find("Mean Statistics\n"), std::string::npos) << t.out;
  EXPECT_EQ(t.out.find("Rule violations: 1"), std::string::npos) << t.out;
  EXPECT_NE(t.out.find("  Rule violations: 0\n"), std::string::npos) << t.out;
  EXPECT_NE(t.out.find("Capability\n  LSL:           \n  USL:           15,50\n  Cp:            \n"),
            std::string::npos) << t.out;
  EXPECT_NE(t.out.find("  Outside tolerance: 1 of 12 (8,33 %)\n"), std::string::npos) << t.out;

  // Without limits there is no capability frame and the JSON holds null.
  const auto plain = runCommand(CLI_PATH, args);
  EXPECT_EQ(plain.out.find("Capability\n"), std::string::npos);
  EXPECT_NE(plain.out.find("  Rule violations:"), std::string::npos);

  // A malformed rule list is an error of the command line and gives 2, while tolerance limits that
  // are unreadable or in the wrong order give 1. In both cases nothing may reach standard output.
  const struct {
    std::vector<std::string> extra;
    int exitCode;
  } refusals[] = {{{"--rules", "9"}, 2}, {{"--rules", "1,,2"}, 2}, {{"--rules", "1,"}, 2},
                  {{"--lsl", "5", "--usl", "4"}, 1}, {{"--lsl", "x"}, 1}};
  for (const auto& c : refusals) {
    std::vector<std::string> bad = args;
    bad.insert(bad.end(), c.extra.begin(), c.extra.end());
    const auto b = runCommand(CLI_PATH, bad);
    EXPECT_EQ(b.exitCode, c.exitCode) << c.extra[1];
    EXPECT_EQ(b.out, "");
  }
  // An entirely empty rule list is accepted and differs from "1,", where an entry is missing.
  const auto none = runCommand(CLI_PATH, {"spc", args[1], "--rules", "", "--json"});
  EXPECT_EQ(none.exitCode, 0) << none.err;
}

// A view's within sigma comes from moving ranges in the --sort order, the order its run
// rules are judged in: means 125, 128, 130 by mean (ranges 3, 2), not 130, 125, 128 as given.
TEST_F(CliSpc, ViewCapabilityFollowsTheSortOrder) {
  const auto r = runCommand(CLI_PATH, {"spc", a_, b_, c_, "--json", "--sort", "Mean", "--usl", "200"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto mean = r.out.find("{\"view\": \"Mean\"");
  ASSERT_NE(mean, std::string::npos);
  const std::string meanView = r.out.substr(mean, r.out.find('\n', mean) - mean);
  // The ranges 3 and 2 average 2.5, and 2.5 / 1.128 = 2.2163, where 1.128 is the usual factor for
  // ranges of two points. The order as given has the ranges 5 and 3 and would lead to 3.546.
  EXPECT_NE(meanView.find("\"sigma_within\": 2.2163120567"), std::string::npos) << meanView;
}

TEST_F(CliSpc, RefusalsAndUnreadableFiles) {
  // The messages are compared whole, so nothing else may be printed to standard error with them.
  const struct {
    std::vector<std::string> extra;
    const char* err;
  } refusals[] = {
      {{"--ucl", "32000"}, "Upper Control Limit not valid\n"},
      {{"--ucl", "9", "--lcl", "10"}, "Upper Control Limit can not be lower than Lower Control Limit\n"},
  };
  for (const auto& c : refusals) {
    std::vector<std::string> args = {"spc", a_};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const auto r = runCommand(CLI_PATH, args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  const std::string bad = dir_.file("bad.map");
  test::writeBytes(bad, "no map\r\n");
  // An unreadable file is named on standard error and skipped as long as another file can be
  // listed; if none is left, the command fails with 1.
  const auto some = runCommand(CLI_PATH, {"spc", bad, a_});
  EXPECT_EQ(some.exitCode, 0);
  EXPECT_NE(some.err.find("bad.map"), std::string::npos);
  const auto none = runCommand(CLI_PATH, {"spc", bad});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(none.err.find("bad.map"), std::string::npos);
  // An unknown sort column is refused as a wrong argument with 2, unlike the limits above.
  EXPECT_EQ(runCommand(CLI_PATH, {"spc", a_, "--sort", "Colour"}).exitCode, 2);
}

}  // namespace
}  // namespace delvaris
