/*
 * Drives the command-line program's print command as a child process and checks the PDFs it
 * writes, using the poppler tools to read them back. Page counts come from pdfinfo, page text and
 * word boxes from pdftotext, and page pictures from pdftoppm. The tests go from whole text on a
 * page, through single words placed on one row, to picture bytes compared between two jobs. Each
 * test writes into its own temporary folder, so no state passes between tests. Exit codes and page
 * counts are asserted before pages are read, because the later checks index pages by number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

const std::string kPolar = std::string(DEMO_DIR) + "/demo_polar49.map";
const std::string kFlat = std::string(DEMO_DIR) + "/demo_flat121.map";

// Returns -1 when pdfinfo prints no page line, so a missing or broken PDF fails the caller's
// comparison instead of making std::stoi throw. The offset 6 is the length of "Pages:", and
// std::stoi skips the blanks that follow it.
int pageCount(const std::string& pdf) {
  const auto r = test::runCommand("pdfinfo", {pdf});
  const auto at = r.out.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(r.out.substr(at + 6));
}

// The text of one page, blanks as pdftotext lays them out.
std::string pageText(const std::string& pdf, int page) {
  // First and last page are the same number, which limits the text to one page, and "-" sends it
  // to standard output rather than to a file.
  return test::runCommand("pdftotext", {"-layout", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"})
      .out;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A word of a printed page as pdftotext reads it, its box in points.
struct PdfWord {
  std::string text;
  double xMin, yMin;
};

std::vector<PdfWord> pageWords(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  const std::string html = test::runCommand("pdftotext", {"-bbox", "-f", p, "-l", p, pdf, "-"}).out;
  // The pattern keeps the left and top edges and skips the rest of the tag with [^>]*. The word
  // itself is taken as raw HTML, so an ampersand in a printed value would come back as an entity.
  // Being static, the pattern is compiled only on the first call.
  static const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
  std::vector<PdfWord> words;
  // The matches point into html, so that string has to be a named local that outlives the loop; a
  // temporary would leave them dangling.
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
    words.push_back({(*it)[3], std::stod((*it)[1]), std::stod((*it)[2])});
  return words;
}

// The words on the row of start, from start rightwards to within width points, joined by blanks.
std::string rowFrom(const std::vector<PdfWord>& words, const PdfWord& start, double width) {
  std::vector<const PdfWord*> row;
  // Words share a row when their top edges differ by less than one point. Only a word's left edge
  // is tested against the width, so a word that starts inside and runs past the limit is still
  // taken whole.
  for (const PdfWord& w : words)
    if (std::abs(w.yMin - start.yMin) < 1 && w.xMin >= start.xMin && w.xMin < start.xMin + width) row.push_back(&w);
  // The words arrive in the order pdftotext emits them, which need not be left to right, so the
  // row is sorted before joining.
  std::sort(row.begin(), row.end(), [](const PdfWord* a, const PdfWord* b) { return a->xMin < b->xMin; });
  std::string text;
  for (const PdfWord* w : row) text += (text.empty() ? "" : " ") + w->text;
  return text;
}

// A map of five sites whose remarks are as wide as the blocks' values get.
void writeRemarksMap(const std::string& path) {
  // The numbers feed the rows expected later: five sites, diameter 150 and test diameter 145. The
  // values 1000 to 1040 in steps of 10 give the mean 1020.
  const char* lines[] = {"DELVARIS 3.0 Data File", "", "File: remarks.map", "", " 5 ", " 150 ", " 145 ", "1",
                         "Angstrom", "Dense thickness map", "CVD chamber 4", "W01", "me", "Fab 2", "PD4410-01",
                         "Mapper 300", "", " #  |    x     |    y     |  values",
                         "      |   [mm]   |   [mm]   | [Angstrom]", "    1 | 0.000000 | 0.000000 | 1000.000",
                         "    2 | 10.00000 | 0.000000 | 1010.000", "    3 | 0.000000 | 10.00000 | 1020.000",
                         "    4 | -10.0000 | 0.000000 | 1030.000", "    5 | 0.000000 | -10.0000 | 1040.000"};
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  test::writeBytes(path, text);
}

// Two maps with both overview pages give four pages, in the order map one, map two. Odd pages
// carry the contour plot, even pages the sigma range plot and histogram.
TEST(CliPrint, OverviewPagesOfEveryMapWithHeaderAndFooter) {
  test::TempDir dir;
  const std::string out = dir.file("overview.pdf");
  const auto r = test::runCommand(CLI_PATH, {"print", kPolar, kFlat, "-o", out, "--pages", "both"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // This has to be an ASSERT, since the loop below looks up files[p - 1] and asks for pages 1 to
  // 4.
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
    // pdftotext rebuilds gaps from positions, so one or two blanks before the number are both
    // accepted.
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

// One map, two plots and two copies make four pages. The copies of one plot follow each other:
// pages 1 and 2 hold the 2D plot, page 3 starts the histogram.
TEST(CliPrint, PlotPagesWithCopiesAndOwnCells) {
  test::TempDir dir;
  const std::string out = dir.file("plots.pdf");
  // Bars separate the three cells of a header or footer, an empty cell stays blank, and <#> is
  // replaced by the page number.
  const auto r = test::runCommand(CLI_PATH, {"print", kFlat, "-o", out, "--plots", "2d,histogram", "--copies", "2",
                                             "--header", "Quality Lab||Lot report", "--footer", "|Page - <#> -|",
                                             "--no-lines"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(pageCount(out), 4);
  for (int p = 1; p <= 4; ++p) {
    const std::string text = pageText(out, p);
    EXPECT_TRUE(has(text, "Quality Lab")) << p;
    EXPECT_TRUE(has(text, "Lot report")) << p;
    // The given cells replace the standard ones completely, so the standard time and file texts
    // must be gone.
    EXPECT_FALSE(has(text, "Time:")) << p;
    EXPECT_FALSE(has(text, "File:")) << p;
    EXPECT_TRUE(has(text, " " + std::to_string(p) + " -")) << p;
    EXPECT_EQ(has(text, "2D Plot"), p <= 2) << p;
    EXPECT_EQ(has(text, "Legend"), p <= 2) << p;
    EXPECT_EQ(has(text, "Mean"), true) << p;
  }
  EXPECT_TRUE(has(pageText(out, 3), "Histogram"));
}

// The information blocks read back from the PDF: each caption and its value are separate
// words on one row and no value lost a character. The page's faces are found by the
// program itself: fontconfig runs with the font folders alone, none of its aliases.
TEST(CliPrint, CaptionsAndWholeValuesReadBackAsSeparateWords) {
  if (test::runCommand("pdftotext", {"-v"}).exitCode != 0) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  test::TempDir dir;
  const std::string map = dir.file("remarks.map"), out = dir.file("remarks.pdf"), conf = dir.file("fonts.conf");
  writeRemarksMap(map);
  // The cache folder lies in the temporary folder too, so the run neither reads nor fills the
  // machine's own font cache.
  test::writeBytes(conf, "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                         "  <dir>/usr/share/fonts</dir>\n  <dir>/usr/local/share/fonts</dir>\n"
                         "  <cachedir>" + dir.file("fontcache") + "</cachedir>\n</fontconfig>\n");
  // Going through env sets the variable for the child alone and leaves the environment of the test
  // process as it was.
  const auto r = test::runCommand("env", {"FONTCONFIG_FILE=" + conf, CLI_PATH, "print", map, "-o", out});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<PdfWord> words = pageWords(out, 1);
  const std::string rows[] = {"Operator ID: me",      "Equip Info: CVD chamber 4", "Special: Dense thickness",
                              "Meas. Equip: Mapper 300", "Wafer Diam: 150.00 mm",  "Test Diam: 145.00 mm",
                              "No. Sites: 5",          "Mean: 1020.00",             "Unit: Angstrom"};
  // Each expected row is searched from its first word. That word can occur several times on the
  // page, "Wafer" for instance also in block titles, so one matching place is enough, and the
  // texts read at all places are collected for the failure message.
  for (const std::string& row : rows) {
    const std::string first = row.substr(0, row.find(' '));
    std::string seen;
    bool found = false;
    for (const PdfWord& w : words) {
      // A caption printed without a gap before its value would come back as one longer word and
      // not match here.
      if (w.text != first) continue;
      // A block's frame is 2775 twips wide and its captions stand 120 inside it.
      const std::string text = rowFrom(words, w, (2775 - 120) / 20.0);
      found = found || text == row;
      seen += " [" + text + "]";
    }
    EXPECT_TRUE(found) << row << " read back as" << seen
                       << " (the layout needs Arial or Liberation Sans: fonts-liberation2)";
  }
}

// Many maps are printed in parts at once and joined: each page is the page the map
// prints alone, and the pages are numbered on through the whole job.
TEST(CliPrint, ManyMapsPrintTheirOwnPagesNumberedOn) {
  if (test::runCommand("pdftoppm", {"-v"}).exitCode != 0) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  test::TempDir dir;
  // The maps alternate and repeat, so parts joined in the wrong order would put a polar page where
  // a flat one is expected, or the reverse.
  const std::vector<std::string> maps = {kPolar, kFlat, kPolar, kFlat, kPolar};
  // Blank header and footer cells keep page numbers and times out of the pictures; with them the
  // joined and the single print could not be equal byte for byte.
  const std::vector<std::string> cells = {"--header", "||", "--footer", "||", "--no-lines"};
  const auto print = [&](const std::vector<std::string>& inputs, const std::string& out,
                         const std::vector<std::string>& extra) {
    std::vector<std::string> words = {"print"};
    words.insert(words.end(), inputs.begin(), inputs.end());
    words.insert(words.end(), {"-o", out, "--pages", "both"});
    words.insert(words.end(), extra.begin(), extra.end());
    const auto r = test::runCommand(CLI_PATH, words);
    EXPECT_EQ(r.exitCode, 0) << r.err;
  };
  // With -singlefile pdftoppm adds no page number to the name, so the picture is always page.ppm.
  // Each call overwrites the last one, which works because the bytes are read before the function
  // returns. A resolution of 30 dpi keeps the compared data small.
  const auto picture = [&](const std::string& pdf, int page) {
    const std::string p = std::to_string(page), stem = dir.file("page");
    test::runCommand("pdftoppm", {"-r", "30", "-f", p, "-l", p, "-singlefile", pdf, stem});
    return test::readBytes(stem + ".ppm");
  };
  const std::string all = dir.file("all.pdf");
  print(maps, all, cells);
  ASSERT_EQ(pageCount(all), 10);
  for (std::size_t m = 0; m < maps.size(); ++m) {
    const std::string alone = dir.file("alone" + std::to_string(m) + ".pdf");
    print({maps[m]}, alone, cells);
    // Map m takes pages 2m + 1 and 2m + 2 of the joined file: for m = 3 these are pages 7 and 8,
    // compared with pages 1 and 2 of its own print.
    for (int page = 1; page <= 2; ++page)
      EXPECT_EQ(picture(all, static_cast<int>(2 * m) + page), picture(alone, page)) << "map " << m << " page " << page;
  }
  const std::string numbered = dir.file("numbered.pdf");
  // Five maps, two pages and two copies make 20 pages. The number goes on through the copies as
  // well instead of repeating.
  print(maps, numbered, {"--header", "|Page - <#> -|", "--copies", "2"});
  ASSERT_EQ(pageCount(numbered), 20);
  for (int page = 1; page <= 20; ++page) {
    const std::string text = pageText(numbered, page);
    const std::string number = std::to_string(page) + " -";
    // The colon tells the standard page cell from the header cell given above, which prints "Page
    // -" without one.
    EXPECT_TRUE(has(text, "Page: -  " + number) || has(text, "Page: - " + number)) << page;
  }
}

TEST(CliPrint, RefusalsWriteNothing) {
  test::TempDir dir;
  const std::string out = dir.file("none.pdf");
  // Exit code 2 stands for arguments the command line does not accept, such as an unknown plot,
  // 100 copies or a fourth header cell. Exit code 1 stands for valid arguments whose input file
  // cannot be read.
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
  // The output path is shared and must still be absent after each case, so a refusal has to come
  // before the file is created.
  for (const Case& c : cases) {
    const auto r = test::runCommand(CLI_PATH, c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[3] << r.err;
    EXPECT_FALSE(r.err.empty());
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
}  // namespace delvaris
