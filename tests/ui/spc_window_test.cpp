/*
 * Drives the SPC window of an MDIWafer main window through its tile browser, trend chart, trend
 * list and options dialog, and checks the labels, selections and files that result. The fixture
 * writes small map files to a temporary folder, and the tests queue scripted answers, trigger menu
 * actions by object name and read widgets back the same way. An answer has to be queued before the
 * action that asks for it. Some tests build the options dialog or the chart view alone, without a
 * main window. Many signals are emitted by hand, because setting a widget's value from code does
 * not report a user's action.
 */
#include <QAction>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QCategoryAxis>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLegendMarker>
#include <QCheckBox>
#include <QEventLoop>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScatterSeries>
#include <QCoreApplication>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <filesystem>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTabBar>
#include <QToolBar>
#include <QValueAxis>
#include <gtest/gtest.h>

#include "model/map_file.h"
#include "shell/memory_settings_store.h"
#include "shell/ui/mdi_wafer.h"
#include "plots/ui/option_fields.h"
#include "spc/trend_chart.h"
#include "spc/trend_point_texts.h"
#include "spc/ui/frm_browser.h"
#include "spc/ui/frm_spc_opt.h"
#include "spc/ui/trend_chart_view.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "tile/vistile.h"

namespace delvaris {
namespace {

// Three maps with different means; written to a fresh folder.
class SpcWindowTest : public ::testing::Test {
 protected:
  // Each map has five sites at its mean -2, -1, 0, +1 and +2, so b.map holds 108 to 112. The three
  // possible orders all differ: written b, c, a; by name a, b, c; by mean b, a, c. A test can
  // therefore tell which order is in use. Changing a mean or a name alters expected numbers
  // throughout the tests.
  void SetUp() override {
    const float means[] = {110, 130, 120};
    const char* names[] = {"b.map", "c.map", "a.map"};
    for (int f = 0; f < 3; ++f) {
      wafer w;
      w.WafDiam = 200;
      w.test_diam = 190;
      w.flat_ratio = 1;
      w.SetNop(5);
      const float xs[] = {0, 50, -50, 0, 0}, ys[] = {0, 0, 0, 50, -50};
      for (int i = 0; i < 5; ++i) w.SetGridValue(xs[i], ys[i], means[f] + static_cast<float>(i) - 2.0f);
      w.MaxMin();
      paths_.push_back(dir_.file(names[f]));
      SaveMapFile(w, paths_.back(), quiet_);
    }
  }
  // Opens the SPC window from the main menu on the three maps.
  frmBrowser* openSpc(MDIWafer& window) {
    // The file question is asked while the action runs, so its answer must already be waiting
    // here.
    prompter_.fileListAnswers.push_back(paths_);
    window.action("ms")->trigger();
    QMdiSubWindow* sub = spcWindow(window);
    // Null when no window opened or when it holds another kind of widget; callers assert on it
    // before going on.
    return sub ? qobject_cast<frmBrowser*>(sub->widget()) : nullptr;
  }
  // Searches the MDI area's list by title, which also finds the window while it is hidden, so a
  // test can tell hidden from closed.
  static QMdiSubWindow* spcWindow(const MDIWafer& window) {
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList())
      if (sub->windowTitle() == QStringLiteral("SPC")) return sub;
    return nullptr;
  }
  // A label that does not exist gives a text no expectation uses, so the comparison fails with a
  // readable message and is not confused with an empty label.
  static QString label(const MDIWafer& w, const char* name) {
    const auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<missing>");
  }
  // The entry must be visible as well as carry the caption, so a menu action that exists but is
  // hidden does not count.
  static bool windowMenuHas(const MDIWafer& w, const QString& caption) {
    for (QAction* a : w.findChildren<QAction*>())
      if (a->objectName().startsWith("MwP") && a->isVisible() && a->text() == caption) return true;
    return false;
  }
  // The item is the object name of an action below the browser, and it must exist there.
  static void trigger(frmBrowser& b, const char* item) { b.findChild<QAction*>(QString::fromLatin1(item))->trigger(); }

  test::TempDir dir_;
  // Used for writing the maps, so that nothing from the set-up appears among the dialogs and
  // messages counted in prompter_.
  SilentPrompter quiet_;
  std::vector<std::string> paths_;
  // Declared in the fixture, as is the store, so both outlive the windows that the tests create as
  // locals and that hold their addresses.
  test::ScriptedPrompter prompter_;
  MemorySettingsStore store_;
};

// With no answer queued the file question counts as cancelled. It must still have been asked,
// exactly once.
TEST_F(SpcWindowTest, CancelledFileQuestionOpensNothing) {
  MDIWafer window(QString(), &prompter_, &store_);
  window.action("ms")->trigger();
  EXPECT_EQ(spcWindow(window), nullptr);
  ASSERT_EQ(prompter_.dialogs.size(), 1u);
  EXPECT_EQ(prompter_.dialogs[0].title, "Select Map Files for SPC");
  EXPECT_EQ(prompter_.dialogs[0].filter, "DELVARIS (*.map)|*.map");
}

// Follows one session through its whole life: load, browse, select, open a map in a slot, return
// to the SPC window and close it. Each step relies on the state the step before left behind.
TEST_F(SpcWindowTest, LoadBrowseClickAndDoubleClickOpensASlot) {
  MDIWafer window(QString(), &prompter_, &store_);
  frmBrowser* spc = openSpc(window);
  ASSERT_NE(spc, nullptr);
  EXPECT_TRUE(spc->loaded());
  EXPECT_TRUE(windowMenuHas(window, "SPC"));
  EXPECT_TRUE(window.findChild<QToolBar*>("Toolbar1")->isHidden());
  EXPECT_FALSE(window.findChild<QTabBar*>("tbsOptions")->isHidden());
  // Three files of five sites make 15 sites, and the overall mean is (110 + 130 + 120) / 3 = 120.
  EXPECT_EQ(label(window, "lblNoFiles"), "3");
  EXPECT_EQ(label(window, "lblNoSites"), "15");
  EXPECT_EQ(label(window, "lblSitesPerFile"), "5");
  EXPECT_EQ(label(window, "lblGMean"), "120.00");
  EXPECT_EQ(label(window, "lblGUCL"), "135.00");  // the first-run limits

  trigger(*spc, "mnuBrowser");
  ASSERT_EQ(spc->tileCount(), 3);
  // Tiles in file-name order, each with a picture.
  EXPECT_EQ(spc->tile(1)->FileName(), "a.map");
  EXPECT_EQ(spc->tile(3)->FileName(), "c.map");
  EXPECT_FALSE(spc->tile(1)->Delvaris().isNull());
  EXPECT_NE(spc->tile(1)->Caption(), "Caption");

  // Tiles count from 1. Tile 3 is c.map, whose mean of 130 must then show in the wafer statistics.
  emit spc->tile(3)->Click();
  EXPECT_EQ(spc->selectedTile(), 3);
  EXPECT_EQ(spc->tile(3)->BackColor(), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(window.findChild<QTabBar*>("tbsOptions")->currentIndex(), 1);
  EXPECT_EQ(label(window, "lblmean"), "130.00");
  // Selecting another tile must take the grey background off the one selected before.
  emit spc->tile(1)->Click();
  EXPECT_NE(spc->tile(3)->BackColor(), QColor(0x80, 0x80, 0x80));

  // Tile 2 is b.map. Opening it fills slot 1, switches the main window back to its map layout and
  // hides the SPC window without closing it, so its set and tiles stay usable below.
  emit spc->tile(2)->DblClick();
  EXPECT_EQ(window.shell().ActIndex, 1);
  ASSERT_NE(window.shell().activeMap(), nullptr);
  EXPECT_EQ(window.shell().activeMap()->filename, "b.map");
  EXPECT_EQ(window.action("MFA1")->text(), "b.map");
  EXPECT_FALSE(window.findChild<QToolBar*>("Toolbar1")->isHidden());
  EXPECT_TRUE(window.findChild<QTabBar*>("tbsOptions")->isHidden());
  EXPECT_TRUE(spcWindow(window)->isHidden());
  // The slot has its own map: the set is untouched by what the slot does.
  window.shell().activeMap()->special = "changed in the slot";
  for (int f = 1; f <= 3; ++f) EXPECT_EQ(spc->session().files().map(f).special, "");

  // "&SPC" again brings the window back in its SPC layout, without asking for files.
  window.action("ms")->trigger();
  // Still the single dialog of the first opening, which shows that the loaded set was reused.
  EXPECT_EQ(prompter_.dialogs.size(), 1u);
  EXPECT_FALSE(spcWindow(window)->isHidden());
  EXPECT_TRUE(window.findChild<QToolBar*>("Toolbar1")->isHidden());

  // Closing gives the panel back and shows the slot's map again.
  trigger(*spc, "mnuClose");
  // The closed window is deleted through a deferred event, and no event loop runs here to deliver
  // it. Without this call the window could still be found. The spc pointer must not be used from
  // here on.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(spcWindow(window), nullptr);
  EXPECT_FALSE(windowMenuHas(window, "SPC"));
  EXPECT_FALSE(window.findChild<QToolBar*>("Toolbar1")->isHidden());
  EXPECT_TRUE(window.findChild<QTabBar*>("tbsOptions")->isHidden());
  // 110 is the mean of b.map, the map in slot 1.
  EXPECT_EQ(label(window, "lblmean"), "110.00");
}

TEST_F(SpcWindowTest, DoubleClickWithEverySlotTakenIsRefused) {
  MDIWafer window(QString(), &prompter_, &store_);
  // Fills each slot with an empty map, which leaves the last slot the active one. The refused
  // double click must not change that, as the final check shows.
  for (int i = 0; i < kSlotCount; ++i) window.shell().openInFreeSlot(std::make_unique<wafer>(), false);
  frmBrowser* spc = openSpc(window);
  ASSERT_NE(spc, nullptr);
  trigger(*spc, "mnuBrowser");
  emit spc->tile(1)->DblClick();
  ASSERT_EQ(prompter_.shown.size(), 1u);
  EXPECT_EQ(prompter_.shown[0].text, "Can not open new map file, too many open files !");
  EXPECT_EQ(prompter_.shown[0].title, "Open Error");
  EXPECT_FALSE(spcWindow(window)->isHidden());
  EXPECT_EQ(window.shell().ActIndex, kSlotCount);
}

// Covers the chart's start-up state first, then how sorting, a click on a point and a change of
// view act on the chart and on the panel of the main window.
TEST_F(SpcWindowTest, TrendChartShowsTheSeriesAndAPointSelectsItsWafer) {
  MDIWafer window(QString(), &prompter_, &store_);
  frmBrowser* spc = openSpc(window);
  ASSERT_NE(spc, nullptr);
  trigger(*spc, "mnuChart");
  TrendChartView* chart = spc->chartView();
  EXPECT_TRUE(chart->isVisibleTo(spc));
  EXPECT_FALSE(spc->list()->isVisibleTo(spc));
  EXPECT_EQ(spc->sortBox()->currentText(), "Date Time");
  EXPECT_EQ(spc->viewBox()->currentText(), "Minimum");
  EXPECT_EQ(window.findChild<QGroupBox*>("frmLocal")->title(), "Minimum Statistics");
  EXPECT_FALSE(window.findChild<QGroupBox*>("frmLocal")->isHidden());

  QLineSeries* measured = chart->series(kMeasuredSeries);
  EXPECT_TRUE(measured->isVisible());
  EXPECT_EQ(measured->count(), 3);
  EXPECT_EQ(measured->pen().color(), QColor(Qt::black));
  EXPECT_EQ(measured->pen().width(), 2);
  EXPECT_TRUE(measured->pointsVisible());
  EXPECT_FALSE(chart->series(8)->isVisible());
  EXPECT_FALSE(chart->series(10)->isVisible());
  EXPECT_TRUE(chart->series(4)->isVisible());
  // Minimum series 108, 118, 128: whole-number axis; LCL 125 below the highest.
  EXPECT_EQ(chart->valueAxis()->min(), 108.0);
  EXPECT_EQ(chart->valueAxis()->max(), 128.0);
  // The axis runs from 108 to 128. The lower limit of 125 falls inside it and is drawn; the upper
  // limit of 135 lies above it and is left out, so it does not stretch the axis.
  EXPECT_TRUE(chart->series(12)->isVisible());
  EXPECT_FALSE(chart->series(11)->isVisible());

  // Sorted by mean the second point is the 120 map.
  spc->sortBox()->setCurrentIndex(2);
  // QComboBox sends activated for a user's choice but not for setCurrentIndex, so the signal is
  // emitted by hand after the index is set.
  emit spc->sortBox()->activated(2);
  // The order is now b, a, c, so the point at index 1 belongs to a.map. Its height is 118, because
  // the view still shows minimums.
  emit measured->clicked(measured->at(1));
  EXPECT_EQ(window.shell().info().fileLabel, "File :a.map");
  EXPECT_EQ(window.findChild<QTabBar*>("tbsOptions")->currentIndex(), 1);

  spc->viewBox()->setCurrentIndex(3);
  emit spc->viewBox()->activated(3);
  EXPECT_EQ(window.findChild<QGroupBox*>("frmLocal")->title(), "Std. Dev. Statistics");
  // In the standard deviation view the count above the limit is blank, not "0", and neither limit
  // line is drawn.
  EXPECT_EQ(label(window, "lblLOverUCL"), "");
  EXPECT_FALSE(chart->series(11)->isVisible());
  EXPECT_FALSE(chart->series(12)->isVisible());
}

TEST_F(SpcWindowTest, TrendListSortsByTheClickedColumn) {
  MDIWafer window(QString(), &prompter_, &store_);
  frmBrowser* spc = openSpc(window);
  ASSERT_NE(spc, nullptr);
  trigger(*spc, "mnuList");
  QTableView* list = spc->list();
  EXPECT_TRUE(list->isVisibleTo(spc));
  EXPECT_FALSE(spc->viewBox()->isVisibleTo(spc));
  // The list has no view to choose, so the box is emptied as well as hidden.
  EXPECT_EQ(spc->viewBox()->count(), 0);
  EXPECT_TRUE(window.findChild<QTabBar*>("tbsOptions")->isHidden());
  EXPECT_TRUE(list->isColumnHidden(kColIndex));
  EXPECT_TRUE(list->isColumnHidden(kColSortKey));
  EXPECT_EQ(list->model()->headerData(kColHiLo, Qt::Horizontal).toString(), "Hi/Low Var.");
  EXPECT_EQ(list->selectionModel()->selectedRows().size(), 3);

  // The column of the clicked cell decides the sort, and the sort box must follow it. The lowest
  // mean, 110, then comes first.
  emit list->clicked(list->model()->index(0, kColMean));
  EXPECT_EQ(spc->sortBox()->currentText(), "Mean");
  EXPECT_EQ(list->model()->index(0, kColFileName).data().toString(), "b.map");
  EXPECT_EQ(list->model()->index(2, kColFileName).data().toString(), "c.map");
  EXPECT_EQ(list->model()->index(0, kColMean).data().toString(), "110.0");
  emit list->clicked(list->model()->index(0, kColFileName));
  EXPECT_EQ(list->model()->index(0, kColFileName).data().toString(), "a.map");
}

TEST_F(SpcWindowTest, OptionsChangeRebuildsStatisticsAndTiles) {
  MDIWafer window(QString(), &prompter_, &store_);
  frmBrowser* spc = openSpc(window);
  ASSERT_NE(spc, nullptr);
  trigger(*spc, "mnuBrowser");
  // Kept to compare addresses only. It must not be read once the options have been applied,
  // because the tiles are replaced.
  const tessal::Vistile* before = spc->tile(1);
  // The highest site of the set is 132, below the first-run limit of 135.
  EXPECT_EQ(label(window, "lblGOverUCL"), "0");

  SpcSettings s = spc->session().settings();
  s.StdUCL = 125;
  s.StdLCL = 100;
  // The flags after the settings say what changed: the control limits first, then the scale. An
  // optional third flag stands for the tolerances and rules. They correspond to cl_changed,
  // show_changed and analysis_changed of the options dialog.
  spc->applyOptions(s, true, false);
  EXPECT_EQ(label(window, "lblGUCL"), "125.00");
  // The sites of c.map run from 128 to 132 and all exceed 125, while a.map ends at 122 and b.map
  // at 112. That gives 5.
  EXPECT_EQ(label(window, "lblGOverUCL"), "5");  // 126..130 of the third map
  EXPECT_NE(spc->tile(1), before);
  EXPECT_EQ(spc->tileCount(), 3);
  EXPECT_EQ(window.standards().StdUCL, 125.0f);
  // Stored in the settings, read back by the next window.
  MDIWafer next(QString(), &prompter_, &store_);
  EXPECT_EQ(next.standards().StdUCL, 125.0f);

  s.StdGlobalScale = 2;
  s.StdMin = 0;
  s.StdMax = 500;
  spc->applyOptions(s, false, true);
  // A user scale of 0 to 500 is written into the maps of the set, so the map's maximum becomes
  // 500. The count above the limit stays at 5, since it depends on the sites and not on the scale.
  EXPECT_EQ(spc->session().files().map(1).maximal, 500.0f);
  EXPECT_EQ(label(window, "lblGOverUCL"), "5");
}

// The chart reads: x labels, a legend whose entries hide and show their lines, zoom that
// leaves every number alone, and the chart and the list go to the clipboard or a file.
TEST_F(SpcWindowTest, TrendChartLabelsLegendZoomAndCopies) {
  MDIWafer window(QString(), &prompter_, &store_);
  // The window needs a real size and has to be shown, because the mouse steps below work from the
  // laid-out plot area.
  window.resize(1200, 900);
  window.show();
  frmBrowser* spc = openSpc(window);
  ASSERT_NE(spc, nullptr);
  trigger(*spc, "mnuChart");
  QCoreApplication::processEvents();
  TrendChartView* chart = spc->chartView();
  const QAbstractItemModel* list = spc->list()->model();

  // Sorted by date the labels are the file times (files of the same minute label once).
  QStringList times;
  for (int r = 0; r < list->rowCount(); ++r) {
    const QString t = list->index(r, kColDateTime).data().toString();
    if (!times.contains(t)) times << t;
  }
  EXPECT_EQ(chart->axisLabels(), times);
  // Sorted otherwise they are the places in the list; the tips name file and value.
  spc->sortBox()->setCurrentIndex(2);
  emit spc->sortBox()->activated(2);
  QCoreApplication::processEvents();
  EXPECT_EQ(chart->axisLabels(), (QStringList{"1", "2", "3"}));
  // Points are counted from 0 here, so 0 is the first in sorted order: b.map with its minimum of
  // 108.
  EXPECT_EQ(chart->pointToolTip(0), "b.map\nMinimum: 108.0");

  // The legend names the lines drawn, and only those.
  const QStringList entries = chart->legendEntries();
  for (int k = 1; k <= kChartSeries; ++k)
    EXPECT_EQ(entries.contains(qtext(TrendSeriesName(k))), chart->series(k)->isVisible() && k != 8 && k != 10) << k;
  EXPECT_TRUE(entries.contains("Measured"));
  EXPECT_TRUE(entries.contains("LCL"));
  EXPECT_FALSE(entries.contains("UCL"));
  QLineSeries* lcl = chart->series(12);
  emit chart->legendMarker(lcl)->clicked();
  EXPECT_FALSE(lcl->isVisible());
  EXPECT_TRUE(chart->legendEntries().contains("LCL"));  // still there to show it again
  emit chart->legendMarker(lcl)->clicked();
  EXPECT_TRUE(lcl->isVisible());

  // Zooming moves the x axis only; Escape and "Reset Zoom" give the whole series back.
  QLineSeries* measured = chart->series(kMeasuredSeries);
  const QList<QPointF> points = measured->points();
  const QString mean = label(window, "lblLMean"), global = label(window, "lblGMean");
  for (const char* how : {"escape", "action"}) {
    // The range asked for is 0.8 wide, but the axis comes out 1.0 wide, so the zoom stops at the
    // room of one point. Only the label of point 2 lies inside.
    chart->zoomTo(1.6, 2.4);
    EXPECT_TRUE(chart->zoom().zoomed()) << how;
    EXPECT_NEAR(chart->pointAxis()->max() - chart->pointAxis()->min(), 1.0, 1e-9);
    EXPECT_EQ(chart->axisLabels(), QStringList{"2"}) << how;
    EXPECT_EQ(measured->points(), points);
    EXPECT_EQ(chart->valueAxis()->min(), 108.0);
    EXPECT_EQ(chart->valueAxis()->max(), 128.0);
    EXPECT_EQ(label(window, "lblLMean"), mean);
    EXPECT_EQ(label(window, "lblGMean"), global);
    if (std::string(how) == "escape") {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(chart, &escape);
    } else {
      trigger(*spc, "mnuResetZoom");
    }
    EXPECT_FALSE(chart->zoom().zoomed()) << how;
    // The whole series reaches half a place beyond its first and last point: three points give 0.5
    // to 3.5, a width of 3.
    EXPECT_EQ(chart->pointAxis()->min(), 0.5);
    EXPECT_EQ(chart->pointAxis()->max(), 3.5);
    EXPECT_EQ(measured->points(), points);
  }

  // With the mouse: a wheel notch over the plot zooms in towards the pointer, a band dragged
  // across it zooms to the band; Escape gives the whole series back each time.
  const QRectF area = chart->chart()->plotArea();
  // Turns a fraction of the plot's width into a viewport position at mid height, going from chart
  // to scene to view. The events below are sent to the viewport, so they need viewport
  // coordinates.
  const auto at = [&](double fx) {
    return QPointF(chart->mapFromScene(chart->chart()->mapToScene(QPointF(area.left() + fx * area.width(), area.center().y()))));
  };
  // An angle delta of 120 is one notch of an ordinary wheel.
  QWheelEvent wheel(at(0.5), chart->viewport()->mapToGlobal(at(0.5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(chart->viewport(), &wheel);
  EXPECT_TRUE(chart->zoom().zoomed());
  EXPECT_LT(chart->pointAxis()->max() - chart->pointAxis()->min(), 3.0);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(chart, &escape);
  EXPECT_FALSE(chart->zoom().zoomed());
  // The changed button is the left one in each event, while the buttons argument says what is held
  // afterwards. A release therefore passes NoButton.
  const auto mouse = [&](QEvent::Type type, double fx, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at(fx), chart->viewport()->mapToGlobal(at(fx)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(chart->viewport(), &e);
  };
  mouse(QEvent::MouseButtonPress, 0.2, Qt::LeftButton);
  mouse(QEvent::MouseMove, 0.4, Qt::LeftButton);
  mouse(QEvent::MouseMove, 0.6, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, 0.6, Qt::NoButton);
  EXPECT_TRUE(chart->zoom().zoomed());
  // The band covers 0.2 to 0.6 of the plot, which is 0.4 of a width of 3, or 1.2. The tolerance
  // allows for positions rounded to whole pixels.
  EXPECT_NEAR(chart->pointAxis()->max() - chart->pointAxis()->min(), 1.2, 0.1);
  EXPECT_EQ(measured->points(), points);
  EXPECT_EQ(chart->valueAxis()->min(), 108.0);
  QCoreApplication::sendEvent(chart, &escape);
  EXPECT_FALSE(chart->zoom().zoomed());

  // Copy List: the list's rows, tab-separated, in the list's order.
  trigger(*spc, "mnuCopyList");
  const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  // One heading line plus one line for each row; the split drops the empty piece after a final
  // line break.
  ASSERT_EQ(lines.size(), 1 + list->rowCount());
  EXPECT_TRUE(lines[0].startsWith("Minimum\tMaximum\t"));
  for (int r = 0; r < list->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < kShownSpcColumns; ++c) cells << list->index(r, c).data().toString();
    EXPECT_EQ(lines[r + 1], cells.join('\t'));
  }
  // Copy Chart and Save Chart As (PNG and SVG); the chart's context menu offers them too.
  trigger(*spc, "mnuCopyChart");
  // The copied picture is measured in device pixels, so on a scaled display it is larger than the
  // widget's own size.
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), chart->size() * chart->devicePixelRatio());
  const std::string png = dir_.file("chart.png"), svg = dir_.file("chart.svg");
  // The two saves take these answers in turn, and the file ending decides between PNG and SVG.
  prompter_.fileAnswers = {png, svg};
  trigger(*spc, "mnuSaveChart");
  trigger(*spc, "mnuSaveChart");
  EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
  QFile file(QString::fromStdString(svg));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("<svg"));
  QStringList menu;
  for (QAction* a : chart->actions()) menu << a->text();
  // The empty text is the separator in front of the zoom entry.
  EXPECT_EQ(menu, (QStringList{"Copy Chart", "Save Chart As...", "Copy List", "", "Reset Zoom"}));
}

// New limits rebuild the tiles; the list and the chart keep the order "Sorted by:" names.
TEST_F(SpcWindowTest, OptionsKeepTheChosenOrder) {
  MDIWafer window(QString(), &prompter_, &store_);
  frmBrowser* spc = openSpc(window);
  ASSERT_NE(spc, nullptr);
  trigger(*spc, "mnuBrowser");
  trigger(*spc, "mnuList");
  QTableView* list = spc->list();
  // Reads the model afresh at each call, so the same lambda gives the order before and after the
  // options are applied.
  const auto names = [list] {
    QStringList n;
    for (int r = 0; r < list->model()->rowCount(); ++r) n << list->model()->index(r, kColFileName).data().toString();
    return n;
  };
  emit list->clicked(list->model()->index(0, kColMean));
  const QStringList byMean = {"b.map", "a.map", "c.map"};
  ASSERT_EQ(names(), byMean);
  SpcSettings s = spc->session().settings();
  s.StdUCL = 125;
  s.StdLCL = 100;
  spc->applyOptions(s, true, true);
  ASSERT_EQ(spc->tileCount(), 3);
  EXPECT_EQ(spc->tile(1)->FileName(), "a.map");  // the tiles still go by file name
  EXPECT_EQ(names(), byMean);
  EXPECT_EQ(spc->sortBox()->currentText(), "Mean");

  // The chart sorted by mean, redrawn for another view after the options.
  trigger(*spc, "mnuChart");
  spc->sortBox()->setCurrentIndex(2);
  emit spc->sortBox()->activated(2);
  s.StdUCL = 126;
  spc->applyOptions(s, true, false);
  // View 2 shows the means, so the heights must rise as 110, 120, 130 if the redrawn chart kept
  // its sorting.
  spc->viewBox()->setCurrentIndex(2);
  emit spc->viewBox()->activated(2);
  QLineSeries* measured = spc->chartView()->series(kMeasuredSeries);
  ASSERT_EQ(measured->count(), 3);
  EXPECT_EQ(measured->at(0).y(), 110.0);
  EXPECT_EQ(measured->at(1).y(), 120.0);
  EXPECT_EQ(measured->at(2).y(), 130.0);
  EXPECT_EQ(names(), byMean);
}

// Every tab's caption whole, and Return in a text box presses OK.
TEST_F(SpcWindowTest, OptionsDialogShowsItsTabsWholeAndReturnPressesOK) {
  {
    frmSPCOpt dialog(SpcSettings{135, 125, 1, 80, 120}, NumberLocale::point(), prompter_);
    dialog.show();
    QCoreApplication::processEvents();
    QTabBar* bar = dialog.findChild<QTabWidget*>("tbsOptions")->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
      const QRect r = bar->tabRect(i);
      EXPECT_TRUE(bar->rect().contains(r)) << i;
      // A tab no wider than its text would cut the caption off, so strictly more width is
      // required.
      EXPECT_GT(r.width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i))) << i;
    }
    // QTabBar shows its scroll buttons when the tabs do not fit, so a visible one means that a tab
    // is out of sight.
    for (QToolButton* arrow : bar->findChildren<QToolButton*>()) EXPECT_FALSE(arrow->isVisible());
  }
  // Each case changes one box of a dialog that starts with limits 135 and 125. Both the main
  // Return key and the keypad's Enter are tried, and an empty tolerance limit is accepted.
  const struct {
    const char* box;
    const char* text;
    int key;
    bool accepted;
  } cases[] = {
      {"txtUCL", "140", Qt::Key_Return, true},
      {"txtLCL", "120", Qt::Key_Enter, true},
      {"txtUSL", "150", Qt::Key_Return, true},
      {"txtLSL", "", Qt::Key_Return, true},
      {"txtUCL", "100", Qt::Key_Return, false},  // below LCL: refused, the dialog stays
  };
  for (const auto& c : cases) {
    // The prompter is shared by all cases, so old messages are removed before this case's are
    // counted.
    prompter_.shown.clear();
    frmSPCOpt dialog(SpcSettings{135, 125, 1, 80, 120}, NumberLocale::point(), prompter_);
    dialog.show();
    // A widget has the keyboard focus only in an active window, and the focus check below depends
    // on that.
    dialog.activateWindow();
    QCoreApplication::processEvents();
    auto* box = dialog.findChild<QLineEdit*>(QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr) << c.box;
    box->setText(QString::fromLatin1(c.text));
    // Cancel had the focus before: OK is the default again in the box.
    auto* cancel = dialog.findChild<QPushButton*>("cmdCancel");
    // Qt makes a focused auto-default button the default one, so this puts Cancel in the position
    // where a Return could press it.
    cancel->setFocus();
    EXPECT_TRUE(cancel->hasFocus());
    box->setFocus();
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &press);
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.box << " " << c.text;
    EXPECT_EQ(dialog.isVisible(), !c.accepted) << c.box;
    EXPECT_EQ(prompter_.shown.size(), c.accepted ? 0u : 1u) << c.box;
  }
}

// Calls ok() on a dialog that is not shown, and checks which controls each choice enables, how bad
// typing is undone and which change flags are reported.
TEST_F(SpcWindowTest, OptionsDialogChecksAndEnables) {
  const SpcSettings stored{135, 125, 1, 80, 120};
  frmSPCOpt dialog(stored, NumberLocale::point(), prompter_);
  auto* ucl = dialog.findChild<QLineEdit*>("txtUCL");
  auto* min = dialog.findChild<QLineEdit*>("txtMin");
  auto* max = dialog.findChild<QLineEdit*>("txtMax");
  EXPECT_EQ(ucl->text(), "135");
  EXPECT_TRUE(dialog.findChild<QRadioButton*>("optAuto")->isChecked());
  EXPECT_FALSE(min->isEnabled());
  dialog.findChild<QRadioButton*>("optUser")->setChecked(true);
  EXPECT_TRUE(min->isEnabled());
  dialog.findChild<QRadioButton*>("optIndividual")->setChecked(true);
  // Individual scaling rules out the automatic choice, so the test goes back to global and then
  // selects the user scale again. That combination is reported as scale 2 at the end.
  EXPECT_FALSE(dialog.findChild<QRadioButton*>("optAuto")->isEnabled());
  dialog.findChild<QRadioButton*>("optGlobal")->setChecked(true);
  dialog.findChild<QRadioButton*>("optUser")->setChecked(true);

  // Typing that is no number: the limit returns to the stored one, a scale box empties.
  ucl->setText("1");
  // QLineEdit does not send textEdited for setText, so typing is imitated by emitting it with the
  // unusable text.
  emit ucl->textEdited("1x");
  EXPECT_EQ(ucl->text(), "135");
  emit min->textEdited("x");
  EXPECT_EQ(min->text(), "");

  // Equal values are refused as well: the maximum has to lie above the minimum.
  min->setText("5");
  max->setText("5");
  dialog.ok();
  ASSERT_EQ(prompter_.shown.size(), 1u);
  EXPECT_EQ(prompter_.shown[0].text, "Maximum can not be lower than Minimum");
  EXPECT_EQ(prompter_.shown[0].title, "Input Error");
  EXPECT_EQ(dialog.result(), 0);

  max->setText("50");
  dialog.ok();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog.show_changed());
  // The upper limit was restored to its stored 135, so the control limits count as unchanged and
  // only the scale is reported.
  EXPECT_FALSE(dialog.cl_changed());
  EXPECT_EQ(dialog.settings().StdGlobalScale, 2);
  EXPECT_EQ(dialog.settings().StdMax, 50.0f);
}

// Six maps whose means rise from 10 to 15: sorted by mean, the chart of the means
// completes rule 3 at its last point.
TEST_F(SpcWindowTest, RuleViolationShowsARedMarkerWithItsToolTipAndCapabilityFrames) {
  // Drops the three maps of the set-up from the list, so that the window loads just the six
  // written here.
  paths_.clear();
  for (int m = 10; m <= 15; ++m) {
    wafer w;
    w.WafDiam = 200;
    w.test_diam = 190;
    w.flat_ratio = 1;
    w.SetNop(2);
    // Two sites at m - 1 and m + 1 give the map a mean of m, and the twelve sites together run
    // from 9 to 16.
    w.SetGridValue(0, 0, static_cast<float>(m - 1));
    w.SetGridValue(50, 0, static_cast<float>(m + 1));
    w.MaxMin();
    paths_.push_back(dir_.file("r" + std::to_string(m) + ".map"));
    SaveMapFile(w, paths_.back(), quiet_);
  }
  MDIWafer window(QString(), &prompter_, &store_);
  frmBrowser* spc = openSpc(window);
  ASSERT_NE(spc, nullptr);
  trigger(*spc, "mnuChart");
  spc->viewBox()->setCurrentIndex(2);
  emit spc->viewBox()->activated(2);
  spc->sortBox()->setCurrentIndex(2);
  emit spc->sortBox()->activated(2);
  TrendChartView* chart = spc->chartView();
  QScatterSeries* marks = chart->violationSeries();
  ASSERT_EQ(marks->count(), 1);
  // The marker sits on the sixth point, at the mean of 15. Places on the axis start at 1, while
  // the tool tip functions count from 0, so the same point is number 5 below.
  EXPECT_EQ(marks->at(0), QPointF(6, 15));
  EXPECT_EQ(marks->color(), QColor(Qt::red));
  EXPECT_TRUE(marks->isVisible());
  // The rule marker's tip names the file too.
  const QString tip = QStringLiteral("r15.map\nMean: 15.0\nRule 3: Six in a row steadily rising or falling");
  EXPECT_EQ(chart->violationToolTip(5), tip);
  EXPECT_EQ(chart->violationToolTip(4), "");
  emit marks->hovered(marks->at(0), true);
  EXPECT_EQ(chart->chart()->toolTip(), tip);
  emit marks->hovered(marks->at(0), false);
  EXPECT_EQ(chart->chart()->toolTip(), "");
  EXPECT_EQ(label(window, "lblLViolations"), "1");
  // A click on the marker selects its map like a click on the measured point.
  emit marks->clicked(marks->at(0));
  EXPECT_EQ(window.shell().info().fileLabel, "File :r15.map");

  // No limits: no capability frames; with limits both, the view's titled by the view.
  auto* global = window.findChild<QGroupBox*>("frmGlobalCapability");
  auto* local = window.findChild<QGroupBox*>("frmLocalCapability");
  EXPECT_TRUE(global->isHidden());
  EXPECT_TRUE(local->isHidden());
  SpcSettings s = spc->session().settings();
  // Site 9 lies below 9.5 and is the one outside; site 16 equals the upper limit and still counts
  // as inside. That is 1 of 12, or 8.33 %. The means from 10 to 15 all fit, hence 0 of 6.
  s.tolerance = {9.5f, 16.0f};
  // Empty switches turn the rules off, so the marker and the violation count must vanish along
  // with the stored setting for rule 3.
  s.rules = RuleSwitches{};
  spc->applyOptions(s, false, false, true);
  EXPECT_FALSE(global->isHidden());
  EXPECT_FALSE(local->isHidden());
  EXPECT_EQ(local->title(), "Mean Capability");
  EXPECT_EQ(label(window, "lblCGUSL"), "16.00");
  EXPECT_EQ(label(window, "lblCGOutside"), "1 of 12 (8.33 %)");
  EXPECT_EQ(label(window, "lblCLOutside"), "0 of 6 (0.00 %)");
  // The spread used is the one within the maps. Two sites one either side of the mean have a
  // sample deviation of 1.414, so Cp is 6.5 / (6 * 1.414) = 0.77. The deviation over all twelve
  // sites would give about 0.52.
  EXPECT_EQ(label(window, "lblCGCp"), "0.77");
  EXPECT_EQ(marks->count(), 0);
  EXPECT_EQ(label(window, "lblLViolations"), "0");
  EXPECT_EQ(window.standards().StdUSL, "16");
  EXPECT_FALSE(window.standards().StdRule3);
  // The trend list hides the view's frames; the global capability stays.
  trigger(*spc, "mnuList");
  EXPECT_TRUE(local->isHidden());
  EXPECT_FALSE(global->isHidden());
}

// Waits in a running event loop, so timers such as the delayed hiding of a tool tip can fire,
// which a plain sleep would prevent.
void waitMs(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Hovering a red marker shows its tip, and the chart's own tool tip request that follows a
// resting pointer keeps it up instead of taking it down.
TEST_F(SpcWindowTest, RuleMarkerTipShowsOnHover) {
  TrendChartView view;
  view.resize(400, 300);
  view.show();
  TrendChart c;
  c.axisMin = 0;
  c.axisMax = 7;
  for (int i = 0; i < 6; ++i) {
    c.points.push_back(i + 1);
    c.fileIndex.push_back(i + 1);
  }
  c.shown[kMeasuredSeries] = true;
  // Point index 5, the sixth, breaks rule 3. No file texts are supplied, so the expected tip
  // consists of the rule's line alone.
  c.violations = {RuleViolation{5, {3}}};
  view.showChart(c);
  QCoreApplication::processEvents();
  QScatterSeries* marks = view.violationSeries();
  ASSERT_EQ(marks->count(), 1);
  const QString tip = QStringLiteral("Rule 3: Six in a row steadily rising or falling");

  emit marks->hovered(marks->at(0), true);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), tip);
  const QPointF inChart = view.chart()->mapToPosition(marks->at(0), marks);
  const QPoint at = view.mapFromScene(view.chart()->mapToScene(inChart));
  // This is the event Qt sends when the pointer has rested. Its position is worked out from the
  // marker, so it falls on the marker itself.
  QHelpEvent request(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(view.viewport(), &request);
  // QToolTip hides with a delay, so checking at once would miss a tip that is about to disappear.
  waitMs(500);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), tip);

  emit marks->hovered(marks->at(0), false);
  waitMs(500);
  EXPECT_FALSE(QToolTip::isVisible());
  // Elsewhere on the chart there is no tip to show.
  QCoreApplication::sendEvent(view.viewport(), &request);
  waitMs(500);
  EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(SpcWindowTest, OptionsDialogRunRulesAndCapabilityTabs) {
  SpcSettings stored;
  frmSPCOpt dialog(stored, NumberLocale::point(), prompter_);
  auto* tabs = dialog.findChild<QTabWidget*>("tbsOptions");
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(2), "Run Rules");
  EXPECT_EQ(tabs->tabText(3), "Capability");
  EXPECT_TRUE(dialog.findChild<QCheckBox*>("chkRule4")->isChecked());
  EXPECT_FALSE(dialog.findChild<QCheckBox*>("chkRule5")->isChecked());
  auto* lsl = dialog.findChild<QLineEdit*>("txtLSL");
  auto* usl = dialog.findChild<QLineEdit*>("txtUSL");
  EXPECT_EQ(lsl->text(), "");
  // A lower limit of 6 above an upper limit of 5 is refused. Emptying the lower box then makes 5 a
  // valid one-sided tolerance.
  lsl->setText("6");
  usl->setText("5");
  dialog.ok();
  ASSERT_EQ(prompter_.shown.size(), 1u);
  EXPECT_EQ(prompter_.shown[0].text, "Upper Tolerance Limit must be greater than Lower Tolerance Limit");
  lsl->setText("");
  dialog.findChild<QCheckBox*>("chkRule8")->setChecked(true);
  dialog.ok();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog.analysis_changed());
  EXPECT_FALSE(dialog.cl_changed());
  EXPECT_EQ(dialog.settings().tolerance, (ToleranceLimits{{}, 5.0f}));
  // The check boxes count the rules from 1 and the switches from 0, so rule 8 is entry 7.
  EXPECT_TRUE(dialog.settings().rules[7]);
}

TEST_F(SpcWindowTest, BrowserScrollsByHalfTiles) {
  // Ten copies of a map in a window three tiles wide.
  std::vector<std::string> ten;
  for (int i = 0; i < 10; ++i) {
    ten.push_back(dir_.file("m" + std::to_string(i) + ".map"));
    std::filesystem::copy_file(paths_[0], ten.back());
  }
  MDIWafer window(QString(), &prompter_, &store_);
  window.show();
  // Queued here and not through openSpc, which would answer with the three maps of the set-up.
  prompter_.fileListAnswers.push_back(ten);
  window.action("ms")->trigger();
  QMdiSubWindow* sub = spcWindow(window);
  ASSERT_NE(sub, nullptr);
  auto* spc = qobject_cast<frmBrowser*>(sub->widget());
  sub->showNormal();
  trigger(*spc, "mnuBrowser");
  QWidget* area = spc->findChild<QWidget*>("picBrowser");
  // Tiles are laid out in steps of 113 by 135 pixels. The area holds three columns beside the
  // scroll bar, and two rows with 20 pixels to spare.
  area->setFixedSize(3 * 113 + spc->scrollBar()->sizeHint().width() + 4, 2 * 135 + 20);
  QCoreApplication::processEvents();
  trigger(*spc, "mnuBrowser");  // lays the existing tiles out again
  EXPECT_EQ(spc->tileCount(), 10);
  // Ten tiles in three columns fill four rows, so the tenth starts the fourth row at 3 * 135 =
  // 405.
  EXPECT_EQ(spc->tile(10)->y(), 3 * 135);
  EXPECT_EQ(spc->tile(4)->y(), 135);
  // Two of the four rows are out of view, and each takes two half-tile steps, which makes 4.
  EXPECT_EQ(spc->scrollBar()->maximum(), 4);
  EXPECT_FALSE(spc->scrollBar()->isHidden());
  QWidget* board = spc->findChild<QWidget*>("picBoard");
  spc->scrollBar()->setValue(1);
  // One step moves the board up by half of 135, which is 67.5 and is rounded to 68.
  EXPECT_EQ(board->y(), -68);
  window.hide();  // while it is whole: hiding reactivates child windows
}

}  // namespace
}  // namespace delvaris
