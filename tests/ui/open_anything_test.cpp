// Files handed over in every way the program takes them: File -> Open of an instrument's
// file, files dropped on the main window and on the SPC window, the recent files.
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>

#include "import/ui/frm_imp_opt.h"
#include "import/ui/frm_import_kind.h"
#include "model/map_file.h"
#include "shell/memory_settings_store.h"
#include "shell/ui/mdi_wafer.h"
#include "spc/ui/frm_browser.h"
#include "support/next_dialog.h"
#include "support/scripted_prompter.h"
#include "support/small_map.h"
#include "support/temp_dir.h"
#include "tile/vistile.h"

namespace delvaris {
namespace {

using test::whenModal;

const std::string kDemo = DEMO_DIR "/demo_polar49.map";
const std::string kRs100 = TEST_DATA_DIR "/rs100/xy_two_columns.csv";

// The RS-100 road: its options dialog, then the column picker (first column).
void answerRs100Import() {
  // The picker's answer is armed inside this callback, before cmdOK is clicked, because the picker
  // comes up as a result of that click. Call this helper before the action that opens the options
  // dialog; once a modal dialog is running, the test body is blocked.
  whenModal([](QWidget* options) {
    EXPECT_EQ(options->findChild<QGroupBox*>("frmoption")->title(), "KLA Tencor RS-100");
    whenModal([](QWidget* picker) {
      auto* frm = qobject_cast<frmImpOpt*>(picker);
      ASSERT_NE(frm, nullptr);
      emit frm->tile(1)->DblClick();
    });
    options->findChild<QPushButton*>("cmdOK")->click();
  });
}

// Drops local paths on a widget as a file manager would.
void dropOn(QWidget& target, const std::vector<std::string>& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const std::string& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
  data.setUrls(urls);
  const QPointF at(target.width() / 2.0, target.height() / 2.0);
  // Neither event takes ownership of the mime data. It lives on this stack frame, and sendEvent
  // delivers synchronously, so it outlasts both deliveries.
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &enter);
  // A refused drag ends the helper before any drop is sent, as a real drag would end. ASSERT
  // returns from dropOn only, so the caller carries on.
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &drop);
}

// Runs the event loop for the full 300 ms even when nothing is pending, which gives work that a
// drop leaves to later events time to finish before the caller checks it.
void settle() {
  const QDeadlineTimer deadline(300);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct Program {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  // Declared last so that it is destroyed first: the window holds pointers to prompter and store.
  std::unique_ptr<MDIWafer> window = std::make_unique<MDIWafer>(QString(), &prompter, &store);
  Program() { window->show(); }
};

TEST(OpenAnything, FileOpenTakesAnInstrumentFileThroughItsKindsRoad) {
  Program p;
  // The file answer and the dialog script must both be in place before trigger(), which runs the
  // whole import before it returns.
  p.prompter.fileAnswers.push_back(kRs100);
  answerRs100Import();
  p.window->action("MFL")->trigger();
  ASSERT_FALSE(p.prompter.dialogs.empty());
  EXPECT_NE(p.prompter.dialogs[0].filter.find("DELVARIS (*.map)|*.map|All supported files"), std::string::npos);
  ASSERT_EQ(p.window->shell().ActIndex, 1);
  EXPECT_EQ(p.window->shell().WaferSlots[1]->siteCount(), 4);
  EXPECT_EQ(p.window->shell().WaferSlots[1]->meq, "KLA Tencor RS-100");
  // A map file still opens as a map.
  p.prompter.fileAnswers.push_back(kDemo);
  p.window->action("MFL")->trigger();
  EXPECT_EQ(p.window->shell().ActIndex, 2);
  EXPECT_EQ(p.window->action("MFA2")->text(), "demo_polar49.map");
  EXPECT_TRUE(p.prompter.shown.empty());
}

TEST(OpenAnything, DroppedFilesOpenInTurnUntilTheSlotsAreFull) {
  Program p;
  // Eight maps leave slots 9 and 10 free for three dropped files: the RS-100 file takes 9, the
  // first demo map 10, and the second demo map is refused.
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(p.window->openFile(kDemo));
  answerRs100Import();
  dropOn(*p.window, {kRs100, kDemo, kDemo});
  settle();
  EXPECT_EQ(p.window->shell().WaferSlots[9]->meq, "KLA Tencor RS-100");
  EXPECT_EQ(p.window->action("MFA10")->text(), "demo_polar49.map");
  // The third found every slot taken: the usual refusal, once.
  ASSERT_EQ(p.prompter.shown.size(), 1u);
  EXPECT_EQ(p.prompter.shown[0].text, "Can not open new map file, too many open files.");
}

TEST(OpenAnything, AKindTheContentCannotTellIsAsked) {
  frmImportKind dialog(QStringLiteral("x.txt"), {ImportKind::Nicolet, ImportKind::Jenoptik});
  auto* list = dialog.findChild<QListWidget*>("lstKinds");
  ASSERT_NE(list, nullptr);
  // The list offers the whole menu order, not just the two candidates; the candidates decide which
  // row is chosen at first.
  EXPECT_EQ(list->count(), static_cast<int>(std::size(kImportMenuOrder)));
  EXPECT_EQ(dialog.chosen(), ImportKind::Nicolet);  // the likeliest first
  // Rows follow kImportMenuOrder, so the distance from its beginning is the row number.
  list->setCurrentRow(static_cast<int>(std::find(std::begin(kImportMenuOrder), std::end(kImportMenuOrder),
                                                 ImportKind::Jenoptik) -
                                       std::begin(kImportMenuOrder)));
  EXPECT_EQ(dialog.chosen(), ImportKind::Jenoptik);
}

TEST(OpenAnything, AFolderDroppedOnTheSpcWindowIsItsFileSet) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.file("lot"));
  // The upper-case extension and the text file below check the choice of files: four files lie in
  // the folder and three of them count.
  for (const char* name : {"c.map", "a.map", "b.MAP"}) ASSERT_TRUE(test::WriteTwoSiteMap(dir.file("lot/") + name));
  test::writeBytes(dir.file("lot/notes.txt"), "not a map\n");
  Program p;
  p.prompter.fileListAnswers.push_back({kDemo});
  p.window->action("ms")->trigger();
  frmBrowser* browser = p.window->findChild<frmBrowser*>();
  ASSERT_NE(browser, nullptr);
  ASSERT_EQ(browser->session().files().count(), 1);
  dropOn(*browser, {dir.file("lot")});
  settle();
  // The folder's three maps replace the demo file; adding to the set would give 4.
  EXPECT_EQ(browser->session().files().count(), 3);
  EXPECT_TRUE(p.prompter.shown.empty());
}

TEST(OpenAnything, RecentFilesOutlastTheProgramAndLoseFilesThatWent) {
  test::TempDir dir;
  const std::string copy = dir.file("copy.map");
  std::filesystem::copy_file(kDemo, copy);
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  {
    // The inner block destroys this window before the next one is built. Only the store and the
    // prompter live on, so the second window's list must come from the store.
    MDIWafer window(QString(), &prompter, &store);
    ASSERT_TRUE(window.openFile(copy));
    ASSERT_TRUE(window.openFile(kDemo));
    // Newest first: copy was opened before the demo map and so stands second.
    EXPECT_EQ(window.recentFiles().paths(), (std::vector<std::string>{kDemo, copy}));
  }
  MDIWafer window(QString(), &prompter, &store);
  QAction* first = window.findChild<QAction*>("MFR1");
  QAction* second = window.findChild<QAction*>("MFR2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->text(), "&1 demo_polar49.map");
  EXPECT_EQ(second->toolTip().toStdString(), dir.path().string() + "/");
  // Removed only now, when the menu entry already exists, so that the trigger meets a path that
  // has gone.
  std::filesystem::remove(copy);
  second->trigger();
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("no longer exists"), std::string::npos);
  EXPECT_EQ(window.recentFiles().paths(), std::vector<std::string>{kDemo});
  EXPECT_EQ(window.findChild<QAction*>("MFR2"), nullptr);
  // Looked up again instead of using first, since the menu has changed after the entry was
  // dropped.
  window.findChild<QAction*>("MFR1")->trigger();
  // The failed open took no slot, so this map gets the first one.
  EXPECT_EQ(window.shell().ActIndex, 1);
}

}  // namespace
}  // namespace delvaris
