/*
 * Checks the widgets and dialogs around the main window from outside: the message and file dialogs
 * behind the prompter, the about box, the help window, the information panel and the status area.
 * Children are looked up by object name, so renaming one in the program breaks the tests. Where a
 * widget would ask the user something, a ScriptedPrompter records the request and gives the
 * prepared answer. Where a real modal dialog runs, a handler set with onNextDialog acts on it, and
 * it has to be set before the call that blocks.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "build_info.h"
#include "shell/ui/about_box.h"
#include "shell/ui/help_window.h"
#include "shell/ui/info_panel.h"
#include "shell/ui/qt_prompter.h"
#include "shell/ui/status_area.h"
#include "support/next_dialog.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

using test::onNextDialog;

// A missing child is recorded as a failure and null is returned. EXPECT is used because ASSERT
// returns without a value and so works only in functions returning void.
template <typename T>
T* child(const QWidget& parent, const char* name) {
  T* w = parent.findChild<T*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Returns void so that ASSERT can be used; a failed ASSERT leaves this helper but not the calling
// test. The tests here check only names and existence of the file, so one line of content is
// enough.
void writeFile(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("DELVARIS 3.0 Data File\r\n");
}

// --- Prompter ---------------------------------------------------------------------------

TEST(QtPrompterTest, FiltersBecomeQtNameFilters) {
  struct Case {
    std::string filter;
    QStringList expected;
  };
  // A filter is a row of description and pattern pairs separated by bars. The pattern is appended
  // unless the description already names the same ones: "Map Files" gains " (*.map)", while
  // "Tables (*.csv *.txt)" stays as it is although its order differs and the pattern list has a
  // blank after the semicolon.
  const Case cases[] = {
      {"DELVARIS (*.map)|*.map", {"DELVARIS (*.map)"}},
      {"Map Files|*.map|All Files (*.*)|*.*", {"Map Files (*.map)", "All Files (*.*)"}},
      // Several patterns: Qt wants them blank-separated inside the parentheses.
      {"Tables|*.txt;*.csv", {"Tables (*.txt *.csv)"}},
      {"Tables (*.csv *.txt)|*.txt; *.csv", {"Tables (*.csv *.txt)"}},
      // A description naming other patterns than the real ones gets the real ones last,
      // which is where Qt reads them.
      {"Excel (*.xls)|*.txt", {"Excel (*.xls) (*.txt)"}},
      {"|*.dat", {"*.dat"}},
      {"Anything", {"Anything (*)"}},
      {"Latin \xe9|*.map", {QString::fromUtf8("Latin \u00e9 (*.map)")}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(QtNameFilters(c.filter), c.expected) << c.filter;
}

// The box is filled in but never run, so its properties can be read without an event loop or a
// handler to close it.
TEST(QtPrompterTest, MessageBoxShowsTheRequest) {
  struct Case {
    MessageButtons buttons;
    MessageIcon icon;
    bool systemModal;
    QMessageBox::StandardButtons qtButtons;
    QMessageBox::Icon qtIcon;
    Qt::WindowModality modality;
  };
  // The last column follows the systemModal flag alone: true gives ApplicationModal and false
  // gives WindowModal, whatever the icon or buttons. Exclamation is the one icon whose Qt name
  // differs, Warning.
  const Case cases[] = {
      {MessageButtons::Ok, MessageIcon::None, true, QMessageBox::Ok, QMessageBox::NoIcon, Qt::ApplicationModal},
      {MessageButtons::YesNo, MessageIcon::Question, false, QMessageBox::Yes | QMessageBox::No,
       QMessageBox::Question, Qt::WindowModal},
      {MessageButtons::YesNoCancel, MessageIcon::Exclamation, false,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Warning, Qt::WindowModal},
      {MessageButtons::Ok, MessageIcon::Information, false, QMessageBox::Ok, QMessageBox::Information,
       Qt::WindowModal},
      {MessageButtons::Ok, MessageIcon::Critical, true, QMessageBox::Ok, QMessageBox::Critical, Qt::ApplicationModal},
  };
  for (const Case& c : cases) {
    QMessageBox box;
    // The byte E9 is Latin-1 and must arrive as é. The blank at the end of the title has to
    // survive as well.
    SetUpMessageBox(box, {"Do you want to save changes in w\xe9.map ?", "Close ", c.buttons, c.icon, c.systemModal});
    EXPECT_EQ(box.text(), QString::fromUtf8("Do you want to save changes in w\u00e9.map ?"));
    EXPECT_EQ(box.windowTitle(), "Close ");
    EXPECT_EQ(box.standardButtons(), c.qtButtons);
    EXPECT_EQ(box.icon(), c.qtIcon);
    EXPECT_EQ(box.windowModality(), c.modality);
  }
}

TEST(QtPrompterTest, AnswersFollowTheButtonThatClosedTheBox) {
  struct Case {
    MessageButtons buttons;
    std::function<void(QMessageBox&)> act;
    MessageAnswer expected;
  };
  // Returns a handler bound to one button. The button is looked up when the handler runs, because
  // the box does not exist yet while the table is being built.
  auto click = [](QMessageBox::StandardButton b) { return [b](QMessageBox& box) { box.button(b)->click(); }; };
  auto close = [](QMessageBox& box) { box.close(); };
  // The key goes straight to the box, so the result does not depend on which window has the focus.
  auto escape = [](QMessageBox& box) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&box, &esc);
  };
  // Dismissing a box without a click gives the most cautious answer it offers: Cancel where there
  // is one, otherwise No, and Ok when that is the sole button.
  const Case cases[] = {
      {MessageButtons::Ok, click(QMessageBox::Ok), MessageAnswer::Ok},
      {MessageButtons::Ok, close, MessageAnswer::Ok},
      {MessageButtons::YesNo, click(QMessageBox::Yes), MessageAnswer::Yes},
      {MessageButtons::YesNo, click(QMessageBox::No), MessageAnswer::No},
      {MessageButtons::YesNo, escape, MessageAnswer::No},
      {MessageButtons::YesNoCancel, click(QMessageBox::No), MessageAnswer::No},
      {MessageButtons::YesNoCancel, click(QMessageBox::Cancel), MessageAnswer::Cancel},
      {MessageButtons::YesNoCancel, close, MessageAnswer::Cancel},
      {MessageButtons::YesNoCancel, escape, MessageAnswer::Cancel},
  };
  QtPrompter prompter(nullptr);
  for (const Case& c : cases) {
    QString shownText;
    // Set before message() is called, because that call returns only once the box is closed. The
    // text is copied out here since the box is out of reach afterwards.
    onNextDialog<QMessageBox>([&](QMessageBox& box) {
      shownText = box.text();
      c.act(box);
    });
    EXPECT_EQ(prompter.message({"Question", "Title", c.buttons}), c.expected);
    EXPECT_EQ(shownText, "Question");
  }
  // Buttons Qt may report that the request never offered.
  EXPECT_EQ(AnswerFor(QMessageBox::NoButton, MessageButtons::YesNo), MessageAnswer::No);
  // These fallbacks match what dismissing a box with the same buttons gives: Cancel for three
  // buttons, No for two, Ok for one.
  EXPECT_EQ(AnswerFor(QMessageBox::Close, MessageButtons::YesNoCancel), MessageAnswer::Cancel);
  EXPECT_EQ(AnswerFor(QMessageBox::NoButton, MessageButtons::Ok), MessageAnswer::Ok);
}

// The dialogs are constructed and inspected but never run, so this covers how a request is
// translated into QFileDialog settings and nothing that happens on accept.
TEST(QtPrompterTest, FileDialogFollowsTheRequest) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  test::ScriptedPrompter confirm;
  using Kind = RequestFileDialog::Kind;

  FileDialogRequest open{"Open map file", "DELVARIS (*.map)|*.map", dir.path().toStdString(), true};
  RequestFileDialog openDialog(nullptr, open, Kind::Open, confirm);
  EXPECT_EQ(openDialog.windowTitle(), "Open map file");
  EXPECT_EQ(openDialog.nameFilters(), QStringList{"DELVARIS (*.map)"});
  EXPECT_EQ(openDialog.acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(openDialog.fileMode(), QFileDialog::ExistingFile);
  // Compared as QDir and not as strings, so that two spellings of the same folder, such as one
  // through a symbolic link, still match.
  EXPECT_EQ(QDir(openDialog.directory()), QDir(dir.path()));

  // Clearing the flag loosens the single-file dialog to AnyFile, but the dialog for several files
  // keeps asking for existing ones.
  open.fileMustExist = false;
  EXPECT_EQ(RequestFileDialog(nullptr, open, Kind::Open, confirm).fileMode(), QFileDialog::AnyFile);
  EXPECT_EQ(RequestFileDialog(nullptr, open, Kind::OpenMany, confirm).fileMode(), QFileDialog::ExistingFiles);

  // A start path naming a file opens its folder with the name filled in.
  FileDialogRequest save{"Save Map-File", "DELVARIS (*.map)|*.map", dir.filePath("a.map").toStdString()};
  save.confirmOverwrite = true;
  RequestFileDialog saveDialog(nullptr, save, Kind::Save, confirm);
  EXPECT_EQ(saveDialog.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(saveDialog.fileMode(), QFileDialog::AnyFile);
  // Qt's option is the negative of the request's flag: confirmOverwrite true leaves it off, and
  // false, tested below, turns it on.
  EXPECT_FALSE(saveDialog.testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(saveDialog.selectedFiles(), QStringList{dir.filePath("a.map")});
  save.confirmOverwrite = false;
  EXPECT_TRUE(RequestFileDialog(nullptr, save, Kind::Save, confirm).testOption(QFileDialog::DontConfirmOverwrite));
  // Building a dialog must not ask anything; questions belong to accept().
  EXPECT_TRUE(confirm.shown.empty());
}

TEST(QtPrompterTest, SaveAsksBeforeCreatingANewFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString existing = dir.filePath("old.map");
  writeFile(existing);
  const QString fresh = dir.filePath("new.map");

  struct Case {
    bool confirmCreate;
    QString path;
    std::vector<MessageAnswer> answers;
    bool accepted;
    size_t questions;
    QString named;  // the file the question names
  };
  // The path new.map appears in several rows, which works because accepting the dialog does not
  // create the file. For "new" the suffix makes it new.map, which is absent, so one question is
  // asked. For "old" it becomes old.map, which exists, so none is asked even though confirmCreate
  // is set.
  const Case cases[] = {
      {true, fresh, {MessageAnswer::No}, false, 1, fresh},
      {true, fresh, {MessageAnswer::Yes}, true, 1, fresh},
      {true, existing, {}, true, 0, {}},
      {false, fresh, {}, true, 0, {}},
      // A name typed without a suffix gets the filter's before it is confirmed.
      {true, dir.filePath("new"), {MessageAnswer::Yes}, true, 1, fresh},
      {true, dir.filePath("old"), {}, true, 0, {}},
  };
  for (const Case& c : cases) {
    // A new prompter for each case, so that shown holds the questions of this dialog alone.
    test::ScriptedPrompter confirm;
    confirm.answers.assign(c.answers.begin(), c.answers.end());
    FileDialogRequest save{"Save Map-File", "DELVARIS (*.map)|*.map", dir.path().toStdString()};
    save.confirmCreate = c.confirmCreate;
    RequestFileDialog dialog(nullptr, save, RequestFileDialog::Kind::Save, confirm);
    dialog.selectFile(c.path);
    // Called directly, without running the dialog; result() then tells whether the accept went
    // through. After the answer No it must not be Accepted.
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.path.toStdString();
    // ASSERT, because the checks below index shown[0].
    ASSERT_EQ(confirm.shown.size(), c.questions);
    if (c.questions > 0) {
      EXPECT_EQ(confirm.shown[0].text, c.named.toStdString() + "\nThis file does not exist.\nDo you want to create the file?");
      EXPECT_EQ(confirm.shown[0].title, "Save Map-File");
      EXPECT_EQ(confirm.shown[0].buttons, MessageButtons::YesNo);
    }
  }
}

TEST(QtPrompterTest, FileDialogsReturnTheChosenFilesOrNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString a = dir.filePath("a.map");
  const QString b = dir.filePath("b.map");
  writeFile(a);
  writeFile(b);
  QtPrompter prompter(nullptr);
  const FileDialogRequest request{"Open map file", "DELVARIS (*.map)|*.map", dir.path().toStdString(), true};

  onNextDialog<QFileDialog>([&](QFileDialog& d) {
    d.selectFile(a);
    // QFileDialog declares accept() protected while QDialog has it public. The call is virtual, so
    // the file dialog's own version still runs.
    static_cast<QDialog&>(d).accept();
  });
  EXPECT_EQ(prompter.openFileName(request), a.toStdString());

  onNextDialog<QFileDialog>([](QFileDialog& d) { d.reject(); });
  // A cancelled dialog gives no value at all, which callers can tell apart from any file name.
  EXPECT_EQ(prompter.saveFileName(request), std::nullopt);

  onNextDialog<QFileDialog>([](QFileDialog& d) {
    // QFileDialog reads a row of quoted names as several files. They are plain names here, and the
    // result must hold their full paths in the folder of the request.
    d.selectFile("\"a.map\" \"b.map\"");
    static_cast<QDialog&>(d).accept();
  });
  const auto many = prompter.openFileNames(request);
  // Compared as sets, so the order of the files does not matter; a name returned twice would not
  // be noticed either.
  EXPECT_EQ(QSet<std::string>(many.begin(), many.end()), (QSet<std::string>{a.toStdString(), b.toStdString()}));
}

// --- About box ----------------------------------------------------------------------------

TEST(AboutBoxTest, ShowsProgramVersionAndMaker) {
  test::ScriptedPrompter prompter;
  AboutBox box(nullptr, prompter);
  EXPECT_EQ(box.windowTitle(), "DELVARIS-Info");
  EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

  const QLabel* title = child<QLabel>(box, "lblTitle");
  EXPECT_EQ(title->text(), "DELVARIS for Win95/NT");
  EXPECT_TRUE(title->font().bold());
  const QString version = child<QLabel>(box, "lblVersion")->text();
  EXPECT_EQ(version, build::kVersion);
  // Exactly two numbers with one dot: "3.0" passes, "3.0.1" or "3.0 beta" does not.
  EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+$").match(version).hasMatch()) << version.toStdString();
  EXPECT_EQ(child<QLabel>(box, "lblDescription0")->text(), QString::fromLatin1(build::kCompany));
  // Label numbers run one ahead of the contact lines because lblDescription0 holds the company:
  // kContact[0] is in lblDescription1 and kContact[3] in lblDescription4.
  for (int i = 0; i < 4; ++i) {
    const QByteArray name = "lblDescription" + QByteArray::number(i + 1);
    EXPECT_EQ(child<QLabel>(box, name.constData())->text(), QString::fromLatin1(build::kContact[i]));
  }

  QPushButton* ok = child<QPushButton>(box, "cmdOK");
  EXPECT_EQ(ok->text(), "&OK");
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(child<QPushButton>(box, "cmdSysInfo")->text(), "&System-Info...");

  // show() returns at once even for a modal box, so the test can go on; exec() would block here.
  box.show();
  // Equal limits mean that the user cannot resize the box.
  EXPECT_EQ(box.minimumSize(), box.maximumSize());
  EXPECT_TRUE(box.isModal());
  // Esc closes the box as OK does.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&box, &esc);
  EXPECT_FALSE(box.isVisible());
  // Shown a second time so that OK is tested on a box already closed once; the result read below
  // comes from this click.
  box.show();
  ok->click();
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(AboutBoxTest, SystemInfoShowsThisMachinesDetails) {
  test::ScriptedPrompter prompter;
  AboutBox box(nullptr, prompter);
  // The click is handled before the call returns, and the scripted prompter takes the message, so
  // no real box opens and the request can be read on the next line.
  child<QPushButton>(box, "cmdSysInfo")->click();
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, "System Information");
  EXPECT_EQ(prompter.shown[0].buttons, MessageButtons::Ok);
  const QString text = QString::fromLatin1(prompter.shown[0].text);
  EXPECT_TRUE(text.contains("Qt version: " + QString::fromLatin1(qVersion()))) << text.toStdString();
  EXPECT_TRUE(text.contains("CPU architecture: " + QSysInfo::currentCpuArchitecture())) << text.toStdString();
  // Only the caption is checked, since the size itself depends on the machine running the test.
  EXPECT_TRUE(text.contains("Screen size: ")) << text.toStdString();

  // With no details to list, the message falls back to a fixed sentence instead of an empty box.
  const MessageRequest none = SystemInfoMessage({});
  EXPECT_EQ(none.text, "System Information not available.");
  EXPECT_EQ(none.buttons, MessageButtons::Ok);
}

// --- Help -------------------------------------------------------------------------------

int helpWindowCount() {
  int n = 0;
  // The comparison adds 0 or 1. topLevelWidgets() also lists hidden windows, so one that was
  // created but not shown is counted too.
  for (QWidget* w : QApplication::topLevelWidgets()) n += w->objectName() == "frmHelp";
  return n;
}

TEST(HelpWindowTest, MissingFileIsReported) {
  test::ScriptedPrompter prompter;
  // The count is compared before and after the call, so a help window left over from elsewhere
  // would not disturb this test.
  const int before = helpWindowCount();
  // The folder is missing as well as the file. The message must name the path with the separators
  // of the platform, hence toNativeSeparators below.
  const QString missing = QDir::temp().filePath("no-such-folder/delvaris.html");
  EXPECT_FALSE(ShowHelp(nullptr, prompter, missing));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "The help file " + QDir::toNativeSeparators(missing).toStdString() + " was not found.");
  EXPECT_EQ(prompter.shown[0].title, "DELVARIS Help");
  EXPECT_EQ(helpWindowCount(), before);
}

TEST(HelpWindowTest, ShowsTheBuiltManualInOneWindow) {
  const QString manual = DefaultHelpFile();
  ASSERT_TRUE(QFileInfo::exists(manual)) << manual.toStdString();
  EXPECT_TRUE(manual.endsWith("help/delvaris.html"));

  test::ScriptedPrompter prompter;
  // The help window is created below this widget, as the findChild call further down relies on,
  // and is deleted with it when the test ends.
  QWidget main;
  EXPECT_TRUE(ShowHelp(&main, prompter, manual));
  // The second call must reuse the window of the first one. The count of 1 covers the whole
  // application, so no other test may leave a help window alive.
  EXPECT_TRUE(ShowHelp(&main, prompter, manual));
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(helpWindowCount(), 1);

  const QTextBrowser* browser = main.findChild<QTextBrowser*>("txtHelp");
  ASSERT_NE(browser, nullptr);
  const QWidget* window = browser->window();
  EXPECT_EQ(window->windowTitle(), "DELVARIS Help Topics");
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  // Although it is a child of main, the help must be a window of its own, and not modal, so that
  // work can go on beside it.
  EXPECT_TRUE(window->isWindow());

  // The manual covers the plots and the command-line tool.
  const QString text = browser->toPlainText();
  for (const char* topic : {"2D Plot", "2D Sigma Range Plot", "2D Contour", "3D Plot", "3D Sigma Range Plot",
                            "1D Plot", "Histogram", "delvaris-cli info", "delvaris-cli render", "--plot-only",
                            "Wafer Remarks", "Ctrl+O"})
    EXPECT_TRUE(text.contains(topic)) << topic;
}

// --- Information panel ----------------------------------------------------------------

struct PanelLabel {
  const char* name;
  // A pointer to member, so that one loop can both fill the field of a WaferInfo and read it back.
  InfoLabel WaferInfo::*field;
};
// Pairs the object name of a label with the field it shows. The tests below loop over this table,
// so a field added to WaferInfo is checked by them only once it has a row here.
constexpr PanelLabel kPanelLabels[] = {
    {"lblmean", &WaferInfo::lblmean},   {"lblmax", &WaferInfo::lblmax},     {"lblmin", &WaferInfo::lblmin},
    {"lblStdDev1", &WaferInfo::lblStdDev1}, {"lblStdDev2", &WaferInfo::lblStdDev2},
    {"lblRange", &WaferInfo::lblRange}, {"lblHiLo", &WaferInfo::lblHiLo},   {"lblUnit", &WaferInfo::lblUnit},
    {"lblWDia", &WaferInfo::lblWDia},   {"lbltDia", &WaferInfo::lbltDia},   {"lblNOP", &WaferInfo::lblNOP},
    {"lblscale", &WaferInfo::lblscale}, {"lblOp", &WaferInfo::lblOp},       {"lblFab", &WaferInfo::lblFab},
    {"lblEqui", &WaferInfo::lblEqui},   {"lblWafer", &WaferInfo::lblWafer}, {"lblLot", &WaferInfo::lblLot},
    {"lblMeas", &WaferInfo::lblMeas},   {"lblsites", &WaferInfo::lblsites},
};

TEST(InfoPanelTest, EveryValueLandsInItsLabel) {
  WaferInfo info;
  // The text and tool tip are made from the label's name, so no two are alike: lblmean gets
  // "t_lblmean" and "tip_lblmean". Two labels swapped in the panel would therefore fail.
  for (const PanelLabel& l : kPanelLabels) info.*l.field = {std::string("t_") + l.name, std::string("tip_") + l.name};
  info.lblFab = {"Fab \xe9", "Fab \xe9 and more"};
  InfoPanel panel;
  panel.showWaferInfo(info);
  for (const PanelLabel& l : kPanelLabels) {
    const QLabel* label = panel.valueLabel(l.name);
    // ASSERT, because the label is used right after; a name unknown to the panel ends the test
    // here.
    ASSERT_NE(label, nullptr) << l.name;
    EXPECT_EQ(label->text(), QString::fromLatin1((info.*l.field).text)) << l.name;
    EXPECT_EQ(label->toolTip(), QString::fromLatin1((info.*l.field).toolTip)) << l.name;
  }
  // A lone E9 is not valid UTF-8 and is read as Latin-1. The pair C3 BC used next is valid UTF-8
  // and must become the single letter ü, not two Latin-1 ones.
  EXPECT_EQ(panel.valueLabel("lblFab")->text(), QString::fromUtf8("Fab \u00e9"));
  // A remark written in UTF-8 shows as such.
  info.lblOp = {"M\xC3\xBCller", "M\xC3\xBCller"};
  panel.showWaferInfo(info);
  EXPECT_EQ(panel.valueLabel("lblOp")->text(), QString::fromUtf8("M\u00fcller"));

  // A later map without tool tips leaves none of the old ones behind.
  panel.showWaferInfo(WaferInfo{});
  // A default WaferInfo must overwrite every label in the table, not skip the empty ones, or
  // values of the previous map would stay on screen.
  for (const PanelLabel& l : kPanelLabels) {
    EXPECT_TRUE(panel.valueLabel(l.name)->text().isEmpty()) << l.name;
    EXPECT_TRUE(panel.valueLabel(l.name)->toolTip().isEmpty()) << l.name;
  }
}

TEST(InfoPanelTest, LongestValuesFitTheFixedWidth) {
  WaferInfo info;
  // Every label first gets a long number; the free-text ones and the percentage are then
  // overwritten with longer strings. The order matters, as this loop would undo the later
  // assignments.
  for (const PanelLabel& l : kPanelLabels) info.*l.field = {"-12345.678", ""};
  for (auto field : {&WaferInfo::lblOp, &WaferInfo::lblFab, &WaferInfo::lblEqui, &WaferInfo::lblWafer,
                     &WaferInfo::lblLot, &WaferInfo::lblMeas, &WaferInfo::lblsites, &WaferInfo::lblUnit})
    info.*field = {"LOT-A12345-WX99", "LOT-A12345-WX99 and the rest"};
  info.lblStdDev2 = {"-12345.678 %", ""};
  InfoPanel panel;
  // The low height brings in the scroll bar, which takes width away from the labels; this is the
  // tightest case for the text.
  panel.resize(panel.width(), 300);  // short: the pages scroll
  panel.show();
  panel.showWaferInfo(info);
  // Lets the layout and scroll bar settle; widths read before that could be stale.
  QApplication::processEvents();
  EXPECT_EQ(panel.minimumWidth(), panel.maximumWidth());
  EXPECT_GE(panel.width(), 220);
  EXPECT_LE(panel.width(), 320);
  for (const PanelLabel& l : kPanelLabels) {
    const QLabel* label = panel.valueLabel(l.name);
    // The size hint is the width the whole text needs, so a narrower label would cut it off.
    EXPECT_GE(label->width(), label->sizeHint().width()) << l.name << " cut: " << label->text().toStdString();
  }
}

TEST(InfoPanelTest, SpcViewShowsTheTabStripAndTheStatisticsPage) {
  InfoPanel panel;
  // Needed before any check of visibility: isVisible() is false for a child as long as its parent
  // is hidden.
  panel.show();
  auto* tabs = child<QTabBar>(panel, "tbsOptions");
  const QWidget* page0 = child<QWidget>(panel, "frmstat0");
  const QWidget* page1 = child<QWidget>(panel, "frmstat1");
  // ASSERT, because the checks below read both tabs by index.
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "Statistics");
  EXPECT_EQ(tabs->tabToolTip(0), "Global Statistics: all wafer, all points");
  EXPECT_EQ(tabs->tabText(1), "Wafer");
  EXPECT_EQ(tabs->tabToolTip(1), "Wafer Data");

  // Map view: page 1 alone.
  EXPECT_FALSE(tabs->isVisible());
  EXPECT_TRUE(page1->isVisible());
  EXPECT_FALSE(page0->isVisible());

  // Switching the view on shows the strip and opens the first page, replacing the page of the map
  // view.
  panel.setSpcView(true);
  EXPECT_TRUE(tabs->isVisible());
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_TRUE(page0->isVisible());
  EXPECT_FALSE(page1->isVisible());
  tabs->setCurrentIndex(1);  // the "Wafer" tab
  EXPECT_TRUE(page1->isVisible());
  EXPECT_FALSE(page0->isVisible());
  tabs->setCurrentIndex(0);
  EXPECT_TRUE(page0->isVisible());

  // The strip still stands on tab 0 at this point, yet page 1 must come back: in the map view the
  // page does not follow the current tab.
  panel.setSpcView(false);
  EXPECT_FALSE(tabs->isVisible());
  EXPECT_TRUE(page1->isVisible());
  EXPECT_FALSE(page0->isVisible());
}

TEST(InfoPanelTest, SpcPageHasEmptyNamedValues) {
  InfoPanel panel;
  for (const char* name :
       {"lblGMean", "lblGMax", "lblGMin", "lblGStdDev1", "lblGStdDev2", "lblGRange", "lblGHiLo", "lblGUCL", "lblGLCL",
        "lblGOverUCL", "lblGUnderLCL", "lblNoFiles", "lblNoSites", "lblSitesPerFile", "lblLMean", "lblLMax", "lblLMin",
        "lblLStdDev1", "lblLStdDev2", "lblLRange", "lblLHiLo", "lblLOverUCL", "lblLUnderLCL"}) {
    // valueLabel() serves these labels as well as those of the map page, so the names must be
    // unique across the panel.
    const QLabel* label = panel.valueLabel(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_TRUE(label->text().isEmpty()) << name;
  }
  EXPECT_EQ(panel.valueLabel("lblGOverUCL")->toolTip(), "All Values greather than UCL");
  EXPECT_EQ(panel.valueLabel("lblLUnderLCL")->toolTip(), "All Values less than LCL");

  panel.show();
  // With the panel shown and the statistics page in front, frmLocal can be hidden only by its own
  // setting, which is what the next check is about.
  panel.setSpcView(true);
  const QWidget* local = child<QWidget>(panel, "frmLocal");
  EXPECT_FALSE(local->isVisible());
  panel.setLocalStatisticsVisible(true);
  EXPECT_TRUE(local->isVisible());
}

// --- Status bar -------------------------------------------------------------------------

TEST(StatusAreaTest, ProgressAreaShowsOnlyWhileAnOperationRuns) {
  StatusArea area;
  // Without this, picpro would count as hidden in any case and the first check would prove
  // nothing.
  area.show();
  const QWidget* picpro = child<QWidget>(area, "picpro");
  const QLabel* lblpro = child<QLabel>(area, "lblpro");
  const QProgressBar* probar = child<QProgressBar>(area, "probar");
  EXPECT_FALSE(picpro->isVisible());
  {
    // The scope starts the display when constructed and ends it when destroyed, so the inner
    // braces matter: picpro has to be hidden right after the closing one.
    ProgressScope scope(area, "Plot w\xe9.map", 0, 20);
    EXPECT_TRUE(picpro->isVisible());
    EXPECT_EQ(lblpro->text(), QString::fromUtf8("Plot w\u00e9.map"));
    EXPECT_EQ(probar->minimum(), 0);
    EXPECT_EQ(probar->maximum(), 20);
    EXPECT_EQ(probar->value(), 0);
    scope.setValue(7);
    EXPECT_EQ(probar->value(), 7);
    // QProgressBar ignores a value outside its range, so handing 25 on unchanged would leave the
    // bar at 7. It must be limited to the maximum of 20 first.
    scope.setValue(25);  // past the end: the bar stays full
    EXPECT_EQ(probar->value(), 20);
    scope.setLabel("Plot b.map");
    EXPECT_EQ(lblpro->text(), "Plot b.map");
  }
  EXPECT_FALSE(picpro->isVisible());

  // The next operation starts from its own minimum.
  area.begin("Compare", 5, 9);
  EXPECT_TRUE(picpro->isVisible());
  // The bar stood at 20 before; begin() has to set both the new range 5 to 9 and the value, or the
  // old position would show through.
  EXPECT_EQ(probar->value(), 5);
  // Used without a ProgressScope, begin() needs its matching end() called by hand, or the progress
  // area stays visible.
  area.end();
  EXPECT_FALSE(picpro->isVisible());
}

TEST(StatusAreaTest, FileLabelAndLinkIcon) {
  StatusArea area;
  area.show();
  const QLabel* file = child<QLabel>(area, "lblFile");
  area.setFileLabel("File :lot7.map");
  EXPECT_EQ(file->text(), "File :lot7.map");
  // The label's text is repeated as its tool tip; clearing the label must clear both.
  EXPECT_EQ(file->toolTip(), "File :lot7.map");
  area.setFileLabel("");
  EXPECT_TRUE(file->text().isEmpty());
  EXPECT_TRUE(file->toolTip().isEmpty());

  const QLabel* link = child<QLabel>(area, "imgDDE");
  EXPECT_FALSE(link->isVisible());
  // The icon is loaded from the start; setLinkVisible() only shows or hides it.
  EXPECT_FALSE(link->pixmap().isNull());
  area.setLinkVisible(true);
  EXPECT_TRUE(link->isVisible());
  // The icon sits right of the file label.
  EXPECT_GT(link->geometry().left(), file->geometry().left());
  area.setLinkVisible(false);
  EXPECT_FALSE(link->isVisible());
}

}  // namespace
}  // namespace delvaris
