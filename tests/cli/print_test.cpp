#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

const std::string kPolar = std::string(DEMO_DIR) + "/demo_polar49.map";
const std::string kFlat = std::string(DEMO_DIR) + "/demo_flat121.map";

int pageCount(const std::string& pdf) {
  const auto r = test::runCommand("pdfinfo", {pdf});
  const auto at = r.out.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(r.out.substr(at + 6));
}

// The text of one page, blanks as pdftotext lays them out.
std::string pageText(const std::string& pdf, int page) {
  return test::runCommand("pdftotext", {"-layout", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"})
      .out;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CliPrint, OverviewPagesOfEveryMapWithHeaderAndFooter) {
  test::TempDir dir;
  const std::string out = dir.file("overview.pdf");
  const auto r = test::runCommand(CLI_PATH, {"print", kPolar, kFlat, "-o", out, "--pages", "both"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(pageCount(out), 4);
  // "fl" may come back from the PDF as its ligature: the file names are told apart by their ends.
  const char* files[] = {"demo_polar49.map", "demo_polar49.map", "121.map", "121.map"};
  for (int p = 1; p <= 4; ++p) {
    const std::string text = pageText(out, p);
    const bool first = p % 2 == 1;
    EXPECT_TRUE(has(text, "Delvaris")) << p;  // the program's title in the header
    EXPECT_TRUE(has(text, "Time:")) << p;
    EXPECT_TRUE(has(text, "File: demo_")) << p;
    EXPECT_TRUE(has(text, files[p - 1])) << p;
    EXPECT_TRUE(has(text, "Page: -  " + std::to_string(p) + " -") || has(text, "Page: - " + std::to_string(p) + " -"))
        << p;
    for (const char* block : {"Wafer Remarks", "Wafer Size", "Wafer Statistics", "Mean:", "Style:"})
      EXPECT_TRUE(has(text, block)) << p << block;
    EXPECT_EQ(has(text, "2D Contour Plot"), first) << p;
    EXPECT_EQ(has(text, "Angle:"), first) << p;
    EXPECT_EQ(has(text, "Legend"), first) << p;
    EXPECT_EQ(has(text, "2D Sigma Range Plot"), !first) << p;
    EXPECT_EQ(has(text, "Histogram"), !first) << p;
  }
  EXPECT_TRUE(has(pageText(out, 1), "Notch"));
  EXPECT_TRUE(has(pageText(out, 3), "Flat"));
}

TEST(CliPrint, PlotPagesWithCopiesAndOwnCells) {
  test::TempDir dir;
  const std::string out = dir.file("plots.pdf");
  const auto r = test::runCommand(CLI_PATH, {"print", kFlat, "-o", out, "--plots", "2d,histogram", "--copies", "2",
                                             "--header", "Quality Lab||Lot report", "--footer", "|Page - <#> -|",
                                             "--no-lines"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(pageCount(out), 4);
  for (int p = 1; p <= 4; ++p) {
    const std::string text = pageText(out, p);
    EXPECT_TRUE(has(text, "Quality Lab")) << p;
    EXPECT_TRUE(has(text, "Lot report")) << p;
    EXPECT_FALSE(has(text, "Time:")) << p;
    EXPECT_FALSE(has(text, "File:")) << p;
    EXPECT_TRUE(has(text, " " + std::to_string(p) + " -")) << p;
    EXPECT_EQ(has(text, "2D Plot"), p <= 2) << p;
    EXPECT_EQ(has(text, "Legend"), p <= 2) << p;
    EXPECT_EQ(has(text, "Mean"), true) << p;
  }
  EXPECT_TRUE(has(pageText(out, 3), "Histogram"));
}

TEST(CliPrint, RefusalsWriteNothing) {
  test::TempDir dir;
  const std::string out = dir.file("none.pdf");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{"print", kPolar, "-o", out, "--plots", "2d,pie"}, 2},
      {{"print", kPolar, "-o", out, "--pages", "third"}, 2},
      {{"print", kPolar, "-o", dir.file("x.png")}, 2},
      {{"print", kPolar, "-o", out, "--copies", "100"}, 2},
      {{"print", kPolar, "-o", out, "--header", "a|b|c|d"}, 2},
      {{"print", dir.file("missing.map"), "-o", out}, 1},
  };
  for (const Case& c : cases) {
    const auto r = test::runCommand(CLI_PATH, c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[3] << r.err;
    EXPECT_FALSE(r.err.empty());
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
}  // namespace delvaris
