/*
 * Exercises the SPC path from map files to the finished displays: loading, file rows, global and
 * trend statistics, chart, sorting, tile layout and options. Session tests write maps into an
 * SpcFolder, load them into an SpcSession and read its rows and panels; the others call the
 * calculating functions directly with small hand-worked data. Two conventions run through the
 * cases: values exactly on a control limit are not counted as outside, and a file's number
 * reflects its place among the loaded files, whatever order the list is sorted in.
 */
#include <gtest/gtest.h>

#include "spc/spc_session.h"
#include "spc/tile_layout.h"
#include "spc/trend_sort.h"
#include "spc_fixtures.h"

namespace delvaris {
namespace {

using test::MapOf;
using test::ScriptedPrompter;
using test::SpcFolder;

// The upper limit comes first, then the lower. The 80 and 120 are the user scale, which takes
// effect in mode 2.
SpcSettings Limits(float ucl, float lcl, int16_t mode = 0) { return SpcSettings{ucl, lcl, mode, 80, 120}; }

// Loads the maps in order; returns the session.
SpcSession Load(SpcFolder& folder, const std::vector<wafer>& maps, const SpcSettings& settings,
                const NumberLocale& locale = NumberLocale::point()) {
  std::vector<std::string> paths;
  // The names w1.map, w2.map and so on keep name order equal to load order for up to nine maps, so
  // the list's initial sort leaves them in place.
  for (std::size_t i = 0; i < maps.size(); ++i) paths.push_back(folder.add("w" + std::to_string(i + 1) + ".map", maps[i]));
  SpcSession session(locale);
  ScriptedPrompter prompter;
  NoProgress progress;
  session.load(paths, prompter, progress, folder.times(), settings);
  return session;
}

// Keeps the sequence of progress labels and notes whether end() was called. begin() goes through
// setLabel(), so both routes land in one list.
class RecordingProgress final : public ProgressReporter {
 public:
  std::vector<std::string> labels;
  bool hidden = false;
  void begin(const std::string& label, int, int) override { setLabel(label); }
  void setLabel(const std::string& label) override {
    // A label repeated directly after itself is stored once, so the expected list does not depend
    // on how often the loader refreshes it.
    if (labels.empty() || labels.back() != label) labels.push_back(label);
  }
  void setValue(int) override {}
  void end() override { hidden = true; }
};

TEST(SpcLoading, SkipsUnreadableFilesAndKeepsTheReadersMessage) {
  SpcFolder folder;
  const std::string a = folder.add("a.map", MapOf({1, 2, 3}), {2026, 1, 2, 3, 4});
  const std::string bad = folder.addBytes("bad.map", "not a map\r\n");
  const std::string b = folder.add("b.map", MapOf({4, 5.25f}));
  SpcSession session(NumberLocale::point());
  ScriptedPrompter prompter;
  RecordingProgress progress;
  // One bad file among three does not fail the load; the result stays true because two files were
  // read.
  ASSERT_TRUE(session.load({a, bad, b}, prompter, progress, folder.times(), Limits(10, 0)));

  EXPECT_EQ(session.files().count(), 2);
  // The refused file causes exactly one message, and that message names it.
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("bad.map"), std::string::npos);
  EXPECT_EQ(session.files().directory(), folder.dir().path().string() + "/");
  // Counting and loading both visit all three paths, the unreadable one included; the two
  // statistics steps follow once loading is done.
  EXPECT_EQ(progress.labels,
            (std::vector<std::string>{"Loading ...", "Count Files ...", "Count Files 1", "Count Files 2",
                                      "Count Files 3", "Load File: a.map", "Load File: bad.map", "Load File: b.map",
                                      "Make Trend Statistic ...", "Set global Statistic ..."}));
  EXPECT_TRUE(progress.hidden);

  // The second loaded file takes the place of the skipped one.
  const SpcRow& first = session.files().rows()[0];
  EXPECT_EQ(first.cells[kColFileName], "a.map");
  EXPECT_EQ(first.cells[kColDateTime], "2.1.2026 3:04");
  // The key runs from year to minute with zero padding, so comparing it as text gives time order.
  // The displayed form "2.1.2026 3:04" would not.
  EXPECT_EQ(first.cells[kColSortKey], "202601020304");
  // map() counts files from 1, whereas rows() is an ordinary vector counted from 0.
  EXPECT_EQ(session.files().map(1).FileDT, "2.1.2026 3:04");
  const SpcRow& second = session.files().rows()[1];
  // b.map was third in the request but is the second file loaded, so its number is 2 and no gap is
  // left for the bad file.
  EXPECT_EQ(second.index, 2);
  EXPECT_EQ(second.cells[kColIndex], "2");
  // (4 + 5.25) / 2 = 4.625 needs all three decimals, while the minimum 4 keeps a single one.
  EXPECT_EQ(second.cells[kColMean], "4.625");
  EXPECT_EQ(second.cells[kColMinimum], "4.0");
  EXPECT_EQ(second.cells[kColSites], "2");
}

TEST(SpcLoading, NoReadableFileLeavesTheSetEmpty) {
  SpcFolder folder;
  const std::string bad = folder.addBytes("bad.map", "x");
  SpcSession session(NumberLocale::point());
  ScriptedPrompter prompter;
  NoProgress progress;
  // One path exists with unreadable content and the other does not exist at all; each produces its
  // own message.
  EXPECT_FALSE(session.load({bad, folder.dir().file("missing.map")}, prompter, progress, folder.times(), Limits(1, 0)));
  EXPECT_FALSE(session.loaded());
  EXPECT_EQ(prompter.shown.size(), 2u);
}

TEST(SpcSummary, NumbersShowOneToThreeDecimals) {
  const struct {
    float v;
    const char* point;
    const char* comma;
  } cases[] = {{0, "0.0", "0,0"}, {12, "12.0", "12,0"}, {1.5f, "1.5", "1,5"}, {1.25f, "1.25", "1,25"},
               {3.14159f, "3.142", "3,142"}, {-0.0004f, "0.0", "0,0"}, {12345.6f, "12345.6", "12345,6"}};
  for (const auto& c : cases) {
    // Trailing zeros are dropped down to one decimal, and a negative value that rounds to zero
    // loses its sign: -0.0004 shows as 0.0.
    EXPECT_EQ(SummaryNumberText(c.v, NumberLocale::point()), c.point) << c.v;
    EXPECT_EQ(SummaryNumberText(c.v, NumberLocale::comma()), c.comma) << c.v;
  }
}

TEST(SpcGlobalStatistics, PanelTextsAndCounts) {
  SpcFolder folder;
  // 10, 10 and 11 sites; one site exactly at UCL and one exactly at LCL are not counted.
  std::vector<float> a(10, 100.0f), b(10, 120.0f), c(11, 130.0f);
  a[0] = 90;   // at LCL
  b[0] = 150;  // at UCL
  c[0] = 80;   // below LCL
  c[1] = 150.5f;  // above UCL
  const SpcSession s = Load(folder, {MapOf(a), MapOf(b), MapOf(c)}, Limits(150, 90));
  const GlobalPanel p = s.globalPanel();
  EXPECT_EQ(p.files, "3");
  EXPECT_EQ(p.sites, "31");
  // 31 sites in 3 files are 10.33 per file, shown as a whole number.
  EXPECT_EQ(p.sitesPerFile, "10");
  EXPECT_EQ(p.statistics.title, "Global Statistics");
  EXPECT_EQ(p.statistics.maximum, "150.50");
  EXPECT_EQ(p.statistics.minimum, "80.00");
  EXPECT_EQ(p.statistics.range, "70.50");
  EXPECT_EQ(p.statistics.ucl, "150.00");
  EXPECT_EQ(p.statistics.lcl, "90.00");
  EXPECT_EQ(p.statistics.above_ucl, "1");
  EXPECT_EQ(p.statistics.below_lcl, "1");
  // This is the range over the sum of the extremes: 70.5 / (150.5 + 80) = 0.3059. The mean plays
  // no part in it.
  EXPECT_EQ(p.statistics.hi_lo, "30.59 %");
  EXPECT_FALSE(p.statistics.rel_std_dev.empty());
  EXPECT_EQ(p.statistics.rel_std_dev.substr(p.statistics.rel_std_dev.size() - 2), " %");
}

TEST(SpcGlobalStatistics, SmallValuesKeepTwoIntegerDigitsAndZeroMeanHasNoRelativeDeviation) {
  SpcFolder folder;
  const SpcSession s = Load(folder, {MapOf({-1, 1}), MapOf({-2, 2})}, Limits(1, -1));
  const GlobalPanel p = s.globalPanel();
  EXPECT_EQ(p.statistics.mean, "00.00");
  EXPECT_EQ(p.statistics.maximum, "02.00");
  EXPECT_EQ(p.statistics.minimum, "-02.00");
  EXPECT_EQ(p.statistics.rel_std_dev, "");
  // Maximum 2 and minimum -2 add up to 0, so the plain quotient would divide by zero; the result
  // is shown as zero instead.
  EXPECT_EQ(p.statistics.hi_lo, "0.00 %");
  // Only 2 lies above the limit 1, because the site with value 1 sits exactly on it. The lower
  // side mirrors this with -2 and -1.
  EXPECT_EQ(p.statistics.above_ucl, "1");
  EXPECT_EQ(p.statistics.below_lcl, "1");
}

TEST(SpcGlobalStatistics, CoversSetsBeyondOneMapsSiteLimit) {
  // 40 files of 1000 sites: more sites than one map may hold.
  std::vector<std::unique_ptr<wafer>> maps;
  // File f holds 1000 copies of f, so the overall mean is (0 + 39) / 2 = 19.5 and the extremes
  // come from the first and last file.
  for (int f = 0; f < 40; ++f) maps.push_back(std::make_unique<wafer>(MapOf(std::vector<float>(1000, f))));
  const GlobalStatistics g = MakeGlobalStatistic(maps, 100, -1);
  EXPECT_EQ(g.sites, 40000);
  EXPECT_EQ(g.sitesPerFile, 1000);
  EXPECT_FLOAT_EQ(g.mean, 19.5f);
  EXPECT_EQ(g.maxi, 39.0f);
  EXPECT_EQ(g.mini, 0.0f);
}

TEST(SpcTrendStatistics, LimitCountersAreStrict) {
  // Means 10, 12, 14: the mean equal to UCL 14 is not above it, the one equal to LCL 10
  // not below it; minimum 9 is below, maximum 15 above.
  const std::vector<FileSummary> files = {
      {9, 11, 10, 1, 2, 20, 5}, {11, 13, 12, 1, 2, 16, 5}, {13, 15, 14, 1, 2, 14, 6}};
  NoProgress progress;
  // The limits are passed upper first. Each summary lists minimum, maximum, mean, standard
  // deviation, range, high-low and sites, and each of these becomes a series with one point per
  // file.
  const TrendStatistics t = MakeTrendStatistic(files, 14, 10, progress);
  EXPECT_EQ(t.counts[kViewMean].aboveUcl, 0);
  EXPECT_EQ(t.counts[kViewMean].belowLcl, 0);
  // The minima are 9, 11 and 13, so one is below 10 and none above 14. The same two limits are
  // applied to the mean, minimum and maximum series alike.
  EXPECT_EQ(t.counts[kViewMinimum].belowLcl, 1);
  EXPECT_EQ(t.counts[kViewMinimum].aboveUcl, 0);
  EXPECT_EQ(t.counts[kViewMaximum].aboveUcl, 1);
  EXPECT_EQ(t.series[kViewMean].GetNop(), 3.0f);
  // This averages the file means, (10 + 12 + 14) / 3; it is not weighted by the number of sites,
  // which differs between the files.
  EXPECT_FLOAT_EQ(t.series[kViewMean].mean, 12.0f);
  EXPECT_EQ(t.series[kViewSites].maxi, 6.0f);
  EXPECT_EQ(t.series[kViewHighLow].mini, 14.0f);

  const StatisticsTexts mean = ViewPanelTexts(t, kViewMean, NumberLocale::point());
  EXPECT_EQ(mean.title, "Mean Statistics");
  EXPECT_EQ(mean.mean, "12.00");
  EXPECT_EQ(mean.above_ucl, "0");
  const StatisticsTexts sd = ViewPanelTexts(t, kViewStdDev, NumberLocale::comma());
  EXPECT_EQ(sd.title, "Std. Dev. Statistics");
  EXPECT_EQ(sd.mean, "1,000");  // a spread of at most 1: three decimals
  // The three deviations are all 1, so the series itself has no spread.
  EXPECT_EQ(sd.rel_std_dev, "0,00 %");
  EXPECT_EQ(sd.above_ucl, "");
  EXPECT_EQ(sd.below_lcl, "");
  EXPECT_EQ(ViewPanelTexts(t, kViewSites, NumberLocale::point()).title, "Number of sites Statistics");
}

// Builds a trend series without files. A series has no wafer positions, so its values are all
// entered at the same coordinates.
wafer Series(const std::vector<float>& values) {
  wafer w;
  w.SetNop(static_cast<float>(values.size()));
  for (float v : values) w.SetGridValue(0, 0, v);
  w.MaxMin();
  return w;
}

TEST(SpcTrendChart, AxisAndShownSeries) {
  const struct {
    const char* what;
    std::vector<float> values;
    int view;
    float ucl, lcl;
    double axisMin, axisMax;
    std::vector<int> shown;
  } cases[] = {
      {"sigma 0: mean +-1, sigma lines on the mean", {5, 5, 5}, kViewMean, 10, 0, 4, 6, {1, 2, 3, 4, 5, 6, 7, 9}},
      {"hundredths", {4.2f, 3.9f, 4.0f}, kViewMinimum, 4.2f, 3.95f, 3.9, 4.2, {3, 4, 9, 11, 12}},
      {"whole numbers", {12.6f, 3.2f, 8}, kViewMaximum, 20, 3.2f, 3, 13, {3, 4, 5, 9, 12}},
      {"no limits for std dev", {12.6f, 3.2f, 8}, kViewStdDev, 0, 100, 3, 13, {3, 4, 5, 9}},
  };
  // Lines falling outside the axis are hidden. In the hundredths case the mean is 4.033 and sigma
  // 0.153: one sigma up, 4.186, fits in 3.9 to 4.2, but one sigma down, 3.881, does not, so 3 and
  // 4 are shown without 5. With whole numbers, 3.2 to 12.6 widens to 3 to 13, which leaves out the
  // upper limit 20.
  for (const auto& c : cases) {
    const wafer series = Series(c.values);
    std::vector<SpcRow> rows(c.values.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The chart reads the column belonging to the view, so only that column and the file number
      // are filled.
      rows[i].shown[ViewColumn(c.view)] = c.values[i];
      rows[i].index = static_cast<int>(i) + 1;
    }
    const TrendChart chart = MakeTrendChart(series, c.view, rows, c.ucl, c.lcl);
    EXPECT_NEAR(chart.axisMin, c.axisMin, 1e-6) << c.what;
    EXPECT_NEAR(chart.axisMax, c.axisMax, 1e-6) << c.what;
    std::vector<int> shown;
    // Chart series are numbered from 1, so the loop skips entry 0.
    for (int k = 1; k <= kChartSeries; ++k)
      if (chart.shown[k]) shown.push_back(k);
    EXPECT_EQ(shown, c.shown) << c.what;
    ASSERT_EQ(chart.points.size(), c.values.size());
    EXPECT_EQ(chart.points[1], c.values[1]);
    // Position 2 counts from zero, but the value is the file's number, which starts at 1.
    EXPECT_EQ(chart.fileIndex[2], 3);
  }
  const TrendChart flat = MakeTrendChart(Series({5, 5}), kViewMean, {}, 0, 0);
  // With sigma 0, the mean line and the sigma lines on both sides coincide at 5. The levels are
  // set even though no rows were passed.
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(flat.level[k], 5.0) << k;
}

// Rows with a number, a text and a time in the columns that matter to the sort.
SpcRow Row(int index, double mean, const std::string& name, const std::string& key, const std::string& fab) {
  SpcRow r;
  r.index = index;
  r.shown[kColMean] = mean;
  r.cells[kColFileName] = name;
  r.cells[kColSortKey] = key;
  r.cells[kColDateTime] = "shown " + std::to_string(10 - index);  // sorts opposite to the key
  r.cells[kColFabName] = fab;
  return r;
}

// Reduces a list to its file numbers, which makes the expected orders short to write.
std::vector<int> Order(const std::vector<SpcRow>& rows) {
  std::vector<int> out;
  for (const SpcRow& r : rows) out.push_back(r.index);
  return out;
}

TEST(SpcSorting, EveryKeyAscendingAndStable) {
  const std::vector<SpcRow> rows = {Row(1, 10, "c.map", "202603041059", "B"), Row(2, 9.5, "a.map", "202603041007", "A"),
                                    Row(3, 100, "b.map", "202603040959", "B"), Row(4, 9.5, "d.map", "202512311200", "a")};
  const struct {
    const char* key;
    std::vector<int> order;
  } cases[] = {
      {"Mean", {2, 4, 1, 3}},          // numbers as numbers: 100 after 10; equal values keep their order
      {"Date Time", {4, 3, 2, 1}},     // by the hidden key; same hour, minutes decide
      {"File Name", {2, 3, 1, 4}},
      {"Fab Name", {2, 1, 3, 4}},      // texts as texts, stable among equals
      {"Minimum", {1, 2, 3, 4}},       // all equal: unchanged
      {"Special", {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    std::vector<SpcRow> sorted = rows;
    // Text comparison is case-sensitive: in Fab Name, "A" and "B" come before "a", which puts row
    // 4 last.
    SortRows(sorted, SortKeyByName(c.key));
    EXPECT_EQ(Order(sorted), c.order) << c.key;
  }
  // Every entry has a name and sorts without throwing away rows.
  for (int k = 0; k < kSortKeyCount; ++k) {
    std::vector<SpcRow> sorted = rows;
    SortRows(sorted, k);
    EXPECT_EQ(sorted.size(), rows.size());
    // Turning each key into its name and back must return the same key, which also rules out
    // duplicate names.
    EXPECT_EQ(SortKeyByName(kSortedByNames[k]), k);
  }
  // The chart sorts by file name first, so equal values follow their names.
  std::vector<SpcRow> chart = rows;
  SortRowsForChart(chart, SortKeyByName("Mean"));
  EXPECT_EQ(Order(chart), (std::vector<int>{2, 4, 1, 3}));
  std::vector<SpcRow> byFab = rows;
  SortRowsForChart(byFab, SortKeyByName("Fab Name"));
  // Rows 1 and 3 share fab "B". The plain sort keeps them as 1, 3; here b.map precedes c.map, so
  // they become 3, 1.
  EXPECT_EQ(Order(byFab), (std::vector<int>{2, 3, 1, 4}));
  // The file number and the hidden time key cannot be chosen for sorting, so both fall back to
  // Special.
  EXPECT_EQ(SortKeyOfColumn(kColSortKey), kColSpecial);
  EXPECT_EQ(SortKeyOfColumn(kColIndex), kColSpecial);
}

TEST(SpcSorting, SessionListStartsByFileName) {
  SpcFolder folder;
  std::vector<std::string> paths = {folder.add("z.map", MapOf({1})), folder.add("b.map", MapOf({2}))};
  SpcSession session(NumberLocale::point());
  ScriptedPrompter prompter;
  NoProgress progress;
  session.load(paths, prompter, progress, folder.times(), Limits(1, 0));
  // z.map was loaded first and keeps number 1 although it is listed second.
  EXPECT_EQ(Order(session.files().rows()), (std::vector<int>{2, 1}));
}

TEST(SpcTiles, LayoutArithmetic) {
  // Tiles 113 x 135, scroll bar 17: an area of 3 tiles and a bar, 2 rows high.
  const TileGrid g = LayoutTiles(3 * 113 + 17 + 5, 2 * 135 + 10, 17, 113, 135, 10);
  EXPECT_EQ(g.columns, 3);
  EXPECT_EQ(g.visibleRows, 2);
  EXPECT_EQ(g.offset, 1);  // Int(5 / 3)
  // Ten tiles in three columns need four rows, the last holding one tile.
  EXPECT_EQ(g.rows, 4);
  // A scroll step is half a tile, so the two rows out of view need four steps; four steps give the
  // offset 270, exactly two tiles of 135.
  EXPECT_EQ(g.scrollMaximum, 4);
  EXPECT_EQ(g.boardHeight, 4 * 135);
  const TilePlace tenth = TilePosition(g, 10, 113, 135);
  EXPECT_EQ(tenth.x, 1);
  EXPECT_EQ(tenth.y, 3 * 135);
  // Tiles are numbered from 1 and placed row by row: the sixth has zero-based index 5, hence row
  // 1, column 2.
  const TilePlace sixth = TilePosition(g, 6, 113, 135);
  EXPECT_EQ(sixth.x, 1 + 2 * 113);
  EXPECT_EQ(sixth.y, 135);
  EXPECT_EQ(TileScrollOffset(135, 1), 68);  // 67.5, half to even
  EXPECT_EQ(TileScrollOffset(135, 3), 202);  // 202.5
  EXPECT_EQ(TileScrollOffset(135, 4), 270);

  // All rows fit into the height here, so there is nothing to scroll.
  const TileGrid fits = LayoutTiles(500, 1000, 17, 113, 135, 10);
  EXPECT_EQ(fits.scrollMaximum, 0);
  // After the bar, 33 pixels are left, less than one tile; the column count still stays at one, so
  // the row calculation has a usable divisor.
  const TileGrid narrow = LayoutTiles(50, 100, 17, 113, 135, 3);
  EXPECT_EQ(narrow.columns, 1);
  EXPECT_EQ(narrow.rows, 3);
}

TEST(SpcTiles, BrowserScalingModes) {
  SpcFolder folder;
  for (int16_t mode : {0, 1, 2}) {
    SpcSession s = Load(folder, {MapOf({1, 3}), MapOf({2, 7})}, SpcSettings{0, 0, mode, 5, 6});
    const wafer& first = s.files().map(1);
    // Both arrays are indexed by mode: 0 uses the map's own range 1 to 3, 1 the range of the whole
    // set 1 to 7, and 2 the user scale 5 to 6.
    const float expectMax[] = {3, 7, 6}, expectMin[] = {1, 1, 5};
    EXPECT_EQ(first.maximal, expectMax[mode]) << mode;
    EXPECT_EQ(first.minimal, expectMin[mode]) << mode;
    // The list keeps the numbers as read.
    EXPECT_EQ(s.files().rows()[0].cells[kColRange], "2.0") << mode;
  }
}

TEST(SpcSession, NewLimitsRecountWithoutTheScalingsRange) {
  SpcFolder folder;
  SpcSession s = Load(folder, {MapOf({1, 3}), MapOf({2, 7})}, SpcSettings{2, 0, 2, 0, 100});
  // The maxima 3 and 7 both exceed 2; after the change to 5 only the 7 does.
  EXPECT_EQ(s.trend().counts[kViewMaximum].aboveUcl, 2);
  s.limitsChanged(SpcSettings{5, 0, 2, 0, 100});
  EXPECT_EQ(s.trend().counts[kViewMaximum].aboveUcl, 1);
  // The file ranges are 2 and 5. Mode 2 rescales the loaded maps to 0 to 100, so a recount based
  // on their current extremes would give 100.
  EXPECT_EQ(s.trend().series[kViewRange].maxi, 5.0f);  // not the user scale's 100
  EXPECT_EQ(s.globalPanel().statistics.ucl, "5.00");
}

// The view's within-file sigma comes from moving ranges, so it follows the order the
// chart shows (and the run rules judge), not the order the files were loaded in.
TEST(SpcSession, ViewCapabilityRunsInChartOrder) {
  SpcFolder folder;
  SpcSettings settings = Limits(100, 0);
  settings.tolerance = {0.0f, 30.0f};
  // Loaded (and named) with means 10, 20, 11, 21: moving ranges 10, 9, 10.
  SpcSession s = Load(folder, {MapOf({10}), MapOf({20}), MapOf({11}), MapOf({21})}, settings);
  // The mean moving range is 29 / 3, and 1.128 converts it to a sigma.
  EXPECT_NEAR(s.viewCapability(kViewMean).sigmaWithin, 29.0 / 3 / 1.128, 1e-9);
  // Sorted by mean: 10, 11, 20, 21, moving ranges 1, 9, 1.
  SortRowsForChart(s.files().rows(), SortKeyByName("Mean"));
  const Capability sorted = s.viewCapability(kViewMean);
  EXPECT_NEAR(sorted.sigmaWithin, 11.0 / 3 / 1.128, 1e-9);
  EXPECT_NEAR(*sorted.cp, 30 / (6 * (11.0 / 3 / 1.128)), 1e-9);
  // The overall sigma does not depend on the order.
  EXPECT_NEAR(sorted.sigmaOverall, s.trend().series[kViewMean].StdDev, 1e-4);
}

TEST(SpcOptions, Checks) {
  const SpcSettings stored{135, 125, 1, 80, 120};
  const struct {
    const char* what;
    SpcOptionsInput in;
    bool accepted;
    const char* message;
  } cases[] = {
      {"whole numbers equal", {"10.4", "10.3", true, true, "", ""}, true, ""},
      {"UCL below LCL", {"9", "10", true, true, "", ""}, false, "Upper Control Limit can not be lower than Lower Control Limit"},
      {"UCL out of range", {"32000", "10", true, true, "", ""}, false, "Upper Control Limit not valid\n"},
      {"LCL empty", {"1", "", false, true, "", ""}, false, "Lower Control Limit can not be empty\n"},
      {"min equals max", {"10", "1", true, false, "5", "5"}, false, "Maximum can not be lower than Minimum"},
      {"both refusals in one line", {"1", "2", true, false, "6", "5"}, false,
       "Upper Control Limit can not be lower than Lower Control LimitMaximum can not be lower than Minimum"},
      {"min not numeric", {"10", "1", true, false, "x", "5"}, false, "Minimum must be numeric\n"},
      {"user limits left empty", {"10", "1", true, false, "", ""}, false,
       "Minimum can not be empty\nMaximum can not be empty\n"},
      {"individual legend ignores the boxes", {"10", "1", false, true, "x", ""}, true, ""},
  };
  for (const auto& c : cases) {
    // Checking goes on after the first refusal, so one message can hold several texts. Refusals of
    // a single box end in a line break; those comparing two boxes do not.
    const SpcOptionsOutcome out = CheckSpcOptions(c.in, stored, NumberLocale::point());
    EXPECT_EQ(out.accepted, c.accepted) << c.what;
    EXPECT_EQ(out.message, c.message) << c.what;
  }
}

TEST(SpcOptions, WhatChanged) {
  const SpcSettings stored{135, 125, 2, 80, 120};
  const NumberLocale comma = NumberLocale::comma();
  const SpcOptionsInput same = SpcOptionsFrom(stored, comma);
  SpcOptionsOutcome out = CheckSpcOptions(same, stored, comma);
  ASSERT_TRUE(out.accepted);
  EXPECT_FALSE(out.cl_changed);
  EXPECT_FALSE(out.show_changed);
  EXPECT_EQ(out.settings, stored);

  SpcOptionsInput limits = same;
  // One edited box must raise only its own flag, so a new control limit does not cause the maps to
  // be shown again.
  limits.ucl = "140,5";
  out = CheckSpcOptions(limits, stored, comma);
  EXPECT_TRUE(out.cl_changed);
  EXPECT_FALSE(out.show_changed);
  EXPECT_EQ(out.settings.StdUCL, 140.5f);

  SpcOptionsInput scale = same;
  scale.maximum = "121";
  out = CheckSpcOptions(scale, stored, comma);
  EXPECT_TRUE(out.show_changed);
  EXPECT_EQ(out.settings.StdMax, 121.0f);

  SpcOptionsInput automatic = same;
  // Automatic scaling turns mode 2 into mode 1.
  automatic.automatic = true;
  out = CheckSpcOptions(automatic, stored, comma);
  EXPECT_TRUE(out.show_changed);
  EXPECT_EQ(out.settings.StdGlobalScale, 1);
  EXPECT_EQ(out.settings.StdMax, 120.0f);  // kept for the next time
}

}  // namespace
}  // namespace delvaris
