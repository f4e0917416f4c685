/*
 * Checks the import dialogs alone, then the import and export menu items from end to end. One
 * dialog class, frmImpOpt, has three uses: options for an import, editing of the stored defaults,
 * and picking one of several records or columns. For an import or a pick it writes its result into
 * the ImportState it was given; without one it edits the defaults. The menu tests queue file names
 * in the prompter and register a handler for the modal dialog before they trigger an action,
 * because the action does not come back until both have been answered.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

#include "import/ui/frm_err_imp.h"
#include "import/ui/frm_imp_opt.h"
#include "plots/ui/number_box.h"
#include "shell/memory_settings_store.h"
#include "shell/ui/mdi_wafer.h"
#include "support/next_dialog.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "tile/vistile.h"

namespace delvaris {
namespace {

using test::whenModal;

// Tests build their dialog after setting what they need here. Passing the address of state makes
// it an import or picker dialog, passing null a defaults dialog.
class ImportOptionsDialog : public ::testing::Test {
 protected:
  template <class T>
  T* child(QWidget& d, const char* name) {
    // A wrong name or a wrong widget type both give null, and the check then reports the name.
    auto* w = d.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static void type(NumberBox* b, const QString& text) {
    b->setText(text);
    emit b->textEdited(text);
  }
  // Enters both diameters and presses OK; the messages shown, if any.
  std::vector<std::string> okWith(frmImpOpt& d, const QString& test, const QString& waf) {
    type(child<NumberBox>(d, "txttest"), test);
    type(child<NumberBox>(d, "txtwaf"), waf);
    // Drops the messages of earlier rounds, so the list returned belongs to this press of OK
    // alone. An empty list means the input was accepted.
    prompter.shown.clear();
    child<QPushButton>(d, "cmdOK")->click();
    std::vector<std::string> texts;
    for (const auto& m : prompter.shown) {
      EXPECT_EQ(m.title, "Input Error");
      texts.push_back(m.text);
    }
    return texts;
  }

  // Wafer diameter, test diameter and flat, in that order.
  ImportDefaults defaults{200, 194, "1"};
  NumberLocale locale = NumberLocale::comma();
  test::ScriptedPrompter prompter;
  ImportState state;
};

// Three bad rounds, then a good one on the same dialog. Two empty boxes are reported together in
// one message, and 194 on a 150 wafer fails the comparison. Equal diameters pass, as 999 and 999
// show.
TEST_F(ImportOptionsDialog, ChecksTheDiametersBeforeClosing) {
  frmImpOpt d(defaults, locale, prompter, &state);
  // The last argument, 0, leaves the diameters to the user; a value such as 150 fixes them.
  d.SetRLoc(ImportKind::Prometrix, 1, 0);
  EXPECT_EQ(d.mode(), ImportDialogMode::ImportOptions);
  EXPECT_EQ(child<QGroupBox>(d, "frmoption")->title(), "Prometrix");
  // The dialog is not shown here, so isVisible would be false for any child. isVisibleTo tells
  // whether the child would appear along with the dialog.
  EXPECT_FALSE(child<QPushButton>(d, "cmdCancel")->isVisibleTo(&d));
  EXPECT_FALSE(child<QGroupBox>(d, "frm_del")->isVisibleTo(&d));

  EXPECT_EQ(okWith(d, "1", "200"), std::vector<std::string>{"Test diameter not valid\n"});
  EXPECT_EQ(okWith(d, "", ""),
            std::vector<std::string>{"Test diameter can not be empty\nWafer diameter can not be empty\n"});
  EXPECT_EQ(okWith(d, "194", "150"), std::vector<std::string>{"Test diameter can not be greater than wafer diameter."});
  EXPECT_EQ(d.result(), QDialog::Rejected);  // still open, nothing stored
  EXPECT_EQ(state.options.wafDiam, 0);

  child<QComboBox>(d, "nfbox")->setCurrentIndex(1);
  // Qt raises activated for a user's choice, not for setCurrentIndex, so the test sends it itself.
  emit child<QComboBox>(d, "nfbox")->activated(1);
  EXPECT_EQ(child<QGroupBox>(d, "FNLabel")->title(), "Flat");
  EXPECT_TRUE(okWith(d, "999", "999").empty());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(state.options.testDiam, 999);
  EXPECT_EQ(state.options.wafDiam, 999);
  EXPECT_EQ(state.options.flat, "0,98");
  EXPECT_EQ(state.options.delimiter, "");
  EXPECT_EQ(d.confirmedDefaults().wafDiam, 200);  // an import never changes the defaults
}

TEST_F(ImportOptionsDialog, TypingOnlyPlainNumbers) {
  frmImpOpt d(defaults, locale, prompter, &state);
  auto* waf = child<NumberBox>(d, "txtwaf");
  EXPECT_EQ(waf->text(), "200");
  EXPECT_EQ(waf->maxLength(), 3);
  type(waf, "15");
  EXPECT_EQ(waf->text(), "15");
  // "1e2" fits within the three characters allowed, so it is the number rule that turns it down
  // and not the length limit.
  for (const char* bad : {"a", "1e2", "1d"}) {
    type(waf, QString::fromLatin1(bad));
    EXPECT_EQ(waf->text(), "200") << bad;  // the stored default, not the last text
  }
  // A lone minus is left standing while typing, since it may be the start of a number.
  type(waf, "-");
  EXPECT_EQ(waf->text(), "-");
  type(child<NumberBox>(d, "txttest"), "x");
  EXPECT_EQ(child<NumberBox>(d, "txttest")->text(), "194");
}

TEST_F(ImportOptionsDialog, AsciiDelimiter) {
  frmImpOpt d(defaults, locale, prompter, &state);
  d.SetRLoc(ImportKind::Ascii, 1, 0);
  ASSERT_TRUE(child<QGroupBox>(d, "frm_del")->isVisibleTo(&d));
  auto* other = child<QRadioButton>(d, "optDel4");
  auto* txtDel = child<QLineEdit>(d, "txtDel");
  EXPECT_TRUE(child<QRadioButton>(d, "optDel0")->isChecked());
  EXPECT_FALSE(txtDel->isEnabled());
  // setChecked raises toggled but not clicked, so enabling the delimiter box must not depend on
  // clicked alone.
  other->setChecked(true);
  EXPECT_TRUE(txtDel->isEnabled());
  // The free delimiter is required once its option is chosen: OK stays blocked until txtDel has
  // text, here "|", which is stored as typed.
  EXPECT_EQ(okWith(d, "194", "200"), std::vector<std::string>{"Enter delimiter"});
  txtDel->setText("|");
  EXPECT_TRUE(okWith(d, "194", "200").empty());
  EXPECT_EQ(state.options.delimiter, "|");
  EXPECT_EQ(state.options.flat, "1");
}

TEST_F(ImportOptionsDialog, FixedDiameterAndNoWayOutButOk) {
  frmImpOpt d(defaults, locale, prompter, &state);
  d.SetRLoc(ImportKind::Rs100, 1, 150);
  EXPECT_EQ(child<NumberBox>(d, "txtwaf")->text(), "150");
  EXPECT_EQ(child<NumberBox>(d, "txttest")->text(), "150");
  EXPECT_FALSE(child<NumberBox>(d, "txtwaf")->isEnabled());
  // Shown first, so that isVisible can tell a refused reject from a closed dialog.
  d.show();
  d.reject();  // Escape
  EXPECT_TRUE(d.isVisible());
  child<QPushButton>(d, "cmdOK")->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(state.options.testDiam, 150);
}

TEST_F(ImportOptionsDialog, DefaultsModeEditsTheDefaults) {
  // Null in place of the state selects defaults mode. Cancel is offered, and the result is read
  // from confirmedDefaults.
  frmImpOpt d(defaults, locale, prompter, nullptr);
  EXPECT_EQ(child<QGroupBox>(d, "frmoption")->title(), "4 Dimensions Import Options");
  EXPECT_TRUE(child<QPushButton>(d, "cmdCancel")->isVisibleTo(&d));
  // The signal alone carries the choice; the box's own current index is not moved.
  emit child<QComboBox>(d, "nfbox")->activated(1);
  EXPECT_TRUE(okWith(d, "140", "150").empty());
  EXPECT_EQ(d.confirmedDefaults().wafDiam, 150);
  EXPECT_EQ(d.confirmedDefaults().testDiam, 140);
  EXPECT_EQ(d.confirmedDefaults().flat, "0,98");

  frmImpOpt cancelled(defaults, locale, prompter, nullptr);
  cancelled.show();
  // Unlike an import, editing the defaults can be given up, so reject closes the dialog.
  cancelled.reject();
  EXPECT_FALSE(cancelled.isVisible());
}

// The three sites hold value, value + 1 and value + 2, so the mean is value + 1: tile 3 shows
// "Mean: 4,00". MaxMin comes last, once the values are in.
wafer tileMap(float value) {
  wafer w;
  w.WafDiam = 200;
  w.test_diam = 190;
  w.flat_ratio = 1;
  w.SetNop(3);
  w.SetGridValue(0, 0, value);
  w.SetGridValue(50, 0, value + 1);
  w.SetGridValue(0, 50, value + 2);
  w.MaxMin();
  return w;
}

TEST_F(ImportOptionsDialog, RecordPickerWithNineTiles) {
  PickerTiles tiles(locale);
  // Tiles count from 1. An empty name falls back to the record number, as in "Record No. 3".
  for (int i = 1; i <= 9; ++i) tiles.SetWaferfile(tileMap(static_cast<float>(i)), i == 2 ? "Slot 2" : "");
  frmImpOpt d(defaults, locale, prompter, &state);
  d.SetTiles(tiles);
  EXPECT_EQ(d.windowTitle(), "Multiple data records found");
  EXPECT_EQ(d.mode(), ImportDialogMode::RecordPicker);
  EXPECT_FALSE(child<QGroupBox>(d, "frmoption")->isVisibleTo(&d));
  EXPECT_TRUE(d.scrollBar()->isVisibleTo(&d));
  // Four tiles to a row make three rows for nine tiles. With a maximum of 1, the bar has one step,
  // which moves the board up by one tile height.
  EXPECT_EQ(d.scrollBar()->maximum(), 1);

  // Positions are measured in tile sizes, so the test does not depend on pixel values.
  const int w = d.tile(1)->width(), h = d.tile(1)->height();
  EXPECT_EQ(d.tile(5)->pos(), QPoint(0, h));
  EXPECT_EQ(d.tile(8)->pos(), QPoint(3 * w, h));
  EXPECT_EQ(d.tile(9)->pos(), QPoint(0, 2 * h));
  EXPECT_EQ(d.tile(2)->FileName(), "Slot 2");
  EXPECT_EQ(d.tile(3)->FileName(), "Record No. 3");
  EXPECT_EQ(d.tile(3)->Caption(), "Mean: 4,00");
  EXPECT_FALSE(d.tile(1)->Delvaris().isNull());
  d.scrollBar()->setValue(1);
  EXPECT_EQ(d.board()->y(), -h);

  // The first tile is selected from the start, and the grey background marks it. A click moves the
  // mark, so tile 1 has to lose it when tile 3 gets it.
  EXPECT_EQ(d.selectedTile(), 1);
  EXPECT_EQ(d.tile(1)->BackColor(), QColor(0x80, 0x80, 0x80));
  emit d.tile(3)->Click();
  EXPECT_EQ(d.selectedTile(), 3);
  EXPECT_EQ(d.tile(3)->BackColor(), QColor(0x80, 0x80, 0x80));
  EXPECT_NE(d.tile(1)->BackColor(), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(state.selection.index, 0);  // a click only selects

  d.show();
  // A double click selects, confirms and closes in one step, and the caption of the tile goes into
  // the state with its index.
  emit d.tile(7)->DblClick();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(state.selection.index, 7);
  EXPECT_EQ(state.selection.caption, "Mean: 8,00");
}

TEST_F(ImportOptionsDialog, ColumnPickerConfirmsWithOk) {
  wafer w;
  w.SetNop(2);
  PickerTiles tiles(locale);
  // Each inner list is one column, not one site: column 2 is {3, 4}, mean 3,50, where reading
  // across would give 3,00. The names are parted by "@" in column order.
  tiles.GetCol(w, 2, 2, "Processed@Raw Rs@", {0, 10}, {0, 0}, {{1, 2}, {3, 4}});
  frmImpOpt d(defaults, locale, prompter, &state);
  d.SetTiles(tiles);
  EXPECT_EQ(d.windowTitle(), "Multiple data columns found");
  EXPECT_FALSE(d.scrollBar()->isVisibleTo(&d));
  EXPECT_EQ(d.tile(2)->FileName(), "Raw Rs");
  emit d.tile(2)->Click();
  // OK confirms the tile selected by the click, with the same result as a double click.
  child<QPushButton>(d, "cmdOK")->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(state.selection.index, 2);
  EXPECT_EQ(state.selection.caption, "Mean: 3,50");
}

TEST(ImportErrorDialog, ShowsTheListingAndTheMessage) {
  ErrorListingRequest request;
  request.listing = BuildErrorListing("Operator:,A\r\nGood Data Points:,x\r\nSite\r\n", 3);
  // Needs the listing built first, since the label takes its line number from there.
  request.label = ErrorListingLabel("Could not read header information in file f.csv", request.listing.errorLine);
  FrmErrImp d;
  d.SetFileandErrCode(request);
  EXPECT_EQ(d.windowTitle(), "Import Error");
  EXPECT_EQ(d.listing().ErrorLine(), 2);
  EXPECT_EQ(d.message(), "Could not read header information in file f.csv\nError occured at line 2");
  auto* text = d.listing().text();
  EXPECT_TRUE(text->isReadOnly());
  // Lines carry a three-digit number and three spaces, and the CR LF pairs of the input become
  // plain line ends.
  EXPECT_EQ(text->toPlainText(), "001   Operator:,A\n002   Good Data Points:,x\n003   Site\n");
  EXPECT_EQ(text->textCursor().selectedText(), "002   Good Data Points:,x");
  d.show();
  d.reject();  // Escape answers like OK
  EXPECT_FALSE(d.isVisible());
}

TEST(ImportMenu, AsciiImportFromTheMenuFillsASlot) {
  test::TempDir dir;
  const std::string path = dir.file("lot.txt");
  test::writeBytes(path, "1;2;3\n4;5;6\n");
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  // The window gets pointers to the prompter and the store, so both are declared before it and
  // outlive it.
  MDIWafer window(QString(), &prompter, &store);
  for (const char* item : {"MFI4D", "MFIascii", "MFIcdres", "MFIJT", "MFIRS", "MFIOP", "MFIN", "MFIPT", "MFIPU",
                           "MFIPM", "MFIRD", "MFIS", "MFITO"})
    EXPECT_TRUE(window.action(item)->isEnabled()) << item;
  prompter.fileAnswers.push_back(path);
  whenModal([](QWidget* modal) {
    modal->findChild<QRadioButton*>("optDel3")->setChecked(true);
    modal->findChild<QPushButton*>("cmdOK")->click();
  });
  window.action("MFIascii")->trigger();
  // Imported maps go into slots counted from 1. Fatal, because the checks below read slot 1.
  ASSERT_EQ(window.shell().ActIndex, 1);
  EXPECT_EQ(window.shell().WaferSlots[1]->siteCount(), 2);
  EXPECT_EQ(window.action("MFA1")->text(), "lot");
  EXPECT_TRUE(prompter.shown.empty());
}

TEST(ImportMenu, ReaderOptionsThenColumnPicker) {
  test::TempDir dir;
  const std::string path = dir.file("run.csv");
  test::writeBytes(path, "Good Data Points:,2\r\nSite,X,Y,Processed,Raw Rs\r\nSite 1:,0,0,1,2\r\nSite 2:,10,0,3,4\r\n");
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(QString(), &prompter, &store);
  prompter.fileAnswers.push_back(path);
  QString pickerTitle;
  whenModal([&pickerTitle](QWidget* options) {
    EXPECT_EQ(options->findChild<QGroupBox*>("frmoption")->title(), "KLA Tencor RS-100");
    // Registered inside the first handler and before its OK, because that click lets the import go
    // on to the column picker.
    whenModal([&pickerTitle](QWidget* picker) {
      pickerTitle = picker->windowTitle();
      auto* frm = qobject_cast<frmImpOpt*>(picker);
      ASSERT_NE(frm, nullptr);
      emit frm->tile(2)->DblClick();
    });
    options->findChild<QPushButton*>("cmdOK")->click();
  });
  window.action("MFIRS")->trigger();
  // Set in the inner handler, so it would still be empty if the picker had never opened.
  EXPECT_EQ(pickerTitle, "Multiple data columns found");
  ASSERT_EQ(window.shell().ActIndex, 1);
  // Site 2 has 3 under Processed and 4 under Raw Rs, so 4 shows that the picked column was read.
  // The map's name is the file name with the column name joined on, with no space.
  EXPECT_EQ(window.shell().WaferSlots[1]->siteValue(2), 4);
  EXPECT_EQ(window.action("MFA1")->text(), "runRaw Rs");
}

TEST(ExportMenu, WritesTheActiveMap) {
  test::TempDir dir;
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  // DEMO_DIR has to be a string literal, as it is joined to the file name at compile time.
  MDIWafer window(QStringLiteral(DEMO_DIR "/demo_polar49.map"), &prompter, &store);
  const std::string excel = dir.file("map.txt"), opus = dir.file("map.opus");
  // One answer is queued ahead of each export, and the two dialogs are recorded in the same order.
  prompter.fileAnswers.push_back(excel);
  window.action("MFEE")->trigger();
  prompter.fileAnswers.push_back(opus);
  window.action("MFEO")->trigger();
  ASSERT_EQ(prompter.dialogs.size(), 2u);
  EXPECT_EQ(prompter.dialogs[0].title, "Export Map-File");
  EXPECT_EQ(prompter.dialogs[0].filter, "Excel (Text Format) (*.txt)|*.txt");
  EXPECT_EQ(prompter.dialogs[1].filter, "All Files (*.*)|*.*");
  EXPECT_EQ(prompter.dialogs[0].initialPath, DEMO_DIR "/");  // beside the map's file
  // Finding the text at position 0 means that the file starts with it.
  EXPECT_EQ(test::readBytes(excel).rfind("DELVARIS for Win95/NT;;", 0), 0u);
  EXPECT_EQ(test::readBytes(opus).size(), 121u * 25u);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST(ImportMenu, ImportOptionsItemStoresTheDefaults) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(QString(), &prompter, &store);
  whenModal([](QWidget* modal) {
    auto* box = modal->findChild<NumberBox*>("txtwaf");
    // Set without textEdited, so the typing rule is not run; OK reads the boxes as they stand.
    box->setText("300");
    modal->findChild<NumberBox*>("txttest")->setText("294");
    modal->findChild<QPushButton*>("cmdOK")->click();
  });
  window.action("MCI")->trigger();
  EXPECT_EQ(window.standards().StdImpWafdiam, 300);
  EXPECT_EQ(window.standards().StdImpTestDiam, 294);
}

}  // namespace
}  // namespace delvaris
