#include "shell/ui/mdi_wafer.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <algorithm>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QPushButton>
#include <QMessageBox>
#include <QDeadlineTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include "build_info.h"
#include "model/map_file.h"
#include "plots/ui/fplot2.h"
#include "shell/memory_settings_store.h"
#include "shell/ui/qt_prompter.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

const QString kDemo = QStringLiteral(DEMO_DIR "/demo_polar49.map");
const std::string kFlatDemo = DEMO_DIR "/demo_flat121.map";

QMdiSubWindow* subWindowTitled(const MDIWafer& w, const QString& title) {
  for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
    if (sub->windowTitle() == title) return sub;
  return nullptr;
}

// The program on the demo map, shown at a size.
struct ShownWindow {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window{kDemo, &prompter, &store};
  explicit ShownWindow(QSize size) {
    window.resize(size);
    window.show();
  }
};

// Lets timers and posted events run for a while, as a user's pause would.
void waitMs(int ms) {
  const QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QAction* windowMenuItem(const MDIWafer& w, const QString& caption) {
  for (QAction* a : w.findChildren<QAction*>())
    if (a->objectName().startsWith("MwP") && a->isVisible() && a->text() == caption) return a;
  return nullptr;
}

QString labelText(const MDIWafer& w, const char* name) {
  const auto* label = w.findChild<QLabel*>(QString::fromLatin1(name));
  return label ? label->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

TEST(MDIWafer, StartsOnTheCommandLineMap) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(QStringLiteral("\"") + kDemo + QStringLiteral("\""), &prompter, &store);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("DELVARIS for Win95/NT 1.0"));
  EXPECT_EQ(window.shell().ActIndex, 1);
  EXPECT_TRUE(window.action("MFA1")->isVisible());
  EXPECT_TRUE(window.action("MFA1")->isChecked());
  EXPECT_EQ(window.action("MFA1")->text(), QStringLiteral("demo_polar49.map"));
  EXPECT_TRUE(window.action("MFCL")->isEnabled());
  EXPECT_FALSE(window.action("Msave")->isEnabled());
  EXPECT_EQ(labelText(window, "lblNOP"), QStringLiteral("49"));
  EXPECT_EQ(labelText(window, "lblscale"), QStringLiteral("Notch"));
  EXPECT_EQ(labelText(window, "lblWDia"), QStringLiteral("200.00 mm"));
}

TEST(MDIWafer, MenusFollowTheOpenMaps) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(QString(), &prompter, &store);
  EXPECT_FALSE(window.action("MFCL")->isEnabled());
  EXPECT_FALSE(window.action("MsaveAs")->isEnabled());
  EXPECT_FALSE(window.findChild<QMenu*>("MED")->menuAction()->isVisible());
  EXPECT_FALSE(window.findChild<QAction*>("Button17")->isVisible());
  EXPECT_TRUE(window.findChild<QAction*>("Button1")->isEnabled());
  EXPECT_EQ(window.findChild<QAction*>("Button4")->toolTip(), QStringLiteral("Save map file"));

  prompter.fileAnswers.push_back(kDemo.toStdString());
  window.action("MFL")->trigger();
  EXPECT_TRUE(window.findChild<QMenu*>("MED")->menuAction()->isVisible());
  EXPECT_TRUE(window.findChild<QMenu*>("MA")->menuAction()->isVisible());
  EXPECT_TRUE(window.findChild<QAction*>("Button17")->isVisible());
  EXPECT_TRUE(window.action("MFP")->isEnabled());

  window.action("MFCL")->trigger();
  EXPECT_EQ(window.shell().ActIndex, 0);
  EXPECT_FALSE(window.findChild<QMenu*>("MED")->menuAction()->isVisible());
  EXPECT_FALSE(window.action("MFCL")->isEnabled());

  window.action("MAP2")->trigger();  // nothing open: no grid
  EXPECT_EQ(prompter.shown.back().title, "Plot not possible");
}

TEST(MDIWafer, SettingsAreWrittenOnTheFirstRunAndReadLater) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  {
    MDIWafer first(QString(), &prompter, &store);
    EXPECT_FLOAT_EQ(first.standards().StdSigRange2DS, 0.5f);
  }
  CRegSettings settings(store);
  settings.setCompany(build::kCompany);
  settings.setAppName("DELVARIS");
  EXPECT_EQ(settings.GetSetting("Startup", "First", ""), "0");
  EXPECT_EQ(settings.GetSetting("PLOT", "StdAlp3D", ""), "40");
  settings.SaveSetting("PLOT", "StdAlp3D", "25");
  MDIWafer second(QString(), &prompter, &store);
  EXPECT_EQ(second.standards().StdAlp3D, 25);
}

TEST(MDIWafer, QuitCancelledKeepsTheWindow) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(kDemo, &prompter, &store);
  window.shell().activeMap()->Save = true;
  prompter.answers = {MessageAnswer::Cancel};
  QCloseEvent event;
  QCoreApplication::sendEvent(&window, &event);
  EXPECT_FALSE(event.isAccepted());
  EXPECT_EQ(prompter.shown.back().text, "Do you want to save changes in demo_polar49.map ?");
  prompter.answers = {MessageAnswer::No};
  QCloseEvent second;
  QCoreApplication::sendEvent(&window, &second);
  EXPECT_TRUE(second.isAccepted());
}

// Real message boxes (answered by a timer below); file dialogs from the script.
class BoxPrompter final : public Prompter {
 public:
  test::ScriptedPrompter script;
  std::unique_ptr<QtPrompter> boxes;  // over the main window, once it exists
  MessageAnswer message(const MessageRequest& request) override {
    script.shown.push_back(request);
    return boxes->message(request);
  }
  std::optional<std::string> openFileName(const FileDialogRequest& r) override { return script.openFileName(r); }
  std::optional<std::string> saveFileName(const FileDialogRequest& r) override { return script.saveFileName(r); }
  std::vector<std::string> openFileNames(const FileDialogRequest& r) override { return script.openFileNames(r); }
};

// QUIT: over the link ends the program in a full session once the save prompts are
// answered No, as File -> Quit does: the application's own loop returns.
TEST(MDIWafer, LinkQuitEndsAFullSession) {
  BoxPrompter prompter;
  MemorySettingsStore store;
  auto window = std::make_unique<MDIWafer>(kDemo, &prompter, &store);
  prompter.boxes = std::make_unique<QtPrompter>(window.get());
  window->resize(1000, 700);
  window->show();
  for (int i = 0; i < 7; ++i) {
    prompter.script.fileAnswers.push_back(i % 2 ? kDemo.toStdString() : kFlatDemo);
    window->action("MFL")->trigger();
  }
  ASSERT_EQ(window->shell().GetFreeIndex(), 9);
  for (int type : {kPlot2D, kPlot3D, kPlot1D, kPlotHistogram}) window->plotCommand(type);
  window->shell().WaferSlots[3]->Save = true;
  window->shell().WaferSlots[6]->Save = true;
  prompter.script.fileListAnswers.push_back({kDemo.toStdString(), kFlatDemo});
  window->action("ms")->trigger();
  // Any other window still up (here one of its own) must not keep the program running.
  QWidget other;
  other.show();
  QCoreApplication::processEvents();

  // The link's client leaves once it has its answer, while the first prompt stands.
  QTimer answer;
  bool left = false;
  QObject::connect(&answer, &QTimer::timeout, [&window, &left] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    if (!left) window->link().LinkClose();
    left = true;
    box->button(QMessageBox::No)->click();
  });
  answer.start(20);
  bool timedOut = false;
  QTimer watchdog;  // stops with the test, so it cannot end a later test's loop
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&timedOut] {
    timedOut = true;
    QCoreApplication::exit(3);
  });
  watchdog.start(5000);
  QTimer::singleShot(0, window.get(), [&window] {
    bool cancel = true;
    window->link().LinkOpen(cancel);
    window->link().RunLinkCommand("FILE:" + kFlatDemo);
    window->link().RunLinkCommand("PLOT: 2D");
    window->link().RunLinkCommand("QUIT:");
  });
  const int rc = QApplication::exec();
  EXPECT_FALSE(timedOut);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(prompter.script.shown.size(), 2u);
}

TEST(MDIWafer, PlotCommandsOpenOneWindowPerKind) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(kDemo, &prompter, &store);
  window.plotCommand(kPlot2D);
  window.plotCommand(kPlot2D);
  ASSERT_EQ(window.mdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(window.mdiArea()->subWindowList()[0]->windowTitle(), QStringLiteral("2D Plot  demo_polar49.map"));
  EXPECT_TRUE(window.findChild<QAction*>("MwP1")->isVisible());
  window.shell().timerTick();
  EXPECT_FALSE(window.action("MWA")->isEnabled());
  window.plotCommand(kPlotContour);
  window.shell().timerTick();
  EXPECT_TRUE(window.action("MWA")->isEnabled());
  EXPECT_TRUE(prompter.shown.empty());
  // Closing the map closes its windows and their Window-menu entries.
  window.action("MFCL")->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());
  EXPECT_FALSE(window.findChild<QAction*>("MwP1")->isVisible());
}

// The copy is the window less 4 pixels of width and the toolbar's height, with the
// summary's height added below: 4400 twips for middle widths, 3000 for wide ones.
TEST(MDIWafer, ClipboardCopyGrowsByTheSummary) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(kDemo, &prompter, &store);
  window.show();
  window.plotCommand(kPlot2D);
  QMdiSubWindow* sub = window.mdiArea()->subWindowList().at(0);
  auto* plot = qobject_cast<FPlot2*>(sub->widget());
  ASSERT_NE(plot, nullptr);
  sub->showNormal();
  const int toolbar = window.findChild<QToolBar*>("Toolbar1")->height();
  for (auto [width, added] : {std::pair{420, 4400 / 15}, std::pair{700, 3000 / 15}}) {
    plot->resize(width, 480);
    QCoreApplication::processEvents();
    const QImage copy = plot->summaryImage();
    EXPECT_EQ(copy.width(), width - 4);
    EXPECT_EQ(copy.height(), 480 - toolbar + added) << width;
  }
}

TEST(MDIWafer, TooCoarseThreeDStepsAreCorrectedWithOneMessage) {
  test::TempDir dir;
  wafer small;
  small.WafDiam = 20;
  small.test_diam = 16;
  small.flat_ratio = 1;
  small.SetNop(5);
  for (int k = 0; k < 5; ++k) small.SetGridValue(static_cast<float>(k), 1, static_cast<float>(k));
  const std::string path = dir.file("small.map");
  SilentPrompter quiet;
  ASSERT_TRUE(SaveMapFile(small, path, quiet));

  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(QString::fromStdString(path), &prompter, &store);
  window.show();
  window.plotCommand(kPlot3D);
  QCoreApplication::processEvents();
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Maximal possible resolution X is  4 mm\nMaximal possible resolution Y is  4 mm");
  EXPECT_EQ(prompter.shown[0].title, "Standard resolution to high ");
  auto* plot = qobject_cast<FPlot2*>(window.mdiArea()->subWindowList()[0]->widget());
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->resx, 4.0f);
  EXPECT_EQ(plot->resy, 4.0f);
}

// However a plot window comes to the front, its map becomes the active one: the File
// menu's check, the panel, Save, Export and Close follow it.
TEST(MDIWafer, ActiveMapFollowsThePlotWindowInFront) {
  test::TempDir dir;
  ShownWindow shown(QSize(1000, 700));
  MDIWafer& window = shown.window;
  test::ScriptedPrompter& prompter = shown.prompter;
  prompter.fileAnswers.push_back(kFlatDemo);
  window.action("MFL")->trigger();
  ASSERT_EQ(window.shell().ActIndex, 2);
  window.plotCommand(kPlot2D);                // slot 2's 2D plot
  window.action("MFA1")->trigger();           // back to slot 1 by the File menu
  window.plotCommand(kPlot3D);                // slot 1's 3D plot in front
  QCoreApplication::processEvents();
  EXPECT_EQ(window.shell().ActIndex, 1);
  EXPECT_EQ(labelText(window, "lblNOP"), "49");

  // The Window menu brings slot 2's plot to the front.
  QAction* item = windowMenuItem(window, "2D Plot  demo_flat121.map");
  ASSERT_NE(item, nullptr);
  item->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(window.shell().ActIndex, 2);
  EXPECT_EQ(labelText(window, "lblNOP"), "121");
  EXPECT_TRUE(window.action("MFA2")->isChecked());
  EXPECT_FALSE(window.action("MFA1")->isChecked());
  EXPECT_TRUE(window.action("MEC")->isEnabled());

  // A dialog coming and going leaves the active map as it was, also after the File menu
  // chose another map behind the plot in front.
  window.action("MFA1")->trigger();
  {
    QDialog dialog(&window);
    dialog.show();
    dialog.activateWindow();
    QCoreApplication::processEvents();
  }
  window.activateWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(window.shell().ActIndex, 1);
  item->trigger();
  QCoreApplication::processEvents();
  ASSERT_EQ(window.shell().ActIndex, 2);

  // Export writes the map in front.
  const std::string excel = dir.file("front.txt");
  prompter.fileAnswers.push_back(excel);
  window.action("MFEE")->trigger();
  const std::string text = test::readBytes(excel);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 + 121);

  // Clicking slot 1's window makes it active again; Close then closes slot 1, and the
  // plot that comes to the front keeps its map active with Copy enabled.
  QMdiSubWindow* threeD = subWindowTitled(window, "3D Plot  demo_polar49.map");
  ASSERT_NE(threeD, nullptr);
  threeD->showMaximized();
  window.mdiArea()->setActiveSubWindow(threeD);
  QCoreApplication::processEvents();
  EXPECT_EQ(window.shell().ActIndex, 1);
  window.shell().WaferSlots[2]->Save = true;  // an unsaved map that Close must not touch
  window.action("MFCL")->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_FALSE(window.shell().slotInUse(1));
  ASSERT_TRUE(window.shell().slotInUse(2));
  EXPECT_EQ(window.shell().ActIndex, 2);
  EXPECT_EQ(window.mdiArea()->activeSubWindow()->windowTitle(), "2D Plot  demo_flat121.map");
  EXPECT_TRUE(window.action("MEC")->isEnabled());
}

// Every plot kind follows the same rules: a command that minimises the plot windows
// leaves them minimised, the File menu's choice is the active map, and the map of the
// plot in front is the one File -> Close closes.
TEST(MDIWafer, EveryPlotKindFollowsTheActiveMapRules) {
  for (int type = kPlot2D; type <= kPlotHistogram; ++type) {
    SCOPED_TRACE(type);
    ShownWindow shown(QSize(1000, 700));
    MDIWafer& window = shown.window;
    window.activateWindow();
    // Another plot of the map first, the plot of the kind in front of it.
    window.plotCommand(type == kPlotHistogram ? kPlot2D : kPlotHistogram);
    window.plotCommand(type);  // slot 1's plot maximised in front
    QCoreApplication::processEvents();
    QMdiSubWindow* first = window.mdiArea()->activeSubWindow();
    ASSERT_NE(first, nullptr);
    const QString firstTitle = first->windowTitle();

    // File -> Open of another map: the plot goes to an icon and stays there, the new map
    // is the active one, also once the main window is active again after the dialog.
    shown.prompter.fileAnswers.push_back(kFlatDemo);
    window.action("MFL")->trigger();
    window.activateWindow();
    first->widget()->setFocus();
    waitMs(50);
    EXPECT_TRUE(first->isMinimized());
    EXPECT_EQ(window.shell().ActIndex, 2);
    EXPECT_TRUE(window.action("MFA2")->isChecked());
    EXPECT_FALSE(window.action("MFA1")->isChecked());
    EXPECT_EQ(labelText(window, "lblNOP"), "121");

    // The File menu chooses the map, whatever window had the focus before.
    window.action("MFA1")->trigger();
    waitMs(50);
    EXPECT_EQ(window.shell().ActIndex, 1);
    window.action("MFA2")->trigger();
    waitMs(50);
    EXPECT_EQ(window.shell().ActIndex, 2);
    EXPECT_EQ(labelText(window, "lblNOP"), "121");
    EXPECT_TRUE(first->isMinimized());

    // Slot 2's plot of the same kind, then slot 1's back in front by the Window menu:
    // its map is active, and Close closes it rather than the map behind.
    window.plotCommand(type);
    QAction* item = windowMenuItem(window, firstTitle);
    ASSERT_NE(item, nullptr);
    item->trigger();
    waitMs(50);
    EXPECT_EQ(window.mdiArea()->activeSubWindow(), first);
    EXPECT_FALSE(first->isMinimized());
    EXPECT_EQ(window.shell().ActIndex, 1);
    EXPECT_EQ(labelText(window, "lblNOP"), "49");
    window.action("MFCL")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    waitMs(50);
    EXPECT_FALSE(window.shell().slotInUse(1));
    EXPECT_TRUE(window.shell().slotInUse(2));
    EXPECT_EQ(window.shell().ActIndex, 2);
    EXPECT_TRUE(shown.prompter.shown.empty());
  }
}

// A plot window opened maximised, or resized, is drawn anew at the size it is shown once
// the size has settled; meanwhile the old picture stands stretched.
TEST(MDIWafer, PlotsAreDrawnAtTheirShownSize) {
  ShownWindow shown(QSize(1000, 700));
  MDIWafer& window = shown.window;
  for (int type : {kPlot2D, kPlot3D}) {
    window.plotCommand(type);
    QMdiSubWindow* sub = window.mdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    auto* plot = qobject_cast<FPlot2*>(sub->widget());
    ASSERT_NE(plot, nullptr);
    const QWidget* picture = plot->findChild<QWidget*>("PLOT");
    waitMs(400);
    EXPECT_EQ(plot->plotImage().size(), picture->size()) << type;
    EXPECT_GT(picture->width(), 300) << type;

    sub->showNormal();
    sub->resize(560, 520);
    waitMs(400);
    EXPECT_EQ(plot->plotImage().size(), picture->size()) << type;
  }
  EXPECT_TRUE(shown.prompter.shown.empty());
}

// Arrange never grows the main window past its size: the area scrolls instead.
TEST(MDIWafer, ArrangeKeepsTheMainWindowsSize) {
  ShownWindow shown(QSize(700, 500));
  MDIWafer& window = shown.window;
  for (int type = kPlot2D; type <= kPlotHistogram; ++type) window.plotCommand(type);
  QCoreApplication::processEvents();
  const QSize before = window.size();
  window.action("MWA")->setEnabled(true);
  window.action("MWA")->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(window.size(), before);
  EXPECT_LE(window.minimumSizeHint().width(), 700);
  EXPECT_LE(window.minimumSizeHint().height(), 500);
}

}  // namespace
}  // namespace delvaris
