/*
 * Drives SiteEditor without a window: a test loads a map or starts a new wafer, changes box texts,
 * limits and rows, and reads back the rows, the verdict of okPressed and the recorded messages.
 * Box texts are checked and take effect through tabChange or okPressed, and writeTo then puts the
 * counted sites into a wafer. A new wafer needs one more step, as its grid must be created before
 * OK is possible. Row indexes start at 0, site numbers at 1.
 */
#include "edit/site_editor.h"

#include <gtest/gtest.h>

#include "edit/marker_geometry.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

// A map of n sites on a line along x, 1 mm apart from the centre out, values 1..n.
wafer lineMap(int n, float testDiam = 190.0f) {
  wafer w;
  w.WafDiam = 200.0f;
  w.test_diam = testDiam;
  w.flat_ratio = 1.0f;
  w.wafer_ = "W7";
  w.equip = "EQ";
  w.meq = "MEQ";
  w.SetNop(static_cast<float>(n));
  // The line wraps after x = 89: site 90 is (0, 1) and site 1090 is (10, 12). The farthest site is
  // about 89.7 from the centre, so even the largest map fits the default radius of 95.
  for (int i = 1; i <= n; ++i)
    w.SetGridValue(static_cast<float>(i % 90), static_cast<float>(i / 90), static_cast<float>(i));
  // Comes after the values, since maxi and mini are worked out from them and the limit tests rely
  // on both.
  w.MaxMin();
  return w;
}

// Members are initialized in the order of declaration, so prompter and defaults have to stand
// before the editor that is built from them.
class SiteEditorTest : public ::testing::Test {
 protected:
  test::ScriptedPrompter prompter;
  WaferDefaults defaults;
  SiteEditor editor{prompter, NumberLocale::point(), defaults};
};

TEST_F(SiteEditorTest, LoadingFillsBoxesRowsAndDecidesMarkers) {
  struct Case {
    int sites;
    bool markers;
    int size;
  };
  // The pairs sit on either side of the two limits: up to 225 sites get markers of size 14, up to
  // 1089 size 6, and from 1090 on markers are off.
  for (const Case c : {Case{225, true, 14}, Case{226, true, 6}, Case{1089, true, 6}, Case{1090, false, 2}}) {
    SiteEditor e(prompter, NumberLocale::point(), defaults);
    e.SetActWaferInfo(lineMap(c.sites));
    EXPECT_EQ(e.count(), c.sites);
    EXPECT_EQ(e.showSites, c.markers) << c.sites;
    EXPECT_EQ(e.markerSize(), c.size) << c.sites;
    EXPECT_EQ(e.rows().back().marker, c.markers);
  }
  editor.SetActWaferInfo(lineMap(3));
  EXPECT_EQ(editor.winfo[kBoxWaferId], "W7");
  EXPECT_EQ(editor.winfo[kBoxEquip], "EQ");
  EXPECT_EQ(editor.winfo[kBoxMeq], "MEQ");
  EXPECT_EQ(editor.winfo[kBoxWafDiam], "200");
  EXPECT_FALSE(editor.wafDiamEnabled);
  EXPECT_FALSE(editor.flatStyle);
  EXPECT_EQ(editor.numberText(2), "3");
  EXPECT_EQ(editor.cellText(2, kColumnX), "3.000000");
  EXPECT_EQ(editor.hintText(0), "X=1.000000 Y=0.000000 V=1.000000");
}

// The statistics of lineMap(3) are 1 and 3. Limits of 0 and 0 differ from them and select user
// limits without counting as an edit; limits equal to them select automatic scaling but do count
// as one, so OK applies.
TEST_F(SiteEditorTest, LimitsOfZeroLeaveTheMapUnchangedOthersCountAsAnEdit) {
  wafer zero = lineMap(3);
  zero.setMaximalMinial(0.0f, 0.0f);
  editor.SetActWaferInfo(zero);
  EXPECT_TRUE(editor.userLimits);  // the limits differ from the statistics
  EXPECT_FALSE(editor.changed);
  EXPECT_EQ(editor.okPressed(), OkVerdict::CloseUnchanged);

  SiteEditor other(prompter, NumberLocale::point(), defaults);
  wafer w = lineMap(3);
  w.setMaximalMinial(w.maxi, w.mini);
  other.SetActWaferInfo(w);
  EXPECT_FALSE(other.userLimits);
  EXPECT_EQ(other.maximum, "3");
  EXPECT_TRUE(other.changed);
  EXPECT_EQ(other.okPressed(), OkVerdict::Apply);
}

TEST_F(SiteEditorTest, TestDiameterHidesAndBringsBackRowsButNotDeletedOnes) {
  editor.SetActWaferInfo(lineMap(10, 190.0f));  // x = 1 … 9 and (10, 0)
  // Takes a row index, so 1 is the second row. The row stays in the list marked "D" and the
  // numbers after it close up: row 2 now shows "2".
  ASSERT_TRUE(editor.deletePoint(1));            // the site at x = 2
  EXPECT_EQ(editor.count(), 9);
  EXPECT_EQ(editor.numberText(1), "D");
  EXPECT_EQ(editor.numberText(2), "2");

  editor.winfo[kBoxTestDiam] = "10";  // radius 5: x ≤ 5.02 stays
  ASSERT_TRUE(editor.tabChange(kTabSites));
  EXPECT_EQ(editor.count(), 4);       // 1, 3, 4, 5
  EXPECT_TRUE(editor.rows()[5].hidden);
  EXPECT_EQ(editor.numberText(5), "5");  // a hidden row keeps its number cell

  // Widening the circle brings back the rows hidden by the diameter. Row 1 stays hidden because it
  // was deleted, which makes 9 and not 10.
  editor.winfo[kBoxTestDiam] = "190";
  ASSERT_TRUE(editor.okPressed() == OkVerdict::Apply);
  EXPECT_EQ(editor.count(), 9);
  EXPECT_TRUE(editor.rows()[1].hidden);
  // nullopt stands for no selected row, which is answered with a message and not with a deletion.
  EXPECT_FALSE(editor.deletePoint(std::nullopt));
  EXPECT_EQ(prompter.shown.back().text, "No site selected.");
  EXPECT_EQ(prompter.shown.back().title, "Input Error");

  wafer out;
  editor.writeTo(out);
  EXPECT_EQ(out.siteCount(), 9);
  // Sites are written without gaps: with x = 2 deleted, site 2 is the one at x = 3.
  EXPECT_EQ(out.siteX(2), 3.0f);
  EXPECT_TRUE(out.Save);
}

// A tab change is more lenient than OK: diameters of 49 and 40 pass it but are refused by
// applyChecks. Problems are collected one per line, so a case can expect two at once. Limits of 5
// and 5.005 are in the right order but only 0.005 apart.
TEST_F(SiteEditorTest, ChecksOfTabChangeAndOk) {
  struct Case {
    const char* waf;
    const char* test;
    bool user;
    const char* minimum;
    const char* maximum;
    const char* onTab;  // collected lines of a tab change ("" passes)
    const char* onOk;
  };
  const Case cases[] = {
      {"200", "190", false, "0", "0", "", ""},
      {"49", "40", false, "0", "0", "", "Wafer diameter not valid\nTest diameter not valid\n"},
      {"1000", "190", false, "0", "0", "Wafer diameter not valid\n", "Wafer diameter not valid\n"},
      {"", "x", false, "0", "0", "Wafer diameter can not be empty\nTest diameter must be numeric\n",
       "Wafer diameter can not be empty\nTest diameter must be numeric\n"},
      {"150", "190", false, "0", "0", "Test diameter can not be greater than wafer diameter\n",
       "Test diameter can not be greater than wafer diameter\n"},
      {"200", "190", true, "5", "5", "Lower Limit can not be equal or greater than Upper Limit\n",
       "Lower Limit can not be equal or greater than Upper Limit\n"},
      {"200", "190", true, "5", "5.005", "Difference of Lower Limit and Upper Limit must be greater than 0.01.\n",
       "Difference of Lower Limit and Upper Limit must be greater than 0.01.\n"},
      {"200", "190", true, "", "-32000", "Lower Limit can not be empty\nUpper Limit not valid\n",
       "Lower Limit can not be empty\nUpper Limit not valid\n"},
      {"200", "190", false, "", "", "", ""},  // limits are not checked with "Automatic"
  };
  for (const Case& c : cases) {
    SiteEditor e(prompter, NumberLocale::point(), defaults);
    e.SetActWaferInfo(lineMap(3));
    e.winfo[kBoxWafDiam] = c.waf;
    e.winfo[kBoxTestDiam] = c.test;
    e.userLimits = c.user;
    e.minimum = c.minimum;
    e.maximum = c.maximum;
    // The prompter outlives the loop's editors, so boxes of the previous case have to go before
    // shown is read.
    prompter.shown.clear();
    EXPECT_EQ(e.tabChange(kTabLimits), std::string(c.onTab).empty()) << c.waf << " " << c.test;
    EXPECT_EQ(prompter.shown.empty() ? "" : prompter.shown.back().text, c.onTab);
    EXPECT_EQ(e.applyChecks(), c.onOk) << c.waf << " " << c.test;
  }
  SiteEditor empty(prompter, NumberLocale::point(), defaults);
  empty.SetActWaferInfo(lineMap(1));
  ASSERT_TRUE(empty.deletePoint(0));
  EXPECT_EQ(empty.applyChecks(), "Number of sites can not be zero\n");
  EXPECT_EQ(empty.okPressed(), OkVerdict::StayOpen);
  EXPECT_EQ(prompter.shown.back().title, "Input Error");
}

TEST_F(SiteEditorTest, NewWaferStartsFromTheDefaultsAndMakesAGrid) {
  defaults.StdOp = "J\xC3\xBCrgen";  // typed in "General Wafer Data": stored as Latin-1
  defaults.StdEqui = "eq";
  defaults.StdFlat = "0.98";
  defaults.StdWafScale = 2;
  defaults.StdWafUCL = 10.0f;
  defaults.StdWafDia = 300.0f;
  defaults.StdTestDia = 290.0f;
  // Built after the defaults are filled in; the fixture's own editor was constructed before that.
  SiteEditor e(prompter, NumberLocale::point(), defaults);
  e.New_wafer();
  EXPECT_TRUE(e.newWafer && e.GridPending && e.changed);
  EXPECT_EQ(e.winfo[kBoxOperator], "J\xFCrgen");
  EXPECT_EQ(e.winfo[kBoxEquip], "eq");
  EXPECT_EQ(e.winfo[kBoxWaferId], "");
  EXPECT_EQ(e.winfo[kBoxTestDiam], "290");
  EXPECT_TRUE(e.flatStyle);
  EXPECT_TRUE(e.userLimits);
  EXPECT_EQ(e.maximum, "10");
  // OK stays disabled while the grid is still pending.
  EXPECT_FALSE(e.okEnabled());

  ASSERT_TRUE(e.tabChange(kTabSites));
  EXPECT_EQ(e.EditorTestDiam, 290.0f);
  EXPECT_TRUE(e.gridPanelShown);
  EXPECT_FALSE(e.GridPending);
  EXPECT_FALSE(e.wafDiamEnabled);
  EXPECT_EQ(e.panel.shownCount, CountCartesianSites(20, 20, 290.0f));

  // 1 mm by 1 mm is too many: refused, the panel stays.
  e.panel.kind = GridKind::Cartesian;
  e.setResolution(false, "1");
  // The flag picks the axis, and the returned text is what the box should show: "0" is replaced by
  // "1".
  EXPECT_EQ(e.setResolution(true, "0"), "1");
  // Changed resolutions are counted before createGrid is called, which then refuses or builds as
  // many sites as shownCount says.
  e.countCartesianSites();
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_EQ(prompter.shown.back().text, "Too many sites, please decrease the x- and y-resolution.");
  EXPECT_EQ(prompter.shown.back().title, "Grid Definition not valid");
  EXPECT_FALSE(e.createGrid());
  EXPECT_TRUE(e.gridPanelShown);

  e.setResolution(false, "20");
  e.setResolution(true, "20");
  e.countCartesianSites();
  ASSERT_TRUE(e.createGrid());
  EXPECT_FALSE(e.gridPanelShown);
  EXPECT_EQ(e.count(), e.panel.shownCount);
  EXPECT_TRUE(e.showSites);
  EXPECT_EQ(e.okPressed(), OkVerdict::Apply);
  wafer w;
  e.writeTo(w);
  EXPECT_EQ(w.siteCount(), e.count());
  EXPECT_EQ(w.flat_ratio, 0.98f);
  EXPECT_EQ(w.maximal, 10.0f);
  EXPECT_EQ(w.operator_, "J\xFCrgen");

  NewWaferCounter counter;
  EXPECT_EQ(counter.nextName(), "New Wafer1");
  EXPECT_EQ(counter.nextName(), "New Wafer2");
}

TEST_F(SiteEditorTest, CellCommitsAndTheEditBox) {
  editor.SetActWaferInfo(lineMap(3, 20.0f));  // radius 10
  EXPECT_TRUE(editor.editBoxAccepts("-"));
  EXPECT_TRUE(editor.editBoxAccepts("-1.5"));
  EXPECT_FALSE(editor.editBoxAccepts("1a"));
  EXPECT_FALSE(editor.editBoxAccepts("1e3"));

  struct Case {
    int column;
    const char* text;
    bool stored;
    const char* message;
  };
  // The order matters, because the cases edit the same row. Once x is 9.5, y = 5 would lie about
  // 10.7 from the centre, beyond radius 10; with the original x = 1 it would have fitted. Empty
  // text, a lone "-" and an unchanged value are dropped without a message.
  const Case cases[] = {
      {kColumnX, "", false, nullptr},
      {kColumnX, "-", false, nullptr},
      {kColumnX, "1", false, nullptr},  // the same value
      {kColumnX, "9.5", true, nullptr},
      {kColumnY, "5", false, "Test diameter exceeded."},
      {kColumnValue, "-1234.5678", true, nullptr},  // no range on values
  };
  for (const Case& c : cases) {
    prompter.shown.clear();
    EXPECT_EQ(editor.CommitCellEdit(0, c.column, c.text), c.stored) << c.text;
    const std::string shown = prompter.shown.empty() ? "" : prompter.shown.back().text;
    EXPECT_EQ(shown, c.message ? c.message : "") << c.text;
  }
  EXPECT_TRUE(editor.changed);
  EXPECT_EQ(editor.rows()[0].x, 9.5f);
  EXPECT_EQ(editor.rows()[0].y, 0.0f);
  EXPECT_EQ(editor.rows()[0].value, -1234.5678f);  // kept whole though the cell shows 8 characters
  EXPECT_EQ(editor.cellText(0, kColumnValue), "-1234.56");
  EXPECT_EQ(editor.hintText(0), "X=9.500000 Y=0.000000 V=-1234.56");
}

TEST_F(SiteEditorTest, AddPointAndMarkerGeometry) {
  editor.SetActWaferInfo(lineMap(3));
  // The new row goes to the end, so its index 3 equals the old count and its number is one higher.
  const std::size_t row = editor.addPoint();
  EXPECT_EQ(row, 3u);
  EXPECT_EQ(editor.count(), 4);
  EXPECT_EQ(editor.numberText(row), "4");
  EXPECT_TRUE(editor.previewEnabled());

  // D = 200: g = 4, h = 27, s = 200 / 216, f = 2·27·25·4 / (28·200).
  const MarkerGeometry g(200.0f, 200.0f, 200.0f);
  EXPECT_EQ(g.at(0, 0).x, 100);
  EXPECT_EQ(g.at(0, 0).y, 100);
  // The sign differs between the axes because screen y grows downwards: 89 to the right is added
  // to 100, 89 upwards is subtracted.
  EXPECT_EQ(g.at(100, 0).x, 100 + 89);  // 100 · 0.9259 · 0.9643 = 89.3
  EXPECT_EQ(g.at(0, 100).y, 100 - 89);
  // With a diameter of 0 there is nothing to scale by, and the marker falls on the centre.
  EXPECT_EQ(MarkerGeometry(0.0f, 200.0f, 200.0f).at(50, 50).x, 100);
}

}  // namespace
}  // namespace delvaris
