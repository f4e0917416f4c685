/*
 * Checks which import kinds a text or file is taken for, in what order and with what lead.
 * Fixtures from the data folder, maps written by SaveMapFile and hand-built near misses go through
 * DetectKinds for bytes or DetectFileKinds for a path; namesOf() reduces the answer to names and
 * ClearlyAhead judges the gap between scores. Further tests cover files longer than the part that
 * is read, paths without readable text, and damaged input, where the order and range of the scores
 * matter rather than the kind. The last one ties the detector's names to the import menu.
 */
#include "import/kind_detector.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "import/ascii_marks.h"
#include "import/kind_marks.h"
#include "model/map_file.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

using Names = std::vector<std::string>;

Names namesOf(const std::vector<DetectedKind>& kinds) {
  Names names;
  for (const auto& k : kinds) names.push_back(k.name);
  return names;
}

std::string fixture(const std::string& name) { return test::readBytes(std::string(TEST_DATA_DIR) + "/" + name); }

// What each fixture is taken for: the kinds named, best first, and whether the first
// is clearly ahead. A fixture that its reader refuses says why it still has its kind.
struct Expected {
  Names kinds;
  // An expectation without kinds needs false here, because ClearlyAhead is false for an empty
  // answer.
  bool clear = true;
};

// Keys are paths relative to the data folder with forward slashes, and the part before the slash
// must equal the first kind expected. A new fixture needs an entry here, or the test below fails.
const std::map<std::string, Expected> kFixtures = {
    {"4d/sites_48.dat", {{"4d"}}},  // no polar pattern: refused, but the probe's layout
    {"4d/sites_49.dat", {{"4d"}}},
    {"ascii/blank_crlf.txt", {{"ascii"}}},
    {"ascii/not_a_number.txt", {{}, false}},  // a word for a number: no table of numbers
    {"ascii/semicolon_lf_de.txt", {{"ascii"}}},
    {"jenoptik/no_diameter.txt", {{"jenoptik"}}},  // refused for the missing diameter
    {"jenoptik/one_column_lf.txt", {{"jenoptik"}}},
    {"jenoptik/two_columns_150.txt", {{"jenoptik"}}},
    {"map/not_a_map.map", {{}, false}},  // the first line, but no sites
    {"nicolet/one_column_lf.txt", {{"nicolet"}}},
    {"nicolet/two_columns.txt", {{"nicolet"}}},
    {"opus/pattern_121_lf.txt", {{"opus"}}},
    {"plasmos/lot_50_sites.txt", {{"plasmos"}}},  // refused: 50 sites make no pattern
    {"plasmos/lot_slots_1_and_3.txt", {{"plasmos"}}},
    {"plasmos/single_one_column_lf.txt", {{"plasmos"}}},
    {"plasmos/single_three_columns.txt", {{"plasmos"}}},
    {"prometrix/one_record_9_lf.txt", {{"prometrix"}}},
    {"prometrix/three_records_9.txt", {{"prometrix"}}},
    {"prometrix/unsupported_50.txt", {{"prometrix"}}},  // refused: N = 50
    {"prometrix-uv/two_records_missing_site.txt", {{"prometrix-uv"}}},
    {"prometrix-uv/unsupported_50_sites.txt", {{"prometrix-uv"}}},  // refused: 50 sites
    {"resmap/sized_two_columns.txt", {{"resmap"}}},
    {"resmap/unsized_one_column_lf.txt", {{"resmap"}}},
    {"resmap/y_before_x.txt", {{"resmap"}}},  // refused: no X-then-Y record, names still there
    {"rs100/no_site_count.csv", {{"rs100"}}},  // refused: no site count
    {"rs100/polar_raw_only_lf.csv", {{"rs100"}}},
    {"rs100/site_outside_test_circle.csv", {{"rs100"}}},  // refused by the site check only
    {"rs100/xy_two_columns.csv", {{"rs100"}}},
    // The two ellipsometers write the same file.
    {"rudolph/largest_point_lf.txt", {{"rudolph", "sopra"}, false}},
    {"rudolph/two_records_9pt.txt", {{"rudolph", "sopra"}, false}},
    {"thermawave/fixed_no_x_pos.txt", {{"thermawave"}}},  // refused: no "X Pos"
    {"thermawave/fixed_two_records.txt", {{"thermawave"}}},
    {"thermawave/old_layout_lf.txt", {{"thermawave"}}},
};

// Walks the folder rather than the table, so a file without an entry is reported, and the count at
// the end finds entries without a file.
TEST(KindDetector, EveryFixtureIsTakenForItsOwnKindOnly) {
  std::set<std::string> seen;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TEST_DATA_DIR)) {
    if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
    const std::string name = std::filesystem::relative(entry.path(), TEST_DATA_DIR).generic_string();
    const auto expected = kFixtures.find(name);
    if (expected == kFixtures.end()) {
      ADD_FAILURE() << name << ": a fixture without an expected kind";
      continue;
    }
    seen.insert(name);
    const auto kinds = DetectFileKinds(entry.path().string());
    EXPECT_EQ(namesOf(kinds), expected->second.kinds) << name;
    EXPECT_EQ(ClearlyAhead(kinds), expected->second.clear) << name;
    // Reading through the path and handing over the bytes must agree in scores too, not just in
    // names.
    EXPECT_EQ(kinds, DetectKinds(test::readBytes(entry.path().string()))) << name;
    // The folder names the kind.
    if (!expected->second.kinds.empty()) {
      EXPECT_EQ(expected->second.kinds.front(), name.substr(0, name.find('/'))) << name;
    }
  }
  // Only names found in the table get into the set, so equal sizes mean that each entry had its
  // file.
  EXPECT_EQ(seen.size(), kFixtures.size()) << "a fixture of the table is missing";
}

// Lays the sites on a spiral, 0.7 rad apart, with the first at the centre. The square root spreads
// them evenly over the area and keeps them inside the test radius of 95: with 49 sites the last
// lies at 90 * sqrt(48 / 49), about 89.1. The number of sites is set before the values go in, and
// MaxMin runs once they are all there.
wafer demoMap(int sites, float flatRatio, const std::function<float(int)>& value) {
  wafer w;
  w.reset();
  w.WafDiam = 200;
  w.WaferOrigRad = 100;
  w.test_diam = 190;
  w.flat_ratio = flatRatio;
  w.Meas_unit = "Ohm/sq";
  w.SetNop(static_cast<float>(sites));
  for (int i = 0; i < sites; ++i) {
    const float a = static_cast<float>(i) * 0.7f, r = 90.0f * std::sqrt(static_cast<float>(i) / sites);
    w.SetGridValue(r * std::cos(a), r * std::sin(a), value(i));
  }
  w.MaxMin();
  return w;
}

// Maps as the program saves them (the demo maps are written the same way), including
// remarks that carry other kinds' marks.
TEST(KindDetector, SavedMapsAreMaps) {
  test::TempDir dir;
  SilentPrompter quiet;
  struct Case {
    const char* file;
    wafer map;
  };
  std::vector<Case> cases = {
      {"polar49.map", demoMap(49, 1, [](int i) { return 98.0f + 0.1f * i; })},
      {"flat121.map", demoMap(121, 0.98f, [](int i) { return 5200.0f - 3.5f * i; })},
      {"dense300.map", demoMap(300, 1, [](int i) { return 1000.0f + 0.25f * i; })},
      {"one.map", demoMap(1, 1, [](int) { return 0.0f; })},
      {"wide.map", demoMap(9, 1, [](int i) { return i % 2 ? -1.5e9f : 1e-12f; })},
      {"remarks.map", demoMap(25, 1, [](int i) { return static_cast<float>(i); })},
  };
  // This refers to the last element, so the remarks map must stay at the end of the list and the
  // vector must not grow afterwards.
  wafer& remarks = cases.back().map;
  remarks.special = "Operator: Anna";
  remarks.equip = "JENOPTIK - Thermal Wave Inspection System";
  remarks.wafer_ = "1 2 3";
  remarks.lot = "0 <X,Y,Rs>";
  remarks.meq = "-------";
  for (auto& c : cases) {
    const std::string path = dir.file(c.file);
    ASSERT_TRUE(SaveMapFile(c.map, path, quiet)) << c.file;
    const auto kinds = DetectFileKinds(path);
    EXPECT_EQ(namesOf(kinds), Names{"map"}) << c.file;
    EXPECT_TRUE(ClearlyAhead(kinds)) << c.file;
  }
}

// Changes the first occurrence only. A missing text is reported as a failure, since the case would
// otherwise run on unchanged input and could pass for the wrong reason. EXPECT is used because
// ASSERT needs a function that returns void.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Each line holds i, 2i and 1.5, so a count of 3 with a blank gives "0 0 1.5", "1 2 1.5" and "2 4
// 1.5".
std::string numberLines(int count, const std::string& sep) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::to_string(i) + sep + std::to_string(2 * i) + sep + "1.5\r\n";
  return text;
}

TEST(KindDetector, NearMissesAndPlainTables) {
  const std::string map = fixture("map/not_a_map.map");
  // Count, diameters, notch, eight remarks, an empty line, two headings, one site.
  const std::string validMap =
      replaced(map, " 0 \r\n", " 1 \r\n200\r\n190\r\n1\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nh\r\nh\r\n") +
      "    1 | 0 | 0 | 5\r\n";
  std::string opusLike;  // four numbers, then 121 and 121 values: both value-only formats
  // Runs 126 times: i = 0 to 3 give the four numbers, i = 4 gives the count 121 and the rest give
  // the 121 values.
  for (int i = 0; i < 4 + 1 + 121; ++i) opusLike += (i == 4 ? "121" : std::to_string(i) + ".5") + "\n";
  struct Case {
    const char* what;
    std::string text;
    Names kinds;
    bool clear;
  };
  // Most near misses change a single mark in a text that is otherwise recognised, which shows that
  // the mark is required. The PLASMOS case has site lines of 1 + 34 + 15 = 50 characters, one
  // short of what counts as data. The NUL case passes its length of 15, because a string made from
  // the bare literal would end at the zero byte.
  const Case cases[] = {
      {"a whole map", validMap, {"map"}, true},
      {"blanks before the first line", "  " + validMap, {"map"}, true},
      {"another first line", replaced(validMap, "3.0", "2.0"), {}, false},
      {"the first line in other letters", replaced(validMap, "Data File", "data file"), {}, false},
      {"a site line without bars", replaced(validMap, "    1 | 0 | 0 | 5", "    1 0 0 5"), {}, false},
      {"a map without its last site line", replaced(validMap, "    1 | 0 | 0 | 5\r\n", ""), {}, false},
      {"a signature in other letters", replaced(fixture("jenoptik/two_columns_150.txt"), "JENOPTIK", "Jenoptik"),
       {"jenoptik"}, true},
      {"no Cassette column", replaced(fixture("prometrix-uv/two_records_missing_site.txt"), "Cassette", "Slot"),
       {}, false},
      {"no record separators", replaced(fixture("prometrix/one_record_9_lf.txt"), "-------", "======="), {}, false},
      {"lower-case keys",
       replaced(replaced(fixture("rs100/polar_raw_only_lf.csv"), "Operator:", "operator:"), "Good Data Points:",
                "good data points:"),
       {}, false},
      {"site lines of 50 characters", std::string("PLASMOS\r\n\r\n\r\n\r\nL\r\nS\r\n") + "0" + std::string(34, ' ') +
                                          "1.0 2.0 3.0 4.0\r\n",
       {}, false},
      {"empty", "", {}, false},
      {"NUL bytes", std::string("1 2 3\r\n4 5 6\0\r\n", 15), {}, false},
      {"control bytes", "1 2 3\r\n\x01\x02\x03\x04\r\n4 5 6\r\n", {}, false},
      {"blank table", numberLines(30, "  "), {"ascii"}, true},
      {"tab table", numberLines(30, "\t"), {"ascii"}, true},
      {"semicolon table, decimal commas", "1,5;2;3,25\r\n-4;5,5;6\r\n", {"ascii"}, true},
      {"comma table", numberLines(30, ","), {"ascii"}, true},
      // Its fifth field is 9 and numbers follow: the probe's reader would take it too.
      {"comma table the probe takes", "1,2,3\r\n4,9,6\r\n7,8,9\r\n10,11,12\r\n13,14,15\r\n", {"ascii", "4d"}, true},
      {"numbers only, 121 in field 5", opusLike, {"4d", "opus"}, false},
      {"a header line over a table", "x y value\r\n" + numberLines(3, " "), {}, false},
      {"a blank line at the end", numberLines(3, " ") + "\r\n", {}, false},
      {"prose", "Dear reader,\nthis is a letter: nothing to measure.\n", {}, false},
  };
  for (const Case& c : cases) {
    const auto kinds = DetectKinds(c.text);
    EXPECT_EQ(namesOf(kinds), c.kinds) << c.what;
    EXPECT_EQ(ClearlyAhead(kinds), c.clear) << c.what;
  }
  // A damaged signature lowers the score but not the kind.
  const std::string jenoptik = fixture("jenoptik/two_columns_150.txt");
  EXPECT_LT(DetectKinds(replaced(jenoptik, "JENOPTIK", "Jenoptik")).front().score,
            DetectKinds(jenoptik).front().score);
}

// A word in a field or a line of only two numbers leaves no delimiter at all, and several blanks
// in a row still count as the blank.
TEST(KindDetector, AsciiDelimiterIsTheOneTheTableTakes) {
  const std::pair<std::string, std::optional<std::string_view>> cases[] = {
      {numberLines(3, "   "), " "},    {numberLines(3, "\t"), "\t"}, {"1,5;2;3\r\n", ";"},
      {numberLines(3, ","), ","},      {"1;x;3\r\n", std::nullopt},  {"1 2\r\n", std::nullopt},
  };
  for (const auto& [text, delimiter] : cases)
    EXPECT_EQ(AsciiTableDelimiter(MakeFileHead(text, false)), delimiter) << text;
}

// A file grown past 64 KiB by repeating a block: only its head is read, cut inside a line.
TEST(KindDetector, FilesLongerThanTheHead) {
  struct Case {
    const char* fixture;
    std::string block;  // empty: the fixture's last line; else chosen so the head ends inside a line
  };
  const Case cases[] = {
      {"ascii/blank_crlf.txt", "4   5 6\r\n-4 5 6\r\n"},
      {"rs100/xy_two_columns.csv", ""},
      {"prometrix/three_records_9.txt", ""},
      {"prometrix-uv/two_records_missing_site.txt", ""},
      {"thermawave/fixed_two_records.txt", ""},
      {"thermawave/old_layout_lf.txt", ""},
      {"rudolph/largest_point_lf.txt", "Point 5\nX: -39.22 Y: -45.41 T: 504.0\n"},
      {"plasmos/single_one_column_lf.txt", ""},
      {"jenoptik/one_column_lf.txt", ""},
      {"nicolet/one_column_lf.txt", "01\t3.140\t50.0\t270.0\t\n01\t3.15\t50.0\t90.0\t\n"},
      {"resmap/sized_two_columns.txt", ""},
      {"4d/sites_49.dat", ""},
      {"opus/pattern_121_lf.txt", ""},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    std::string text = fixture(c.fixture);
    std::string block = c.block;
    if (block.empty()) {
      const auto end = text.find_last_not_of("\r\n");
      // Takes the last line together with its line end. If the text has no earlier line break, the
      // search gives npos, and npos + 1 wraps to 0, so the whole text is repeated.
      block = text.substr(text.find_last_of('\n', end) + 1);
    }
    while (text.size() < kDetectHeadBytes + 5000) text += block;
    // Guards the test itself: if the last byte read were a line end, the cut would fall between
    // lines and a half line would never be tried.
    ASSERT_EQ(std::string("\r\n").find(text[kDetectHeadBytes - 1]), std::string::npos)
        << c.fixture << ": the head should end inside a line";
    const std::string path = dir.file("big");
    test::writeBytes(path, text);
    // The short fixture sets the expectation, so growing the file must change neither the kinds
    // nor their order, whether the detector gets the path or the whole text.
    const Names small = namesOf(DetectKinds(fixture(c.fixture)));
    EXPECT_EQ(namesOf(DetectFileKinds(path)), small) << c.fixture;
    EXPECT_EQ(namesOf(DetectKinds(text)), small) << c.fixture;
  }
  // A map with more sites than the head holds.
  SilentPrompter quiet;
  // The site count in the saved file promises 4000 lines, more than the head can hold, and the map
  // must still be recognised.
  wafer big = demoMap(4000, 1, [](int i) { return static_cast<float>(i); });
  ASSERT_TRUE(SaveMapFile(big, dir.file("big.map"), quiet));
  ASSERT_GT(std::filesystem::file_size(dir.file("big.map")), kDetectHeadBytes);
  EXPECT_EQ(namesOf(DetectFileKinds(dir.file("big.map"))), Names{"map"});
}

TEST(KindDetector, WhatIsNoReadableTextFitsNoKind) {
  test::TempDir dir;
  test::writeBytes(dir.file("empty"), "");
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);  // opening it must not wait for a writer
  for (const std::string& path : {dir.file("missing"), dir.path().string(), dir.file("empty"), dir.file("fifo")})
    EXPECT_TRUE(DetectFileKinds(path).empty()) << path;
}

// Every fixture cut short anywhere, with bytes changed, and texts made of one mark
// repeated: never an exception, scores in range, best first.
TEST(KindDetector, AnyTextGivesAnOrderedAnswer) {
  // The ASSERT leaves only this lambda, so after an exception the remaining texts are still tried.
  const auto check = [](std::string_view text, const std::string& what) {
    std::vector<DetectedKind> kinds;
    ASSERT_NO_THROW(kinds = DetectKinds(text)) << what;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      EXPECT_TRUE(kinds[i].score >= 1 && kinds[i].score <= 100) << what;
      if (i > 0) {
        EXPECT_GE(kinds[i - 1].score, kinds[i].score) << what;
      }
    }
  };
  // A fixed start value makes the damage the same in each run, so a failure can be repeated. The
  // unsigned arithmetic wraps by definition.
  uint32_t state = 12345;
  for (const auto& [name, expected] : kFixtures) {
    const std::string text = fixture(name);
    // The step gives at most 60 cuts per fixture, starting with the empty text; a text shorter
    // than 60 bytes is cut at each position.
    for (std::size_t cut = 0; cut <= text.size(); cut += 1 + text.size() / 60) check(text.substr(0, cut), name);
    for (int round = 0; round < 40; ++round) {
      std::string damaged = text;
      state = state * 1664525u + 1013904223u;
      // The literal has 12 characters, so an index of 12 picks its closing zero byte and puts a
      // NUL into the text as well.
      if (!damaged.empty()) damaged[state % damaged.size()] = static_cast<char>(",|<>:\t\r\n0-e#"[state % 13]);
      check(damaged, name);
    }
  }
  // Each mark is tried in a text shorter than the head and in one that runs past it.
  for (const char* mark : {",", "<", ">", "|", "\t", "0 ", "-------", "Cassette,", "Point 1\n", "X Pos ", ":", "\""})
    for (std::size_t size : {std::size_t{1000}, kDetectHeadBytes + 100}) {
      std::string text;
      while (text.size() < size) text += mark;
      check(text, mark);
    }
}

// A lead of 20 points, 75 to 55, is enough and 19 is not. A single kind is ahead however low its
// score.
TEST(KindDetector, ClearlyAheadNeedsAMargin) {
  EXPECT_FALSE(ClearlyAhead({}));
  EXPECT_TRUE(ClearlyAhead({{"ascii", 10}}));
  EXPECT_TRUE(ClearlyAhead({{"ascii", 75}, {"4d", 55}}));
  EXPECT_FALSE(ClearlyAhead({{"ascii", 75}, {"4d", 56}}));
  EXPECT_FALSE(ClearlyAhead({{"rudolph", 100}, {"sopra", 95}}));
}

// The names after "map" and the import kinds of the menu must match one to one: insert() fails
// when two names lead to the same kind, and comparing the sets finds a kind that no name reaches.
// The ASSERTs come before front() and *kind, which need something to be there.
TEST(KindDetector, EveryImportKindHasARecogniser) {
  const auto names = DetectableKinds();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "map");
  EXPECT_FALSE(ImportKindOfDetected("map"));
  std::set<ImportKind> kinds;
  for (std::size_t i = 1; i < names.size(); ++i) {
    const auto kind = ImportKindOfDetected(names[i]);
    ASSERT_TRUE(kind) << names[i];
    EXPECT_TRUE(kinds.insert(*kind).second) << names[i];
  }
  EXPECT_EQ(kinds, std::set<ImportKind>(std::begin(kImportMenuOrder), std::end(kImportMenuOrder)));
  EXPECT_EQ(ImportKindOfDetected("prometrix-uv"), ImportKind::PrometrixUv);
  EXPECT_FALSE(ImportKindOfDetected("unknown"));
}

}  // namespace
}  // namespace delvaris
