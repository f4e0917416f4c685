/*
 * Drives the wafer editing dialog and the general data dialog with clicks, keys and clipboard
 * text, then checks what they stored. Some tests open the dialog through a menu action of the main
 * window: the callback has to be queued first, because trigger() returns only after the modal
 * dialog has closed. Others build frmEdit directly, fill it from a generated map and work on it
 * without a modal loop. Messages go to a scripted prompter and settings to a memory store, so a
 * test can read both back. Table rows and picture markers count from 0, while slots and the map's
 * sites count from 1.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "build_info.h"
#include "edit/ui/frm_edit.h"
#include "edit/ui/frm_gen_edit.h"
#include "edit/ui/site_picture.h"
#include "plots/ui/fplot2.h"
#include "shell/memory_settings_store.h"
#include "shell/ui/mdi_wafer.h"
#include "support/next_dialog.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

using test::click;
using test::onNextDialog;

// DEMO_DIR has to be a macro for a string literal, since it is joined to the file name at compile
// time.
const QString kDemo = QStringLiteral(DEMO_DIR "/demo_polar49.map");


// n sites along x, step mm apart from the centre out, values 1 … n.
wafer lineMap(int n, float step, float wafDiam = 200.0f, float testDiam = 190.0f, float flatRatio = 1.0f) {
  wafer w;
  w.WafDiam = wafDiam;
  w.test_diam = testDiam;
  w.flat_ratio = flatRatio;
  w.SetNop(static_cast<float>(n));
  // Site i lies at x = step * i, so no site is at the centre itself: lineMap(5, 18) gives x = 18,
  // 36, 54, 72 and 90 in table rows 0 to 4.
  for (int i = 1; i <= n; ++i) w.SetGridValue(step * static_cast<float>(i), 0.0f, static_cast<float>(i));
  // Called once the values are in, because it works on the values stored so far.
  w.MaxMin();
  return w;
}

// Sends a press without a release. For plain characters the tests pass code 0, as the text alone
// tells the edit box what to insert.
void key(QWidget* target, int code, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
}

TEST(EditDialogs, EditingACellOfAnOpenMapRedrawsItsPlot) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(kDemo, &prompter, &store);
  window.show();
  // The plot has to be open before the edit, as the test is about an existing plot being redrawn.
  window.plotCommand(kPlot2D);
  QApplication::processEvents();
  auto* plot = qobject_cast<FPlot2*>(window.mdiArea()->subWindowList().at(0)->widget());
  ASSERT_NE(plot, nullptr);
  // A deep copy, so that redrawing the plot cannot change the picture kept for comparison.
  const QImage before = plot->plotImage().copy();
  ASSERT_FALSE(before.isNull());
  // Nothing has been edited yet, so there is nothing to save; the same action must be enabled at
  // the end.
  EXPECT_FALSE(window.action("Msave")->isEnabled());

  onNextDialog<frmEdit>([](frmEdit& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Wafer Data"));
    d.findChild<QTabWidget*>("tbsOptions")->setCurrentIndex(kTabSites);
    EXPECT_EQ(d.findChild<QLabel*>("lblCount")->text(), QStringLiteral("49"));
    QTableView* table = d.siteTable();
    EXPECT_FALSE(table->isRowHidden(0));
    // Columns are x, y and value, so column 2 of row 0 is the value of the first site.
    table->setCurrentIndex(table->model()->index(0, 2));
    key(table, Qt::Key_9, QStringLiteral("9"));  // typing starts the edit with that character
    ASSERT_TRUE(d.editBox()->isVisible());
    EXPECT_EQ(d.editBox()->text(), QStringLiteral("9"));
    for (QChar c : QStringLiteral("99")) key(d.editBox(), 0, QString(c));
    EXPECT_EQ(d.editBox()->text(), QStringLiteral("999"));
    key(d.editBox(), 0, QStringLiteral("x"));  // refused: back to the cell's text
    EXPECT_EQ(d.editBox()->text(), QStringLiteral("97.99200"));
    // setText bypasses the key handling, which has just put the old cell text back, and Return
    // then takes the number over into the table.
    d.editBox()->setText(QStringLiteral("999"));
    key(d.editBox(), Qt::Key_Return);
    EXPECT_FALSE(d.editBox()->isVisible());
    // Numbers are shown with seven significant digits, hence 999.0000 here and 97.99200 for the
    // old value.
    EXPECT_EQ(table->model()->index(0, 2).data().toString(), QStringLiteral("999.0000"));
    EXPECT_EQ(d.picture()->selected(), std::optional<std::size_t>(0));
    click(d, "cmdOK");
  });
  window.action("MET")->trigger();
  QApplication::processEvents();

  const wafer* map = window.shell().WaferSlots[1].get();
  // Site 1 of the map is row 0 of the table.
  EXPECT_EQ(map->siteValue(1), 999.0f);
  EXPECT_EQ(map->siteCount(), 49);
  EXPECT_TRUE(map->Save);
  EXPECT_TRUE(window.action("Msave")->isEnabled());
  // No new plot command was given, so a different picture shows that OK itself led to the redraw.
  EXPECT_NE(plot->plotImage(), before);
  EXPECT_TRUE(prompter.shown.empty());
}

// Remarks show as UTF-8 or Latin-1 as their bytes are; the ones left alone keep their
// bytes, an edited one is stored as Latin-1 when it fits, else as UTF-8.
TEST(EditDialogs, RemarksKeepTheirBytesUnlessEdited) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(kDemo, &prompter, &store);
  // The reference is used again after the dialog has closed, so OK must update this map in place
  // and not put another object into the slot.
  wafer& map = *window.shell().WaferSlots[1];
  // A lone E9 byte followed by t is not valid UTF-8, so this text can only be read as Latin-1,
  // while C3 BC below is a valid UTF-8 pair.
  map.operator_ = "\xE9t\xE9";        // Latin-1
  map.fab = "M\xC3\xBCller";          // UTF-8
  onNextDialog<frmEdit>([](frmEdit& d) {
    auto* op = d.findChild<QLineEdit*>(QStringLiteral("winfo%1").arg(kBoxOperator));
    auto* fab = d.findChild<QLineEdit*>(QStringLiteral("winfo%1").arg(kBoxFab));
    auto* lot = d.findChild<QLineEdit*>(QStringLiteral("winfo%1").arg(kBoxLot));
    ASSERT_TRUE(op && fab && lot);
    EXPECT_EQ(op->text(), QString::fromUtf8("\u00e9t\u00e9"));
    EXPECT_EQ(fab->text(), QString::fromUtf8("M\u00fcller"));
    auto* unit = d.findChild<QLineEdit*>(QStringLiteral("winfo%1").arg(kBoxUnit));
    ASSERT_TRUE(unit);
    // Both umlauts exist in Latin-1, so this edited text must be stored with one byte for each.
    lot->setText(QString::fromUtf8("LOT-\u00e4" "1 \u00fc"));
    // The capital omega has no place in Latin-1, so the whole text must be stored as UTF-8, with
    // CE A9 for that letter.
    unit->setText(QString::fromUtf8("\u03a9/sq"));
    click(d, "cmdOK");
  });
  window.action("MET")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(map.operator_, "\xE9t\xE9");
  EXPECT_EQ(map.fab, "M\xC3\xBCller");
  // The literal is split because a hex escape takes in all hex digits that follow: without the
  // break, E4 and the 1 would be read as one number.
  EXPECT_EQ(map.lot, "LOT-\xE4" "1 \xFC");
  EXPECT_EQ(map.Meas_unit, "\xCE\xA9/sq");
}

TEST(EditDialogs, NewCreateGridOkTakesAFreeSlot) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(kDemo, &prompter, &store);
  onNextDialog<frmEdit>([](frmEdit& d) {
    // A new wafer has no sites yet; OK becomes available only once the grid has been created.
    EXPECT_FALSE(d.findChild<QPushButton*>("cmdOK")->isEnabled());
    d.findChild<QTabWidget*>("tbsOptions")->setCurrentIndex(kTabSites);
    EXPECT_FALSE(d.findChild<QWidget*>("winfo6")->isEnabled());
    EXPECT_EQ(d.findChild<QComboBox*>("lstCircular")->currentText(), QStringLiteral("25"));
    click(d, "cmdCreate");
    EXPECT_EQ(d.findChild<QLabel*>("lblCount")->text(), QStringLiteral("25"));
    EXPECT_TRUE(d.findChild<QPushButton*>("cmdOK")->isEnabled());
    click(d, "cmdOK");
  });
  window.action("MFN")->trigger();
  QApplication::processEvents();
  // The demo map holds slot 1, so the new wafer goes into slot 2 and becomes the active one.
  ASSERT_EQ(window.shell().ActIndex, 2);
  const wafer* map = window.shell().WaferSlots[2].get();
  EXPECT_EQ(map->filename, "New Wafer1");
  EXPECT_TRUE(map->NewFile);
  EXPECT_EQ(map->siteCount(), 25);
  EXPECT_EQ(map->WafDiam, 200.0f);
  EXPECT_EQ(window.action("MFA2")->text(), QStringLiteral("New Wafer1"));

  // Cancel writes nothing and names nothing.
  onNextDialog<frmEdit>([](frmEdit& d) { click(d, "cmdCancel"); });
  window.action("MFN")->trigger();
  QApplication::processEvents();
  // Slot 3 is the one a third map would have taken.
  EXPECT_FALSE(window.shell().slotInUse(3));
}

TEST(EditDialogs, NewWaferWithEverySlotTakenStaysOpen) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(QString(), &prompter, &store);
  // Fills slots 1 to kSlotCount with empty maps, so that no slot is left for the new wafer.
  for (int i = 1; i <= kSlotCount; ++i) {
    auto map = std::make_unique<wafer>();
    map->filename = "m" + std::to_string(i);
    ASSERT_TRUE(window.shell().openInFreeSlot(std::move(map), false));
  }
  onNextDialog<frmEdit>([&prompter](frmEdit& d) {
    d.findChild<QTabWidget*>("tbsOptions")->setCurrentIndex(kTabSites);
    click(d, "cmdCreate");
    // With no free slot, OK shows the message and leaves the dialog open, so the grid just created
    // is not lost.
    click(d, "cmdOK");
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text, "Can not open new map file, too many open files !");
    EXPECT_EQ(prompter.shown.back().title, "Open Error");
    EXPECT_TRUE(d.isVisible());
    // Ends the modal loop; otherwise the trigger() call below would not return.
    click(d, "cmdCancel");
  });
  window.action("MFN")->trigger();
  QApplication::processEvents();
  // The failed attempt must leave the last opened map active and its slot untouched.
  EXPECT_EQ(window.shell().ActIndex, kSlotCount);
  EXPECT_EQ(window.shell().WaferSlots[kSlotCount]->filename, "m10");
}

TEST(EditDialogs, PasteOfABlockWithAHeaderAndABadValue) {
  test::ScriptedPrompter prompter;
  const wafer w = lineMap(4, 1.0f);
  // The null handler is enough here because the test never presses OK.
  frmEdit d(prompter, NumberLocale::point(), WaferDefaults{}, nullptr);
  d.SetActWaferInfo(w);
  d.show();
  d.findChild<QTabWidget*>("tbsOptions")->setCurrentIndex(kTabSites);
  QTableView* table = d.siteTable();
  table->setFocus();
  QApplication::processEvents();
  // The current cell is set before the block is selected, because setCurrentIndex changes the
  // selection and would reduce the block to one cell.
  table->setCurrentIndex(table->model()->index(1, 0));
  table->selectionModel()->select(QItemSelection(table->model()->index(1, 0), table->model()->index(2, 2)),
                                  QItemSelectionModel::ClearAndSelect);
  // The block covers rows 1 and 2. The header line is skipped, 5 6 7 goes to row 1 and 8 9 to row
  // 2, where 2e7 is too high. The last line finds no row left in the block and is dropped.
  QApplication::clipboard()->setText(QStringLiteral("X\tY\tValue\r\n5\t6\t7\r\n8\t9\t2e7\r\n10\t11\t12\r\n"));
  d.mnupaste();
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_EQ(prompter.shown.back().text, "\rValue to high in row 3");
  EXPECT_EQ(prompter.shown.back().title, "Input Error");
  const auto& rows = d.editor().rows();
  EXPECT_EQ(rows[1].x, 5.0f);
  EXPECT_EQ(rows[1].value, 7.0f);
  EXPECT_EQ(rows[2].y, 9.0f);
  // The refused value leaves 0 in the cell, not the 3 that was there before.
  EXPECT_EQ(rows[2].value, 0.0f);
  EXPECT_EQ(rows[3].x, 4.0f);  // outside the block
  EXPECT_EQ(table->model()->index(1, 1).data().toString(), QStringLiteral("6.000000"));
  EXPECT_FALSE(d.editor().rows()[0].hidden);
}

// The events go to the viewport because an item view takes its mouse input there, and visualRect()
// gives viewport coordinates as well.
void clickCell(QTableView* table, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPointF at(table->visualRect(table->model()->index(row, 0)).center());
  const QPointF global(table->viewport()->mapToGlobal(at.toPoint()));
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, modifiers);
  QApplication::sendEvent(table->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, modifiers);
  QApplication::sendEvent(table->viewport(), &release);
}

// A block selected with Shift+click takes the pasted lines from its top row whichever way
// it was selected; one selected cell takes a column of lines downwards.
TEST(EditDialogs, PasteStartsAtTheTopOfTheSelection) {
  for (const bool downwards : {true, false}) {
    SCOPED_TRACE(downwards ? "from the top down" : "from the bottom up");
    test::ScriptedPrompter prompter;
    frmEdit d(prompter, NumberLocale::point(), WaferDefaults{}, nullptr);
    d.SetActWaferInfo(lineMap(8, 1.0f));
    d.show();
    d.findChild<QTabWidget*>("tbsOptions")->setCurrentIndex(kTabSites);
    QTableView* table = d.siteTable();
    table->setFocus();
    QApplication::processEvents();
    clickCell(table, downwards ? 2 : 5);
    clickCell(table, downwards ? 5 : 2, Qt::ShiftModifier);
    // The current cell is the one clicked last, so it is the bottom of the block in one pass and
    // the top in the other. A paste that started at the current cell would fail the first pass.
    ASSERT_EQ(table->currentIndex().row(), downwards ? 5 : 2);
    QApplication::clipboard()->setText(QStringLiteral("11\r\n12\r\n13\r\n14\r\n"));
    d.mnupaste();
    // Rows 2 to 5 take the four lines; the other rows keep their x of row number plus 1.
    const float rowsX[] = {1, 2, 11, 12, 13, 14, 7, 8};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(d.editor().rows()[static_cast<std::size_t>(i)].x, rowsX[i]) << i;

    // A plain click reduces the selection to one cell. From row 6 on there are only two rows, so
    // 21 and 22 are stored and 23 is dropped without a message.
    clickCell(table, 6);
    QApplication::clipboard()->setText(QStringLiteral("21\r\n22\r\n23\r\n"));
    d.mnupaste();
    EXPECT_EQ(d.editor().rows()[6].x, 21.0f);
    EXPECT_EQ(table->model()->index(7, 0).data().toString(), QStringLiteral("22.00000"));
    EXPECT_TRUE(prompter.shown.empty());
  }
}

// The view follows the editor: rows outside a smaller test circle are hidden and come
// back, a deleted row stays away, Up and Down move the edit between visible rows.
TEST(EditDialogs, TableFollowsTheTestCircleAndTheEditMoves) {
  test::ScriptedPrompter prompter;
  const wafer w = lineMap(5, 18.0f);
  frmEdit d(prompter, NumberLocale::point(), WaferDefaults{}, nullptr);
  d.SetActWaferInfo(w);
  d.show();
  auto* tabs = d.findChild<QTabWidget*>("tbsOptions");
  QTableView* table = d.siteTable();
  auto* count = d.findChild<QLabel*>("lblCount");

  tabs->setCurrentIndex(kTabSites);
  table->setCurrentIndex(table->model()->index(1, 0));
  click(d, "cmdDelete");  // x = 36
  // A deleted row is only hidden and keeps its place in the model, so the indexes of the rows
  // after it do not shift.
  EXPECT_TRUE(table->isRowHidden(1));
  EXPECT_EQ(table->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("D"));
  // The numbers in the header count only sites still present, so the third row shows 2 once the
  // second is deleted.
  EXPECT_EQ(table->model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("2"));
  click(d, "cmdDelete");  // nothing selected now
  EXPECT_EQ(prompter.shown.back().text, "No site selected.");

  tabs->setCurrentIndex(kTabWafer);
  // The remaining sites at 54, 72 and 90 are outside radius 50, and 36 is already deleted. The
  // table is checked after the switch back to the sites tab.
  d.findChild<QLineEdit*>("winfo7")->setText(QStringLiteral("100"));  // radius 50: 18 stays
  tabs->setCurrentIndex(kTabSites);
  EXPECT_EQ(count->text(), QStringLiteral("1"));
  EXPECT_TRUE(table->isRowHidden(2));
  EXPECT_FALSE(table->isRowHidden(0));
  // With a single site left there is no preview; it is available again with four.
  EXPECT_FALSE(d.findChild<QPushButton*>("cmdPreview")->isEnabled());

  tabs->setCurrentIndex(kTabWafer);
  d.findChild<QLineEdit*>("winfo7")->setText(QStringLiteral("190"));
  tabs->setCurrentIndex(kTabSites);
  // Radius 95 takes in 18, 54, 72 and 90 again. The site at 36 does not return, because it was
  // deleted and not merely outside the circle.
  EXPECT_EQ(count->text(), QStringLiteral("4"));
  EXPECT_TRUE(table->isRowHidden(1));
  EXPECT_FALSE(table->isRowHidden(4));
  EXPECT_TRUE(d.findChild<QPushButton*>("cmdPreview")->isEnabled());

  table->setCurrentIndex(table->model()->index(2, 2));
  d.MSFlexGridEdit(0);
  EXPECT_EQ(d.editBox()->text(), QStringLiteral("3.000000"));
  d.editBox()->setText(QStringLiteral("33"));
  // Up first stores 33 in row 2 and closes the edit box, then moves the current cell to row 0.
  key(d.editBox(), Qt::Key_Up);  // skips the deleted row
  EXPECT_EQ(table->currentIndex().row(), 0);
  EXPECT_EQ(d.editor().rows()[2].value, 33.0f);
  EXPECT_FALSE(d.editBox()->isVisible());

  click(d, "cmdAdd");  // a new site at the centre, edited at once
  EXPECT_EQ(count->text(), QStringLiteral("5"));
  // The new site is appended as model row 5 but has the header number 5, not 6, since the deleted
  // row is not counted.
  EXPECT_EQ(table->currentIndex().row(), 5);
  EXPECT_TRUE(d.editBox()->isVisible());
  EXPECT_EQ(table->model()->headerData(5, Qt::Vertical).toString(), QStringLiteral("5"));
}

TEST(EditDialogs, AddPointShowsTheNewRow) {
  test::ScriptedPrompter prompter;
  frmEdit d(prompter, NumberLocale::point(), WaferDefaults{}, nullptr);
  d.SetActWaferInfo(lineMap(80, 1.0f));
  d.show();
  d.findChild<QTabWidget*>("tbsOptions")->setCurrentIndex(kTabSites);
  QApplication::processEvents();
  QTableView* table = d.siteTable();
  // Makes sure that the last row is out of sight before the click; otherwise the checks below
  // would pass without any scrolling.
  ASSERT_FALSE(table->viewport()->rect().contains(table->visualRect(table->model()->index(79, 0))));
  click(d, "cmdAdd");
  // The map had rows 0 to 79, so the added site is row 80.
  EXPECT_EQ(table->currentIndex().row(), 80);
  EXPECT_TRUE(table->viewport()->rect().contains(table->visualRect(table->currentIndex())));
  ASSERT_TRUE(d.editBox()->isVisible());
  EXPECT_TRUE(table->viewport()->geometry().contains(d.editBox()->geometry()));
}

TEST(EditDialogs, AClickOnAMarkerEditsThatSitesValue) {
  test::ScriptedPrompter prompter;
  frmEdit d(prompter, NumberLocale::point(), WaferDefaults{}, nullptr);
  // The sites lie at x = 30, 60 and 90, far enough apart for each marker to be hit on its own.
  d.SetActWaferInfo(lineMap(3, 30.0f));
  d.show();
  d.findChild<QTabWidget*>("tbsOptions")->setCurrentIndex(kTabSites);
  SitePicture* plot = d.picture();
  const QPoint centre = plot->markerRect(2).center();
  EXPECT_EQ(plot->markerAt(centre), std::optional<std::size_t>(2));
  EXPECT_EQ(plot->markerAt(plot->markerRect(1).center()), std::optional<std::size_t>(1));
  EXPECT_GT(plot->markerRect(2).left(), plot->markerRect(1).left());  // x grows to the right
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(centre), plot->mapToGlobal(QPointF(centre)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // The press alone selects the row and opens the edit box, so no release is sent.
  QApplication::sendEvent(plot, &press);
  EXPECT_EQ(d.siteTable()->currentIndex().row(), 2);
  EXPECT_EQ(d.siteTable()->currentIndex().column(), 2);  // Value
  ASSERT_TRUE(d.editBox()->isVisible());
  EXPECT_EQ(d.editBox()->text(), QStringLiteral("3.000000"));
  EXPECT_EQ(plot->selected(), std::optional<std::size_t>(2));

  // click() toggles the box like a user would and sends its signals. The point that hit marker 2
  // before must now hit nothing.
  d.findChild<QCheckBox*>("chgrid")->click();  // markers off: nothing to click
  EXPECT_FALSE(plot->markerAt(centre));
}

// The boxes limit typing to their length but show and write back a longer stored text.
TEST(EditDialogs, LongerStoredDiametersSurviveTheBoxes) {
  test::ScriptedPrompter prompter;
  const wafer w = lineMap(4, 1.0f, 150.0f, 140.5f, 0.98f);
  wafer written;
  // OK hands the editor to this handler, and its true result is what written() reports. The target
  // wafer is declared before the dialog, so it is still there while the dialog can call back.
  frmEdit d(prompter, NumberLocale::point(), WaferDefaults{}, [&](SiteEditor& e) {
    e.writeTo(written);
    return true;
  });
  d.SetActWaferInfo(w);
  auto* test = d.findChild<QLineEdit*>("winfo7");
  EXPECT_EQ(test->text(), QStringLiteral("140.5"));
  // The stored ratio 0.98 selects the Flat entry; on OK it must come back as 0.98.
  EXPECT_EQ(d.findChild<QComboBox*>("nfbox")->currentText(), QStringLiteral("Flat"));
  auto* waf = d.findChild<QLineEdit*>("winfo6");
  EXPECT_FALSE(waf->isEnabled());
  // The wafer diameter cannot be edited for an existing map, so the box is enabled by hand just to
  // reach its typing limit.
  waf->setEnabled(true);
  waf->setText(QStringLiteral("15"));
  key(waf, 0, QStringLiteral("0"));
  key(waf, 0, QStringLiteral("0"));  // a fourth character is refused
  EXPECT_EQ(waf->text(), QStringLiteral("150"));
  click(d, "cmdOK");
  EXPECT_TRUE(d.written());
  // The test diameter was never typed in, so its decimal part must pass through the box unchanged.
  EXPECT_EQ(written.test_diam, 140.5f);
  EXPECT_EQ(written.WafDiam, 150.0f);
  EXPECT_EQ(written.flat_ratio, 0.98f);
  EXPECT_EQ(written.siteCount(), 4);
}

TEST(EditDialogs, GeneralWaferDataChecksAndStores) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(QString(), &prompter, &store);
  onNextDialog<frmGenEdit>([&prompter](frmGenEdit& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("General Wafer Data"));
    auto* waf = d.findChild<QLineEdit*>("txtWafDia");
    EXPECT_EQ(waf->text(), QStringLiteral("200"));
    // A diameter of 19 is refused with a message, and the dialog stays open so that the value can
    // be corrected.
    waf->setText(QStringLiteral("19"));
    click(d, "cmdOK");
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text, "Wafer diameter not valid\n");
    EXPECT_EQ(prompter.shown.back().title, "Input Error");
    EXPECT_TRUE(d.isVisible());
    waf->setText(QStringLiteral("250"));
    d.findChild<QComboBox*>("nfbox")->setCurrentIndex(1);
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand for the dialog to notice the choice.
    emit d.findChild<QComboBox*>("nfbox")->activated(1);
    click(d, "cmdOK");
  });
  window.action("MConf")->trigger();
  QApplication::processEvents();
  // The accepted values must be in force in the running window as well as in the settings store
  // checked below.
  EXPECT_EQ(window.standards().StdWafDia, 250.0f);
  EXPECT_NE(window.standards().StdFlat, "1");
  // A separate reader on the same store shows that the value was really written. Company and
  // application name select the section, so they must be set before the lookup.
  CRegSettings settings(store);
  settings.setCompany(build::kCompany);
  settings.setAppName("DELVARIS");
  EXPECT_EQ(settings.GetSetting("Wafer", "StdWafDia", ""), "250");
}

}  // namespace
}  // namespace delvaris
