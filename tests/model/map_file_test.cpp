/*
 * Checks reading and saving of map files, byte for byte and as a round trip. Most read tests build
 * a file text with mapText and siteLines, spoil or vary one part, and give it to ReadMapText with
 * an empty wafer; the save tests fill a wafer, write it to a temporary folder, and compare the
 * bytes or read them back. A scripted prompter records the messages shown, so a test can tell a
 * silent failure from a reported one. When a wafer is filled, SetNop comes first and each
 * SetGridValue then adds the next site.
 */
#include "model/map_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>

#include "model/number_prefix.h"
#include "model/number_text.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

using test::ScriptedPrompter;
using test::TempDir;

// A valid file text with n sites given by lines, CR LF ends.
std::string mapText(const std::string& count, const std::vector<std::string>& siteLines,
                    const std::string& flat = "1") {
  // Meaning goes by line position: count, wafer diameter, test diameter, flat and unit, then eight
  // remark lines, of which the sixth (the lot) and the last are empty, then two headings. Dropping
  // an empty line would shift the remarks behind it. Count and flat are passed as text so that
  // tests can make them malformed.
  std::string t = "DELVARIS 3.0 Data File\r\n\r\nFile: x.map\r\n\r\n " + count + " \r\n 200 \r\n 190 \r\n" + flat +
                  "\r\nOhm/sq\r\n  special\r\nequip\r\nW1\r\nop\r\nfab\r\n\r\nmeq\r\n\r\n" +
                  std::string(kMapHeading1) + "\r\n" + std::string(kMapHeading2) + "\r\n";
  for (const auto& l : siteLines) t += l + "\r\n";
  return t;
}

std::vector<std::string> siteLines(int n) {
  std::vector<std::string> lines;
  // Site i gets x = i, y = -(i + 0.5) and value 10 * i, so site 2 is 2, -2.5 and 20, and a mix-up
  // of columns or sites shows.
  for (int i = 1; i <= n; ++i)
    lines.push_back("    " + std::to_string(i) + " | " + std::to_string(i) + ".0 | -" + std::to_string(i) +
                    ".5 | " + std::to_string(10 * i));
  return lines;
}

TEST(ReadMapFile, ReadsHeaderRemarksAndSites) {
  ScriptedPrompter prompter;
  wafer w;
  ASSERT_TRUE(ReadMapText(w, mapText("3", siteLines(3)), "C:\\maps\\a.b.map", prompter));
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(w.GetNop(), 3.0f);
  EXPECT_EQ(w.WafDiam, 200.0f);
  EXPECT_EQ(w.WaferOrigRad, 100.0f);
  EXPECT_EQ(w.test_diam, 190.0f);
  EXPECT_EQ(w.flat_ratio, 1.0f);
  EXPECT_EQ(w.Meas_unit, "Ohm/sq");
  EXPECT_EQ(w.special, "  special");  // leading blanks kept
  EXPECT_EQ(w.wafer_, "W1");
  EXPECT_EQ(w.lot, "");  // empty remark line
  EXPECT_EQ(w.meq, "meq");
  // Only the part after the last backslash is kept, with both of its dots.
  EXPECT_EQ(w.filename, "a.b.map");
  EXPECT_EQ(w.DirFileName, "C:\\maps\\a.b.map");
  EXPECT_EQ(w.siteX(2), 2.0f);
  EXPECT_EQ(w.siteY(2), -2.5f);
  EXPECT_EQ(w.siteValue(3), 30.0f);
  EXPECT_FLOAT_EQ(w.mean, 20.0f);  // statistics computed
  EXPECT_FALSE(w.Save);
  EXPECT_FALSE(w.NewFile);
}

// Remarks are kept as the bytes they were: UTF-8 and Latin-1 alike are written back
// unchanged.
TEST(SaveMapFile, RemarksKeepTheirBytes) {
  TempDir dir;
  ScriptedPrompter prompter;
  std::string text = mapText("1", siteLines(1));
  // The length 6 covers the remark and the line ends on both sides, which keep the search from
  // matching the letters inside another line. The replacement puts those line ends back, as the
  // next search starts with one of them.
  text.replace(text.find("\r\nop\r\n"), 6, "\r\nM\xC3\xBCller\r\n");
  text.replace(text.find("\r\nfab\r\n"), 7, "\r\n\xE9t\xE9\r\n");
  wafer w;
  ASSERT_TRUE(ReadMapText(w, text, dir.file("x.map"), prompter));
  EXPECT_EQ(w.operator_, "M\xC3\xBCller");
  EXPECT_EQ(w.fab, "\xE9t\xE9");
  ASSERT_TRUE(SaveMapFile(w, dir.file("x.map"), prompter));
  const std::string saved = test::readBytes(dir.file("x.map"));
  EXPECT_NE(saved.find("\r\nM\xC3\xBCller\r\n\xE9t\xE9\r\n"), std::string::npos);
}

TEST(ReadMapFile, AcceptsEveryLineEndAndBlanksBeforeTheMagic) {
  std::string text = mapText("2", siteLines(2));
  std::string lf, cr;
  for (char c : text) {
    if (c != '\r') lf.push_back(c);
    if (c != '\n') cr.push_back(c);
  }
  for (const std::string& t : {lf, cr, "   " + text}) {
    ScriptedPrompter prompter;
    wafer w;
    ASSERT_TRUE(ReadMapText(w, t, "m.map", prompter));
    EXPECT_EQ(w.siteValue(2), 20.0f);
    EXPECT_EQ(w.meq, "meq");
  }
}

TEST(ReadMapFile, CountIsRoundedHalfToEven) {
  // The number of site lines matches the expected rounding. If 12.5 became 13, the twelve lines
  // would be too few and the read would fail; if 13.5 became 13, the check for 14 would fail. For
  // 7 sites only the leading number counts.
  for (auto [count, sites] : {std::pair{"12.5", 12}, {"13.5", 14}, {"7 sites", 7}}) {
    ScriptedPrompter prompter;
    wafer w;
    ASSERT_TRUE(ReadMapText(w, mapText(count, siteLines(sites)), "m.map", prompter)) << count;
    EXPECT_EQ(w.siteCount(), sites);
  }
}

TEST(ReadMapFile, TinyValueIsStoredAsZero) {
  ScriptedPrompter prompter;
  wafer w;
  ASSERT_TRUE(ReadMapText(w, mapText("1", {"    1 | 0 | 0 | 1e-16"}), "m.map", prompter));
  EXPECT_EQ(w.siteValue(1), 0.0f);
  EXPECT_TRUE(w.FW_NUll);
}

TEST(ReadMapFile, InvalidFilesAreRejectedWithTheReadMessage) {
  std::string wrongMagic = mapText("1", siteLines(1));
  wrongMagic[0] = 'd';
  std::string headerOnly = mapText("1", {});
  // The cut falls right before the unit, so the four numbers are intact and only the lines after
  // them are gone.
  headerOnly.resize(headerOnly.find("Ohm"));
  const std::pair<const char*, std::string> cases[] = {
      {"wrong magic", wrongMagic},
      {"empty", ""},
      {"count zero", mapText("0", {})},
      {"count negative", mapText("-3", siteLines(3))},
      {"count too large", mapText("32768", siteLines(2))},
      {"count huge", mapText("1e300", siteLines(2))},
      {"flat zero", mapText("1", siteLines(1), "0")},
      {"flat not a number", mapText("1", siteLines(1), "abc")},
      {"header cut", headerOnly},
      {"too few sites", mapText("12", siteLines(10))},
      {"two bars", mapText("1", {"    1 | 1 | 2"})},
      {"no bars", mapText("1", {"1 2 3"})},
  };
  for (const auto& [name, text] : cases) {
    ScriptedPrompter prompter;
    wafer w;
    EXPECT_FALSE(ReadMapText(w, text, "/data/bad.map", prompter)) << name;
    // One message per bad file, whatever the stage at which reading stopped; a second one from a
    // later stage would fail here.
    ASSERT_EQ(prompter.shown.size(), 1u) << name;
    EXPECT_EQ(prompter.shown[0].text, "No valid map file /data/bad.map");
    EXPECT_EQ(prompter.shown[0].title, "Wrong File-Format");
    EXPECT_EQ(prompter.shown[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(prompter.shown[0].systemModal);
  }
}

TEST(ReadMapFile, ShortFileKeepsTheSitesReadSoFar) {
  ScriptedPrompter prompter;
  wafer w;
  EXPECT_FALSE(ReadMapText(w, mapText("12", siteLines(10)), "m.map", prompter));
  // A failed read does not restore the wafer: ten of the twelve announced sites are in it and the
  // next free one is 11. A caller that needs the old map must read into a separate wafer.
  EXPECT_EQ(w.siteValue(10), 100.0f);
  EXPECT_EQ(w.nextPoint(), 11.0f);
}

TEST(ReadMapFile, SilentWhileTheCallerReports) {
  ScriptedPrompter prompter;
  wafer w;
  // The first two failures, bad text and a file that cannot be opened, share the prompter with the
  // third call, so the single message at the end must come from that last one.
  EXPECT_FALSE(ReadMapText(w, "junk", "m.map", prompter, ReadReport::CallerReports));
  EXPECT_FALSE(ReadMapFile(w, "/no/such/file.map", prompter, ReadReport::CallerReports));
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_FALSE(ReadMapFile(w, "/no/such/file.map", prompter));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "No valid map file /no/such/file.map");
}

wafer sampleMap() {
  wafer w;
  w.WafDiam = 150;
  w.test_diam = 140.5f;
  w.flat_ratio = 0.5f;
  w.Meas_unit = "Angstrom";
  w.special = " lead";
  w.operator_ = "\xe9t\xe9";  // 8-bit text passes byte for byte
  w.SetNop(2);
  w.SetGridValue(-45, 12.5f, 1234.567f);
  w.SetGridValue(0.5f, 0, -0.00001f);
  w.MaxMin();
  // Both flags are raised so that a test can see a successful save clear them and a failed one
  // leave them alone.
  w.Save = w.NewFile = true;
  return w;
}

TEST(SaveMapFile, WritesTheExactLayout) {
  TempDir dir;
  ScriptedPrompter prompter;
  wafer w = sampleMap();
  const std::string path = dir.file("out.map");
  ASSERT_TRUE(SaveMapFile(w, path, prompter));
  EXPECT_FALSE(w.Save);
  EXPECT_FALSE(w.NewFile);
  // Numbers are fitted to eight characters, sign and point included: -45 becomes -45.0000 and 0.5
  // becomes .5000000. The flat ratio of 0.5 is written as 0.98, while a ratio of 1, tried below,
  // is written as 1.
  const std::string expected =
      "DELVARIS 3.0 Data File\r\n\r\nFile: out.map\r\n\r\n 2 \r\n 150 \r\n 140.5 \r\n0.98\r\n"
      "Angstrom\r\n lead\r\n\r\n\r\n\xe9t\xe9\r\n\r\n\r\n\r\n\r\n"
      " #  |    x     |    y     |  values\r\n"
      "      |   [mm]   |   [mm]   | [Angstrom]\r\n"
      "    1 | -45.0000 | 12.50000 | 1234.567\r\n"
      "    2 | .5000000 | 0.000000 | -0.00001\r\n";
  EXPECT_EQ(test::readBytes(path), expected);

  w.flat_ratio = 1;
  ASSERT_TRUE(SaveMapFile(w, path, prompter));
  EXPECT_NE(test::readBytes(path).find("\r\n1\r\n"), std::string::npos);
}

// Random maps of many sizes survive a save and a read up to the number field.
TEST(SaveMapFile, RoundTripOnRandomMaps) {
  TempDir dir;
  // A fixed seed and unsigned arithmetic, which wraps at 32 bits, give the same maps in each run,
  // so a failure can be repeated.
  uint32_t state = 7;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state;
  };
  // 32767 is the largest count a map can have; 32768 is among the rejected files above.
  for (int n : {1, 2, 3, 49, 121, 1000, 32767}) {
    wafer w;
    w.WafDiam = 300;
    w.test_diam = 294;
    w.flat_ratio = n % 2 ? 1.0f : 0.98f;
    w.lot = "lot " + std::to_string(n);
    w.SetNop(static_cast<float>(n));
    for (int i = 0; i < n; ++i) {
      // Each draw has its own statement. Inside one argument list the order of the calls would be
      // up to the compiler, and so would the maps.
      const float x = static_cast<float>(next() % 300000) / 1000.0f - 150.0f;
      const float y = static_cast<float>(next() % 300000) / 1000.0f - 150.0f;
      // Exponents run from -4 to 7, which takes the values through small fractions as well as
      // numbers too long for plain digits.
      const float scale = std::pow(10.0f, static_cast<float>(next() % 12) - 4.0f);
      const float v = (static_cast<float>(next() % 200000) / 100000.0f - 1.0f) * scale;
      w.SetGridValue(x, y, v);
    }
    w.MaxMin();
    ScriptedPrompter prompter;
    const std::string path = dir.file("r" + std::to_string(n) + ".map");
    ASSERT_TRUE(SaveMapFile(w, path, prompter));
    wafer back;
    ASSERT_TRUE(ReadMapFile(back, path, prompter)) << n;
    ASSERT_EQ(back.siteCount(), n);
    EXPECT_EQ(back.WafDiam, w.WafDiam);
    EXPECT_EQ(back.test_diam, w.test_diam);
    // Only whether the ratio is 1 survives a save, so the two are compared on that alone.
    EXPECT_EQ(back.flat_ratio == 1.0f, w.flat_ratio == 1.0f);
    EXPECT_EQ(back.lot, w.lot);
    // The file's short number field drops digits, so the original Single cannot be expected back.
    // Formatting and parsing the original the same way gives the value the file can hold, and that
    // one must match exactly.
    auto field = [](float v) { return static_cast<float>(NumberPrefix(FormatMapNumber(v))); };
    for (int i = 1; i <= n; ++i) {
      ASSERT_EQ(back.siteX(i), field(w.siteX(i))) << n << ":" << i;
      ASSERT_EQ(back.siteY(i), field(w.siteY(i))) << n << ":" << i;
      ASSERT_EQ(back.siteValue(i), field(w.siteValue(i))) << n << ":" << i;
    }
  }
}

TEST(SaveMapFile, HugeValuesSurviveInExponentForm) {
  TempDir dir;
  ScriptedPrompter prompter;
  wafer w;
  w.WafDiam = 200;
  w.test_diam = 190;
  w.flat_ratio = 1;
  w.SetNop(3);
  // The nearest Single is 123456792. Seven significant digits would bring back 123456800, so the
  // saved text has to carry more than that.
  w.SetGridValue(0, 0, 123456789.0f);
  w.SetGridValue(1, 0, -12345678.0f);
  w.SetGridValue(2, 0, 2.5e12f);
  ASSERT_TRUE(SaveMapFile(w, dir.file("big.map"), prompter));
  wafer back;
  ASSERT_TRUE(ReadMapFile(back, dir.file("big.map"), prompter));
  EXPECT_EQ(back.siteValue(1), 123456789.0f);
  EXPECT_EQ(back.siteValue(2), -12345678.0f);
  EXPECT_EQ(back.siteValue(3), 2.5e12f);
}

TEST(SaveMapFile, FailureReportsAndKeepsFlags) {
  TempDir dir;
  ScriptedPrompter prompter;
  wafer w = sampleMap();
  const std::string path = dir.file("missing-folder/out.map");
  EXPECT_FALSE(SaveMapFile(w, path, prompter));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Error occured while writing map file" + path);
  EXPECT_EQ(prompter.shown[0].title, "Write Error");
  EXPECT_TRUE(prompter.shown[0].systemModal);
  // The map still counts as unsaved after the failure, so the flags must not be cleared before the
  // write has succeeded.
  EXPECT_TRUE(w.Save);
  EXPECT_TRUE(w.NewFile);
}

// A write that fails part-way (here: the file size limit) must leave the old file whole.
TEST(SaveMapFile, InterruptedWriteKeepsThePreviousFile) {
  TempDir dir;
  const std::string path = dir.file("keep.map");
  test::writeBytes(path, "previous contents");
  wafer w;
  w.flat_ratio = 1;
  w.SetNop(5000);
  // Each site line takes 40 bytes, so 5000 of them make about 200000, far past the 4096 allowed
  // below.
  for (int i = 0; i < 5000; ++i) w.SetGridValue(1, 2, 3);

  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
  // save can report.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = old;
  // Only the soft limit is lowered; with the hard limit unchanged, the old value can be set again
  // without privileges.
  tight.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  ScriptedPrompter prompter;
  const bool saved = SaveMapFile(w, path, prompter);
  // The limit holds for the whole process, so it is lifted before anything else is written, and
  // before the handler returns, so that the signal cannot strike in between.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(test::readBytes(path), "previous contents");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temp file left
}

}  // namespace
}  // namespace delvaris
