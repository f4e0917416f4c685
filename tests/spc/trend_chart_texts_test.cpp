/*
 * Covers the text and view logic around the trend chart without drawing anything: point labels and
 * tips, series names, tolerance lines, zoom spans, label thinning and the list copied as text.
 * Rows from rowOf feed the point texts and the list text. TrendZoom keeps the visible span in
 * point numbers starting at 1, and LabelledPoints takes such a span to choose which points get a
 * label.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "spc/trend_list_text.h"
#include "spc/trend_point_texts.h"
#include "spc/trend_sort.h"
#include "spc/trend_statistics.h"
#include "spc/trend_zoom.h"

namespace delvaris {
namespace {

// Cells not given explicitly hold "c" plus their column number, so a column that turns up in the
// wrong place can be recognized.
SpcRow rowOf(const std::string& name, const std::string& time, const std::string& mean) {
  SpcRow r;
  for (int c = 0; c < kSpcColumnCount; ++c) r.cells[static_cast<std::size_t>(c)] = "c" + std::to_string(c);
  r.cells[kColFileName] = name;
  r.cells[kColDateTime] = time;
  r.cells[kColMean] = mean;
  return r;
}

TEST(TrendPointTexts, LabelsAreFileTimesByDateTimeElsePlacesAndTipsNameFileAndValue) {
  const std::vector<SpcRow> rows = {rowOf("a.map", "04-Mar-26 10:30", "110.00"), rowOf("b.map", "05-Mar-26 11:00", "1.50")};
  // Labels depend on the sort key: times make sense only while the points run in time order,
  // otherwise the place in the chart is used.
  const auto byTime = TrendPointTexts(rows, kViewMean, kSortDateTime);
  ASSERT_EQ(byTime.size(), 2u);
  EXPECT_EQ(byTime[0].label, "04-Mar-26 10:30");
  EXPECT_EQ(byTime[1].tip, "b.map\nMean: 1.50");
  const auto byName = TrendPointTexts(rows, kViewMean, kColFileName);
  EXPECT_EQ(byName[0].label, "1");
  EXPECT_EQ(byName[1].label, "2");
  EXPECT_EQ(RuleMarkerTip(byName[1].tip, "Rule 1: x"), "b.map\nMean: 1.50\nRule 1: x");
  // Without an existing tip the rule text stands alone, with no line break before it.
  EXPECT_EQ(RuleMarkerTip("", "Rule 1: x"), "Rule 1: x");
}

TEST(TrendPointTexts, SeriesNamesAndToleranceLines) {
  EXPECT_EQ(TrendSeriesName(kMeasuredSeries), "Measured");
  EXPECT_EQ(TrendSeriesName(4), "Mean");
  EXPECT_EQ(TrendSeriesName(11), "UCL");
  EXPECT_EQ(TrendSeriesName(8), "");
  EXPECT_EQ(TrendSeriesName(10), "");
  TrendChart c;
  c.axisMin = 100;
  c.axisMax = 130;
  struct Case {
    int view;
    ToleranceLimits limits;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {kViewMean, {}, {}},
      {kViewMean, {105.0f, 125.0f}, {"USL", "LSL"}},
      {kViewMean, {95.0f, 125.0f}, {"USL"}},  // LSL below the axis
      {kViewMinimum, {std::nullopt, 130.0f}, {"USL"}},
      {kViewStdDev, {105.0f, 125.0f}, {}},  // a σ series has no limits
  };
  for (const Case& k : cases) {
    std::vector<std::string> names;
    // The lines come upper limit first. A limit exactly on the axis end, such as 130, is still
    // drawn.
    for (const ToleranceLine& l : ToleranceLines(c, k.view, k.limits)) names.push_back(l.name);
    EXPECT_EQ(names, k.names) << "view " << k.view;
  }
}

TEST(TrendZoom, SpansStayInsideTheSeriesAndResetGivesItAllBack) {
  TrendZoom z;
  // The full span reaches half a point beyond each end, so the first and last points do not sit on
  // the border.
  z.reset(10);
  EXPECT_EQ(z.from(), 0.5);
  EXPECT_EQ(z.to(), 10.5);
  EXPECT_FALSE(z.zoomed());
  // The ends may arrive in either order, as when dragging from right to left.
  z.setSpan(7, 3);
  EXPECT_EQ(z.from(), 3);
  EXPECT_EQ(z.to(), 7);
  EXPECT_TRUE(z.zoomed());
  // The width of 4 is kept: the span ends at 10.5 and therefore starts at 6.5.
  z.pan(100);  // stops at the end, keeping the width
  EXPECT_EQ(z.from(), 6.5);
  EXPECT_EQ(z.to(), 10.5);
  z.pan(-100);
  EXPECT_EQ(z.from(), 0.5);
  EXPECT_EQ(z.to(), 4.5);
  z.setSpan(5, 5.1);  // never narrower than one point
  EXPECT_NEAR(z.to() - z.from(), 1.0, 1e-9);
  z.zoomAt(5, 100);  // never wider than the series
  EXPECT_EQ(z.from(), 0.5);
  EXPECT_EQ(z.to(), 10.5);
  // Both distances from 3 are halved: 2.5 to the left becomes 1.25 and 7.5 to the right becomes
  // 3.75, giving 1.75 to 6.75.
  z.zoomAt(3, 0.5);  // the value under the pointer stays put
  EXPECT_DOUBLE_EQ(z.from(), 1.75);
  EXPECT_DOUBLE_EQ(z.to(), 6.75);
  z.reset(10);
  EXPECT_FALSE(z.zoomed());
}

TEST(TrendZoom, LabelledPointsAreAsManyAsFit) {
  struct Case {
    double from, to;
    int points;
    double pixelsPerPoint, labelWidth;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {0.5, 5.5, 5, 100, 60, {1, 2, 3, 4, 5}},           // room for every label
      {0.5, 10.5, 10, 40, 60, {1, 3, 5, 7, 9}},          // every second
      {0.5, 30.5, 30, 10, 60, {1, 11, 21}},              // every tenth (5 · 10 px is too little)
      {3.2, 8.8, 10, 40, 60, {5, 7}},                    // counted from point 1, inside the span
      {0.5, 2.5, 2, 20, 60, {}},                         // narrower than one label
      {0.5, 0.5, 0, 20, 60, {}},                         // no points
  };
  // The step must cover the label width: at 40 pixels per point a 60 pixel label needs every
  // second point. Counting from point 1 gives 1, 3, 5, 7, 9, of which 5 and 7 lie within 3.2 to
  // 8.8, so labels stay on the same points while panning.
  for (const Case& k : cases)
    EXPECT_EQ(LabelledPoints(k.from, k.to, k.points, k.pixelsPerPoint, k.labelWidth), k.expected) << k.from << ".." << k.to;
}

TEST(TrendListText, HeaderAndRowsTabSeparatedInListOrder) {
  std::vector<SpcRow> rows = {rowOf("b.map", "t1", "1"), rowOf("a\tx.map", "t2", "2")};
  const std::string text = TrendListText(rows);
  std::string header;
  // The expected header is built from the shown columns only, with a tab before each one but the
  // first.
  for (int c = 0; c < kShownSpcColumns; ++c) header += (c ? "\t" : "") + std::string(kSpcColumnHeaders[static_cast<std::size_t>(c)]);
  const auto firstBreak = text.find('\n');
  EXPECT_EQ(text.substr(0, firstBreak), header);
  // Cuts out the first data row, the text between the first and second line breaks.
  const std::string second = text.substr(firstBreak + 1, text.find('\n', firstBreak + 1) - firstBreak - 1);
  EXPECT_EQ(std::count(second.begin(), second.end(), '\t'), kShownSpcColumns - 1);
  EXPECT_NE(second.find("\tb.map\t"), std::string::npos);
  // A tab left inside a cell would shift the following columns when the text is pasted into a
  // table.
  EXPECT_NE(text.find("\ta x.map\t"), std::string::npos);  // the tab inside a cell is a blank
  EXPECT_EQ(text.find("c13"), std::string::npos);         // the hidden index and key columns stay out
  // The header and both rows each end in a line break, the last one included.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

}  // namespace
}  // namespace delvaris
