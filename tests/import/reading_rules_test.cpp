/*
 * Checks the rules that importing rests on: splitting text into lines and fields, converting
 * numbers, turning LF files into CR LF copies, testing site positions, laying sites out on rings
 * and picking an item from a list. Most tests run a table of inputs against expected results and
 * print the input when a case fails. The file tests share a fixture with a temporary directory and
 * a prompter that records messages. They look at the disk only after the ImportPath has left its
 * scope, because its end is what deletes the copy.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "import/import_error.h"
#include "import/line_ends.h"
#include "import/nth_item.h"
#include "import/number_conversion.h"
#include "import/polar_sites.h"
#include "import/site_check.h"
#include "import/text_reader.h"
#include "model/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

namespace fs = std::filesystem;

// Reads until atEnd() and then demands that one more read throws, so each table case also checks
// the end of its text. For an empty text the loop does not run at all, and that first read must
// already fail.
std::vector<std::string> readAllLines(std::string text) {
  TextReader reader(text);
  std::vector<std::string> lines;
  while (!reader.atEnd()) lines.push_back(ReadLine(reader));
  EXPECT_THROW(ReadLine(reader), ImportReadError);
  return lines;
}

// Works like readAllLines, but by fields. A line end after the last field closes it and does not
// open another: "4,5\r\n" ends with 5, not with an empty field.
std::vector<std::string> readAllFields(std::string text) {
  TextReader reader(text);
  std::vector<std::string> fields;
  while (!reader.atEnd()) fields.push_back(ReadField(reader));
  EXPECT_THROW(ReadField(reader), ImportReadError);
  return fields;
}

using Lines = std::vector<std::string>;

// CR LF, LF and CR each count as one break. CR LF has to be taken as a pair, or "a\r\nb" would
// gain an empty line in the middle.
TEST(ReadLine, SplitsOnEveryLineEndAndFailsPastTheEnd) {
  const struct {
    const char* text;
    Lines lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},          // last line without a line end
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb\nc\r\n", {"a", "b", "c"}},  // mixed breaks read as lines, not merged
      {"  x ,y \r\n", {"  x ,y "}},     // a line is kept as it is
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(readAllLines(c.text), c.lines) << c.text;
}

TEST(ReadLine, CountsLines) {
  TextReader reader("a\r\nb\nc");
  EXPECT_EQ(reader.lineNumber(), 1);
  ReadLine(reader);
  ReadLine(reader);
  EXPECT_EQ(reader.lineNumber(), 3);
}

// A comma and a line end both close a field, so fields run on across lines. Blanks around an
// unquoted field are dropped and those inside it stay; of a quoted field just the part between the
// quotes counts, commas included.
TEST(ReadField, FollowsTheCommaAndQuoteRules) {
  const struct {
    const char* text;
    Lines fields;
  } cases[] = {
      {"1,2,3\r\n4,5\r\n", {"1", "2", "3", "4", "5"}},
      {"1,2,3\n4,5\n", {"1", "2", "3", "4", "5"}},
      {"   12.5  ,  -3 \r\n", {"12.5", "-3"}},
      {"\"a, b\" tail,c\r\n", {"a, b", "c"}},     // quotes dropped, rest to the comma skipped
      {"  \"x\"\r\ny", {"x", "y"}},
      {"\"open to the end", {"open to the end"}},  // no closing quote: the rest of the text
      {"\r\n\r\nz\r\n", {"", "", "z"}},            // an empty line gives an empty field
      {"a,,b\r\n", {"a", "", "b"}},
      {"1,5 3,x\r\n", {"1", "5 3", "x"}},          // inner blanks stay
      {"a\tb , c", {"a\tb", "c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(readAllFields(c.text), c.fields) << c.text;
}

TEST(ReadField, KeepsLineCountAcrossAQuotedLineBreak) {
  TextReader reader("\"a\r\nb\",c\r\nd\r\n");
  EXPECT_EQ(ReadField(reader), "a\r\nb");
  EXPECT_EQ(ReadField(reader), "c");
  // The count starts at 1 and goes up for the break inside the quotes and again for the one that
  // closes "c". Without the first, error listings would point too high in the text after such a
  // field.
  EXPECT_EQ(reader.lineNumber(), 3);
}

// The limits apply to the rounded number, not to the input. 32767.4 becomes 32767 and passes, and
// -32768.5 goes to the even neighbour -32768 and passes too.
TEST(NumberConversion, SixteenBitRoundsHalfToEvenWithinLimits) {
  const struct {
    double in;
    int expected;
  } ok[] = {{0.5, 0},       {1.5, 2},        {2.5, 2},          {-2.5, -2},
            {32767.0, 32767}, {32766.5, 32766}, {-32768.0, -32768}, {-32768.5, -32768},
            {32767.4, 32767}};
  for (const auto& c : ok) EXPECT_EQ(ToInt16(c.in), c.expected) << c.in;
  // 32767.5 rounds to the even 32768 and is out of range, as -32768.6 is at the other end. NaN has
  // no integer value and must throw as well.
  for (double bad : {32767.5, 32768.0, -32769.0, -32768.6, 1e10, std::nan("")})
    EXPECT_THROW(ToInt16(bad), ImportReadError) << bad;
}

// The separator of the locale is the only one accepted, and apart from blanks at the ends the
// whole text must be the number: "12abc" and "1e" fail although they begin like one.
TEST(NumberConversion, LocaleConversionFollowsTheSeparator) {
  const NumberLocale point = NumberLocale::point(), comma = NumberLocale::comma();
  EXPECT_DOUBLE_EQ(LocaleToNumber(" 1.25 ", point), 1.25);
  EXPECT_DOUBLE_EQ(LocaleToNumber("-1,25", comma), -1.25);
  EXPECT_DOUBLE_EQ(LocaleToNumber("2,5E2", comma), 250.0);
  EXPECT_FLOAT_EQ(LocaleToSingle("0,98", comma), 0.98f);
  // 2,5 is read as 2.5 and then rounded half to even, which gives 2 and not 3.
  EXPECT_EQ(LocaleToInt16("2,5", comma), 2);
  EXPECT_EQ(LocaleToInt16(" 49 ", point), 49);

  const struct {
    const char* text;
    const NumberLocale locale;
  } bad[] = {{"1,25", point}, {"1.25", comma}, {"", point}, {"  ", comma}, {"12abc", point},
             {"1e", point},   {"abc", comma}};
  // IsNumericText must say no to the same texts that make LocaleToNumber throw, so that a caller
  // can test first and convert afterwards.
  for (const auto& c : bad) {
    EXPECT_THROW(LocaleToNumber(c.text, c.locale), ImportReadError) << c.text;
    EXPECT_FALSE(IsNumericText(c.text, c.locale)) << c.text;
  }
  // 1e300 fits a double but not a float, and 40000 is above 32767, so the narrower conversions
  // need range checks of their own.
  EXPECT_THROW(LocaleToSingle("1e300", point), ImportReadError);
  EXPECT_THROW(LocaleToInt16("40000", point), ImportReadError);
  EXPECT_TRUE(IsNumericText("+3,0e-2", comma));
}

// The first LF decides. With a CR before it the text comes back unchanged, lone LFs further down
// included; without one, LFs are rewritten to CR LF. A text that has no LF gives no result, which
// the table keeps apart from an empty string by nullptr.
TEST(NormalizeLineEndsText, RewritesLfLinesAndKeepsCrLfFiles) {
  const struct {
    const char* in;
    const char* out;  // nullptr: no LF, refused
  } cases[] = {
      {"a\nb\n", "a\r\nb\r\n"},              // last line complete, no extra empty line
      {"a\nb", "a\r\nb\r\n"},                // unterminated last line gets its CR LF
      {"a\n\nb\n", "a\r\n\r\nb\r\n"},
      {"\n", "\r\n"},
      {"a\r\nb\nc", "a\r\nb\nc"},            // first break CR LF: left as it is
      {"a\rb\nc\n", "a\rb\r\nc\r\n"},        // a CR elsewhere does not count
      {"one line", nullptr},
      {"a\rb\r", nullptr},                   // CR-only breaks
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto out = NormalizeLineEndsText(c.in);
    if (c.out == nullptr) {
      EXPECT_FALSE(out.has_value()) << c.in;
    } else {
      ASSERT_TRUE(out.has_value()) << c.in;
      EXPECT_EQ(*out, c.out) << c.in;
    }
  }
}

// GoogleTest builds a new fixture object for each test, so files and recorded messages do not
// carry over from one test to the next.
class NormalizeLineEndsFile : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::ScriptedPrompter prompter;
};

TEST_F(NormalizeLineEndsFile, CrLfFileIsReadDirectly) {
  const std::string path = dir.file("crlf.txt");
  test::writeBytes(path, "a\r\nb\nc\n");
  {
    // The inner block ends the life of the ImportPath before the file is looked for, so a
    // destructor that deleted the original would be noticed.
    ImportPath read = NormalizeLineEnds(path, prompter);
    EXPECT_EQ(read.path(), path);
    EXPECT_FALSE(read.isTemporary());
  }
  EXPECT_TRUE(fs::exists(path));  // the user's file is never deleted
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(NormalizeLineEndsFile, LfFileGoesThroughAPrivateTemporaryCopyThatIsDeleted) {
  const std::string path = dir.file("lf.txt");
  test::writeBytes(path, "x,y,v\n1,2,3\n");
  std::string temporary;
  {
    ImportPath read = NormalizeLineEnds(path, prompter);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read.isTemporary());
    // The path is copied out because it is needed after the block, when the ImportPath is gone.
    temporary = read.path();
    EXPECT_EQ(fs::path(temporary).parent_path(), fs::temp_directory_path());
    EXPECT_EQ(test::readBytes(temporary), "x,y,v\r\n1,2,3\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(temporary.c_str(), &st), 0);
    // 0600 lets only the owner read and write the copy, which lies in the shared temporary
    // directory.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A second import at the same time gets its own copy.
    ImportPath other = NormalizeLineEnds(path, prompter);
    EXPECT_NE(other.path(), temporary);

    // Moving hands the copy over without deleting it.
    ImportPath moved = std::move(read);
    EXPECT_TRUE(fs::exists(temporary));
    EXPECT_EQ(moved.path(), temporary);
  }
  // Both read and moved have been destroyed by now, and between them they must have deleted the
  // copy.
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_TRUE(fs::exists(path));
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(NormalizeLineEndsFile, CopyIsDeletedWhenTheCallerReturnsEarlyOrThrows) {
  const std::string path = dir.file("lf.txt");
  test::writeBytes(path, "a\nb\n");
  std::string temporary;
  // Returns true only when the copy cannot be read, so the EXPECT_FALSE below also shows that the
  // file was there while the ImportPath lived.
  const auto earlyReturn = [&]() -> bool {
    ImportPath read = NormalizeLineEnds(path, prompter);
    temporary = read.path();
    const auto bytes = ReadWholeFile(read.path());
    if (!bytes) return true;
    return false;  // a reader giving up half way
  };
  EXPECT_FALSE(earlyReturn());
  // An empty path does not exist either, so without this check the next line would pass even if no
  // copy had been made.
  ASSERT_FALSE(temporary.empty());
  EXPECT_FALSE(fs::exists(temporary));

  // Cleared so that the second half cannot pass on the path left by the first.
  temporary.clear();
  const auto throwing = [&] {
    ImportPath read = NormalizeLineEnds(path, prompter);
    temporary = read.path();
    const std::string bytes = *ReadWholeFile(read.path());
    TextReader reader(bytes);
    // The loop has no other way out than the exception, which unwinds the lambda and with it the
    // ImportPath.
    for (;;) ReadLine(reader);  // reads past the end
  };
  EXPECT_THROW(throwing(), ImportReadError);
  ASSERT_FALSE(temporary.empty());
  EXPECT_FALSE(fs::exists(temporary));
}

// 32767 is the largest count a 16-bit number can hold. The numbered rows show that none is lost or
// cut: the last has 32767 % 100 = 67 as its second number.
TEST_F(NormalizeLineEndsFile, ConvertsAMegabyteTableOfTheLargestSiteCount) {
  std::string text = "X,Y,VALUE\n";
  for (int i = 1; i <= 32767; ++i)
    text += std::to_string(i) + ".000000, -" + std::to_string(i % 100) + ".000000, 1234.567890\n";
  ASSERT_GT(text.size(), 1'000'000u);
  const std::string path = dir.file("big.txt");
  test::writeBytes(path, text);

  ImportPath read = NormalizeLineEnds(path, prompter);
  ASSERT_TRUE(read.isTemporary()) << (prompter.shown.empty() ? "" : prompter.shown[0].text);
  const std::string bytes = *ReadWholeFile(read.path());
  TextReader reader(bytes);
  EXPECT_EQ(ReadLine(reader), "X,Y,VALUE");
  std::string last;
  int count = 0;
  while (!reader.atEnd()) {
    last = ReadLine(reader);
    ++count;
  }
  EXPECT_EQ(count, 32767);
  EXPECT_EQ(last, "32767.000000, -67.000000, 1234.567890");
  // The heading and 32767 rows make 32768 LFs, and each gains one CR.
  EXPECT_EQ(test::readBytes(read.path()).size(), text.size() + 32768);
}

TEST_F(NormalizeLineEndsFile, UnreadableOrUnconvertibleFileSaysCouldNotOpen) {
  const std::string noLf = dir.file("cr.txt");
  test::writeBytes(noLf, "a\rb\r");
  const std::string empty = dir.file("empty.txt");
  test::writeBytes(empty, "");
  // The last entry is the directory itself, which exists but cannot be read as a file. All four
  // must look the same to the user.
  for (const std::string& path : {noLf, empty, dir.file("missing.txt"), dir.path().string()}) {
    // The prompter serves the whole loop, so the messages of the previous path have to go before
    // one is counted again.
    prompter.shown.clear();
    ImportPath read = NormalizeLineEnds(path, prompter);
    EXPECT_TRUE(read.empty()) << path;
    ASSERT_EQ(prompter.shown.size(), 1u) << path;
    EXPECT_EQ(prompter.shown[0].text, "Could not open " + path);
    EXPECT_EQ(prompter.shown[0].title, "Import Error");
    EXPECT_TRUE(prompter.shown[0].systemModal);
    EXPECT_EQ(prompter.shown[0].buttons, MessageButtons::Ok);
  }
}

// The limits are the squared radius times 1.01: 2500 becomes 2525 and 5625 becomes 5681.25. A
// distance of 50.24 squares to about 2524.1 and passes, 50.26 to about 2526.1 and fails.
TEST(SitePositionCheck, ChoosesTheMessageByTheCircles) {
  // Test circle 100 mm (limit r^2 = 2525), wafer circle 150 mm (limit 5681.25).
  const struct {
    float x, y;
    std::string_view expected;
  } cases[] = {
      {0.0f, 0.0f, ""},
      {50.24f, 0.0f, ""},                      // within the 0.5 % margin
      {-30.0f, 40.0f, ""},                     // exactly on the circle
      {50.26f, 0.0f, kTestDiameterExceeded},   // just past the margin
      {0.0f, -75.0f, kTestDiameterExceeded},
      {60.0f, 60.0f, kBothDiametersExceeded},
      {0.0f, 75.37f, kTestDiameterExceeded},   // wafer margin still holds
      {0.0f, -75.38f, kBothDiametersExceeded}, // just past the wafer margin
  };
  for (const auto& c : cases)
    EXPECT_EQ(SitePositionFault(c.x, c.y, 100.0f, 150.0f), c.expected) << c.x << "," << c.y;
  EXPECT_TRUE(InsideCircle(0.0f, 75.37f, 150.0f));
  EXPECT_FALSE(InsideCircle(0.0f, 75.38f, 150.0f));
}

// The suffix is joined on without a blank, so a caller that wants one must bring it along, as "
// 17" does. With no suffix the text ends at the full stop.
TEST(SitePositionCheck, ShowsTheExactTextsWithTheSuffix) {
  test::ScriptedPrompter prompter;
  ShowSitePositionError(prompter, kTestDiameterExceeded, " 17");
  ShowSitePositionError(prompter, kWaferDiameterExceeded, " ");
  ShowSitePositionError(prompter, kBothDiametersExceeded);
  ASSERT_EQ(prompter.shown.size(), 3u);
  EXPECT_EQ(prompter.shown[0].text, "Test diameter exceeded, x- y-position of site too high. 17");
  EXPECT_EQ(prompter.shown[1].text, "Wafer diameter exceeded, x- y-position of site too high. ");
  EXPECT_EQ(prompter.shown[2].text,
            "Wafer diameter and test diameter exceeded, x- y-position of site too high.");
  for (const auto& m : prompter.shown) {
    EXPECT_EQ(m.title, "Import Error");
    EXPECT_TRUE(m.systemModal);
  }
}

// The centre and rings of 8, 16 and 24 sites make 49. The first argument is a diameter, so the
// outer ring lies at 100 and the others at one and two thirds of that.
TEST(BuildPolarSites, FortyNineSitesOnThreeRings) {
  const PolarSites s = BuildPolarSites(200.0f, 49);
  ASSERT_EQ(s.size(), 49u);
  EXPECT_EQ(s[0].x, 0.0f);
  EXPECT_EQ(s[0].y, 0.0f);
  const struct {
    int first, last;
    float radius;
  } rings[] = {{2, 9, 100.0f / 3.0f}, {10, 25, 200.0f / 3.0f}, {26, 49, 100.0f}};
  for (const auto& ring : rings) {
    const int count = ring.last - ring.first + 1;
    EXPECT_NEAR(s[ring.first - 1].x, 0.0f, 1e-4f);
    EXPECT_NEAR(s[ring.first - 1].y, -ring.radius, 1e-3f);  // starts straight below
    for (int k = ring.first; k <= ring.last; ++k) {
      // Site numbers k start at 1 and the table at 0.
      const PolarSite p = s[k - 1];
      EXPECT_NEAR(std::hypot(p.x, p.y), ring.radius, 1e-3f) << k;
      // The angle is measured from straight below. Site 3 is one of eight steps on, at 45 degrees,
      // which puts it at about x = 23.6 and y = -23.6.
      const double expectedAngle = 2.0 * M_PI * (k - ring.first) / count;
      EXPECT_NEAR(p.x, ring.radius * std::sin(expectedAngle), 1e-3) << k;
      EXPECT_NEAR(p.y, -ring.radius * std::cos(expectedAngle), 1e-3) << k;
    }
  }
  // Second site of the first ring: a quarter step to the right, so counter-clockwise
  // from the bottom.
  EXPECT_GT(s[2].x, 0.0f);
}

TEST(BuildPolarSites, SmallAndIllFittingCounts) {
  EXPECT_TRUE(BuildPolarSites(200.0f, 0).empty());
  EXPECT_TRUE(BuildPolarSites(200.0f, -5).empty());
  // The smallest ring layout takes 1 + 8 = 9 sites, so these counts stay below it and the sites
  // keep position 0, 0.
  for (int16_t n : {1, 4}) {  // no ring: every site at the centre
    const PolarSites s = BuildPolarSites(200.0f, n);
    ASSERT_EQ(s.size(), static_cast<size_t>(n));
    for (const auto& p : s) EXPECT_TRUE(p.x == 0.0f && p.y == 0.0f);
  }
  // Two rings use up 25 sites, and index 25 is the one beyond them.
  const PolarSites s26 = BuildPolarSites(200.0f, 26);  // two rings, one site left at 0
  EXPECT_EQ(s26[25].x, 0.0f);
  // Ring spacing comes from the count, not from the rings that fit: 200 / (sqrt(26) - 1) is about
  // 48.8, so ring 2 lies at 97.6 and not at 100. Index 24 is its last site, 15 of 16 steps round,
  // at y of about -90.2.
  EXPECT_NEAR(s26[24].y, -200.0f / (std::sqrt(26.0f) - 1.0f) * 2.0f * std::cos(2 * M_PI * 15 / 16), 1e-3);
  // Rings that need more sites than the table has are refused, not written past its end.
  for (int16_t n : {8, 16, 24, 48})
    EXPECT_THROW(BuildPolarSites(200.0f, n), ImportReadError) << n;
}

// Angles are in degrees, with 0 straight down, 90 to the right and 180 up. Single-precision pi
// leaves a sine of about -8.7e-8 at 180 degrees. That is set to 0 at radius 1, but at radius 10
// the product is ten times larger and stays, so the snap works on the result and not on the angle.
TEST(Polar, SnapsOnlyTinyResults) {
  EXPECT_EQ(PolarX(180.0f, 1.0f), 0.0f);
  const float x = PolarX(180.0f, 10.0f);
  EXPECT_NE(x, 0.0f);
  EXPECT_NEAR(x, -8.74e-7f, 1e-8f);
  EXPECT_FLOAT_EQ(PolarY(180.0f, 10.0f), 10.0f);
  EXPECT_FLOAT_EQ(PolarY(0.0f, 10.0f), -10.0f);
  EXPECT_EQ(PolarX(0.0f, 10.0f), 0.0f);
  EXPECT_FLOAT_EQ(PolarX(90.0f, 10.0f), 10.0f);
  EXPECT_EQ(PolarY(90.0f, 1.0f), 0.0f);
  EXPECT_NEAR(PolarX(45.0f, 2.0f), std::sqrt(2.0f), 1e-6f);
}

// Items count from 1. A number outside the list and an empty item between two @ both give "", so a
// caller cannot tell them apart. The last item is found even without its closing @.
TEST(NthItem, PicksFromAnAtTerminatedList) {
  const struct {
    const char* list;
    int n;
    const char* expected;
  } cases[] = {
      {"Processed@Raw Rs@", 1, "Processed"}, {"Processed@Raw Rs@", 2, "Raw Rs"},
      {"Processed@Raw Rs@", 3, ""},          {"Processed@Raw Rs@", 0, ""},
      {"a@@c@", 2, ""},                      {"a@@c@", 3, "c"},
      {"a@b", 2, "b"},                       {"", 1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NthItem(c.list, c.n), c.expected) << c.list << " " << c.n;
}

}  // namespace
}  // namespace delvaris
