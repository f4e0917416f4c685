/*
 * Opens the print dialog of a wafer window through its MFP action and works it as a user would, by
 * widget name. Each test queues a handler with onNextDialog before it triggers the action, and the
 * handler clicks through the dialog, points its printer at a PDF and closes it again. Checks that
 * concern the dialog run inside the handler. Those on the stored settings, the prompter's messages
 * and the PDF follow once the action has returned. The PDFs are read with the pdftotext and
 * pdfinfo programs, so both must be installed.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <functional>
#include <filesystem>
#include <gtest/gtest.h>

#include "build_info.h"
#include "print/ui/frm_print.h"
#include "shell/memory_settings_store.h"
#include "shell/reg_settings.h"
#include "shell/ui/mdi_wafer.h"
#include "support/next_dialog.h"
#include "support/run_command.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

using test::click;
using test::onNextDialog;

const QString kDemo = QStringLiteral(DEMO_DIR "/demo_polar49.map");


// Selects a header or footer cell, which are labels named lblCell0 upward. The ASSERT leaves only
// this helper, so a missing cell is reported and the calling test runs on.
void clickCell(QWidget& dialog, int cell) {
  auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblCell%1").arg(cell));
  ASSERT_NE(label, nullptr);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // Goes straight to the label, with no need for focus or a real pointer. No release follows, so
  // the cell has to react to the press alone.
  QApplication::sendEvent(label, &press);
}

// Precondition: the dialog has a label of that number, as the pointer is used unchecked.
QString cellText(QWidget& dialog, int cell) {
  return dialog.findChild<QLabel*>(QStringLiteral("lblCell%1").arg(cell))->text();
}

// Runs act on the print preview once it is shown: it draws its pages (and lets events
// run) before it appears.
void onPreview(std::function<void(QPrintPreviewDialog&)> act, int tries = 100) {
  // The timer holds its own copy of act, so act may be a temporary of the caller, but whatever it
  // refers to must live until it runs. With tries at 100 there are 101 looks, 20 ms apart, so
  // about two seconds pass before the failure is recorded.
  QTimer::singleShot(20, [act, tries] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) return act(*d);
    if (tries > 0) return onPreview(act, tries - 1);
    ADD_FAILURE() << "no preview shown";
  });
}

// The last "-" sends the text to standard output, where runCommand picks it up; -layout keeps
// words in their places on the page.
std::string pdfText(const std::string& pdf) { return test::runCommand("pdftotext", {"-layout", pdf, "-"}).out; }

// Gives -1 when pdfinfo prints no page count, for instance because the file is missing, so the
// caller's comparison fails instead of stoi throwing.
int pdfPages(const std::string& pdf) {
  const auto r = test::runCommand("pdfinfo", {pdf});
  const auto at = r.out.find("Pages:");
  // Skips the six characters of "Pages:"; stoi passes over the blanks that follow.
  return at == std::string::npos ? -1 : std::stoi(r.out.substr(at + 6));
}

// The user edits the header and footer, then prints the open 2D plot window to a PDF
// printer: the texts are stored in the Print settings and appear on the page.
TEST(PrintDialog, HeaderFooterEditingIsStoredAndPrinted) {
  test::TempDir dir;
  const std::string pdf = dir.file("job.pdf");
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(kDemo, &prompter, &store);
  window.show();
  window.plotCommand(2);  // 3D
  // Opened last on purpose: the dialog is expected to list this window first and to preselect it
  // alone, which is why one page is printed below.
  window.plotCommand(1);  // 2D
  QApplication::processEvents();
  bool ran = false;
  onNextDialog<frmprint>([&](frmprint& d) {
    // Set before the first ASSERT, which would leave only the handler. It tells a dialog that did
    // not open from one whose checks failed.
    ran = true;
    auto* list = d.findChild<QListWidget*>(QStringLiteral("lstforms"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("2D Plot  demo_polar49.map"));
    EXPECT_TRUE(list->item(0)->isSelected());
    EXPECT_FALSE(list->item(1)->isSelected());
    EXPECT_FALSE(d.findChild<QLabel*>(QStringLiteral("lblprinter"))->text().isEmpty());

    click(d, "cmdHeadFoot");
    EXPECT_EQ(cellText(d, 0), QString::fromStdString(programTitle()));
    clickCell(d, 1);
    d.findChild<QLineEdit*>(QStringLiteral("txtText"))->setText(QStringLiteral("Lot report"));
    // The typed text reaches the selected cell with this click, not while it is being entered.
    click(d, "cmdText");
    EXPECT_EQ(cellText(d, 1), QStringLiteral("Lot report"));
    // Ctrl+Tab: the footer, its first cell selected.
    QKeyEvent ctrlTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QApplication::sendEvent(&d, &ctrlTab);
    EXPECT_EQ(d.findChild<QTabBar*>(QStringLiteral("tabHeadFoot"))->currentIndex(), 1);
    click(d, "cmdDate");
    // Cells 0 to 2 are the header and 3 to 5 the footer, so cell 3 is stored as StdFooter0 and
    // cell 5 as StdFooter2.
    EXPECT_EQ(cellText(d, 3), QStringLiteral("Date: <MM/DD/YY>"));
    clickCell(d, 5);
    click(d, "cmdCompany");
    EXPECT_EQ(cellText(d, 5), QString::fromUtf8(build::kCompany));
    // The footer tab is in front, so this takes away the footer's line and leaves the header's:
    // StdFooter3 becomes empty while StdHead3 stays "L".
    d.findChild<QCheckBox*>(QStringLiteral("chkLine1"))->setChecked(false);
    click(d, "cmdHeadOK");

    d.printer().setOutputFormat(QPrinter::PdfFormat);
    d.printer().setOutputFileName(QString::fromStdString(pdf));
    click(d, "cmdOK");
  });
  window.action("MFP")->trigger();
  ASSERT_TRUE(ran);

  const Standards& s = window.standards();
  EXPECT_EQ(s.StdHead1, "Lot report");
  EXPECT_EQ(s.StdFooter0, "Date: <MM/DD/YY>");
  EXPECT_EQ(s.StdFooter2, build::kCompany);
  EXPECT_EQ(s.StdHead3, "L");
  EXPECT_EQ(s.StdFooter3, "");
  // Reads the store through a second settings object, which must carry the same company and
  // application name to reach the same entries. The default "?" tells an entry stored empty from
  // one that is missing.
  CRegSettings saved(store);
  saved.setCompany(build::kCompany);
  saved.setAppName("DELVARIS");
  EXPECT_EQ(saved.GetSetting("Print", "StdHead1", "?"), "Lot report");
  EXPECT_EQ(saved.GetSetting("Print", "StdFooter3", "?"), "");

  ASSERT_EQ(pdfPages(pdf), 1);
  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("Lot report"), std::string::npos);
  EXPECT_NE(text.find("2D Plot"), std::string::npos);
  EXPECT_NE(text.find("Legend"), std::string::npos);
  EXPECT_EQ(text.find("3D Plot"), std::string::npos);
  window.hide();
}

// File mode, both overview pages, two copies: four pages, also in the preview. A cancelled
// header/footer page stores nothing.
TEST(PrintDialog, FileModeCopiesAndPreview) {
  test::TempDir dir;
  const std::string pdf = dir.file("files.pdf");
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(kDemo, &prompter, &store);
  window.show();
  QApplication::processEvents();
  const std::string head1 = window.standards().StdHead1;
  // Stays -1 if the preview handler does not run, so the comparison at the end fails.
  int previewPages = -1;
  onNextDialog<frmprint>([&](frmprint& d) {
    // No plot window open: file mode with the map listed.
    auto* list = d.findChild<QListWidget*>(QStringLiteral("lstforms"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("demo_polar49.map"));
    EXPECT_TRUE(d.findChild<QCheckBox*>(QStringLiteral("chkSecond"))->isChecked());

    click(d, "cmdHeadFoot");
    clickCell(d, 1);
    click(d, "cmdPage");
    click(d, "cmdHeadCancel");

    auto* copies = d.findChild<QLineEdit*>(QStringLiteral("lblNumCopy"));
    copies->setText(QStringLiteral("x"));
    // setText does not emit textEdited, so the signal is sent by hand to run the dialog's check,
    // which turns "x" into "1".
    emit copies->textEdited(copies->text());
    EXPECT_EQ(copies->text(), QStringLiteral("1"));
    copies->setText(QStringLiteral("2"));

    // Queued before the click, so that the timer finds the preview while it is open; reject() then
    // closes it and lets the print dialog go on.
    onPreview([&](QPrintPreviewDialog& preview) {
      auto* view = preview.findChild<QPrintPreviewWidget*>();
      ASSERT_NE(view, nullptr);
      view->updatePreview();
      previewPages = view->pageCount();
      preview.reject();
    });
    click(d, "cmdPreview");

    d.printer().setOutputFormat(QPrinter::PdfFormat);
    // An empty file name makes the dialog ask the prompter, which answers with the path queued
    // below.
    d.printer().setOutputFileName(QString());
    prompter.fileAnswers.push_back(pdf);  // the PDF printer asks where to
    click(d, "cmdOK");
  });
  window.action("MFP")->trigger();
  EXPECT_EQ(window.standards().StdHead1, head1);
  EXPECT_EQ(previewPages, 4);
  ASSERT_EQ(pdfPages(pdf), 4);
  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("2D Contour Plot"), std::string::npos);
  EXPECT_NE(text.find("Histogram"), std::string::npos);
  window.hide();
}

// A PDF file that cannot be written: the program's message, the dialog stays open for
// another choice and nothing is written.
TEST(PrintDialog, UnwritablePdfKeepsTheDialogOpen) {
  test::TempDir dir;
  const std::string pdf = dir.file("missing") + "/job.pdf";  // a folder that does not exist
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(kDemo, &prompter, &store);
  window.show();
  QApplication::processEvents();
  bool stayed = false;
  onNextDialog<frmprint>([&](frmprint& d) {
    d.printer().setOutputFormat(QPrinter::PdfFormat);
    d.printer().setOutputFileName(QString::fromStdString(pdf));
    click(d, "cmdOK");
    // Read between the two clicks: after OK the dialog must still be there, and Cancel then closes
    // it.
    stayed = d.isVisible();
    click(d, "cmdCancel");
  });
  window.action("MFP")->trigger();
  EXPECT_TRUE(stayed);
  ASSERT_EQ(prompter.shown.size(), 1u);
  // rfind with position 0 can match only at the start, so this asks whether the message begins
  // with these words.
  EXPECT_EQ(prompter.shown[0].text.rfind("Cannot write ", 0), 0u) << prompter.shown[0].text;
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
  window.hide();
}

}  // namespace
}  // namespace delvaris
