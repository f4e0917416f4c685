/*
 * Works the operation dialog and the compare dialog as a user would and checks the labels, the
 * messages and the map that ends up in the shell. Most tests go through the main window: runDialog
 * arms a timer, triggers the menu action and runs the test's script inside the dialog's own event
 * loop. Messages and file choices go to a ScriptedPrompter, whose answers must be queued before
 * the click that asks for them. OK with a result puts a new map in slot 2 beside the source in
 * slot 1; Cancel, or OK without a result, stores nothing. The last test builds the compare dialog
 * directly on a ShellModel so that its progress calls can be recorded.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

#include "edit/ui/frm_compare.h"
#include "edit/ui/frm_operation.h"
#include "model/map_file.h"
#include "shell/memory_settings_store.h"
#include "shell/ui/mdi_wafer.h"
#include "edit/ops_maps.h"
#include "support/fake_shell_host.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

const QString kDemo = QStringLiteral(DEMO_DIR "/demo_polar49.map");

// Finds a named child of the dialog. A missing or wrongly typed one is reported by name with
// EXPECT, because ASSERT cannot be used in a function that returns a value.
template <class T>
T* child(QWidget* parent, const char* name) {
  auto* w = parent->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Triggers a menu action whose dialog runs modally, and works the dialog from inside
// its event loop. The script must close the dialog.
template <class Dialog>
bool runDialog(QAction* action, const std::function<void(Dialog&)>& script) {
  bool ran = false;
  // A timer of this frame: when no dialog opens it dies here, never firing later.
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    // Set before the script runs, so a script that leaves early through a failed ASSERT still
    // counts as a dialog that opened, and the reject below still closes it.
    ran = true;
    script(*dialog);
    if (dialog->isVisible()) dialog->reject();  // never leave a test hanging
  });
  // A zero timer fires once an event loop runs. Here that is the loop of the modal dialog, while
  // trigger() is still waiting; if the action is refused, trigger() returns and ran stays false.
  timer.start(0);
  action->trigger();
  return ran;
}

// Setting the row from code does not emit itemClicked, so the signal is sent by hand. It goes out
// even when the row was already current, which the tests use to choose the same map again.
void chooseRow(QListWidget* list, int row) {
  list->setCurrentRow(row);
  emit list->itemClicked(list->item(row));
}

// The file lies in the caller's temporary directory, so dir must stay alive as long as the path is
// used.
std::string writeLattice(const test::TempDir& dir) {
  const std::string path = dir.file("lattice.map");
  EXPECT_TRUE(test::writeLatticeMap(path));
  return path;
}

TEST(OperationDialog, AChainAndOkMakeANewMap) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  // The path given to the constructor is opened at once and takes slot 1.
  MDIWafer window(kDemo, &prompter, &store);
  ASSERT_EQ(window.shell().ActIndex, 1);
  const bool ran = runDialog<frmOperation>(window.action("MEO"), [&](frmOperation& d) {
    EXPECT_EQ(d.windowTitle(), "Operations on Map-File");
    EXPECT_EQ(child<QLabel>(&d, "lblSource")->text(), "demo_polar49.map");
    auto* list = child<QListWidget>(&d, "lstOperation");
    auto* perform = child<QPushButton>(&d, "cmdPerform");
    auto* operand = child<QComboBox>(&d, "cboOperand");
    EXPECT_FALSE(perform->isEnabled());

    list->setCurrentRow(0);  // Add
    EXPECT_TRUE(operand->isVisibleTo(&d));
    EXPECT_TRUE(perform->isEnabled());
    // Typing that is no number is cleared; an empty operand is refused on Perform.
    operand->setEditText("x");
    // setEditText does not count as typing, so the line edit's textEdited is emitted by hand to
    // reach the check of the input.
    emit operand->lineEdit()->textEdited("x");
    EXPECT_EQ(operand->currentText(), "");
    perform->click();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Constant can not be empty\n");
    EXPECT_EQ(prompter.shown[0].title, "Input Error");

    operand->setEditText("5");
    perform->click();
    EXPECT_EQ(child<QLabel>(&d, "lblResult")->text(), "demo_polar49.map + 5");
    // A finished operation clears the choice: no current row, no operand field, Perform disabled.
    // The next step of the chain needs a fresh choice.
    EXPECT_FALSE(perform->isEnabled());
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_FALSE(operand->isVisibleTo(&d));

    list->setCurrentRow(4);  // Square: the result becomes the source
    EXPECT_EQ(child<QLabel>(&d, "lblSource")->text(), "demo_polar49.map + 5");
    EXPECT_EQ(child<QLabel>(&d, "lblResult")->text(), "");
    perform->click();
    EXPECT_EQ(child<QLabel>(&d, "lblResult")->text(), "SQR(demo_polar49.map + 5)");

    // A move out of the test circle is refused and changes nothing.
    list->setCurrentRow(9);
    auto* moveX = child<QLineEdit>(&d, "txtMoveX");
    // setText alone emits textChanged but not textEdited, hence the explicit signal after it.
    moveX->setText("1");
    emit moveX->textEdited("1");
    EXPECT_TRUE(perform->isEnabled());
    perform->click();
    // The earlier input error is still in the list, so the newest message is read with back().
    EXPECT_EQ(prompter.shown.back().text, "Cant not perform operation, test diameter exceeded.");
    // The refused move leaves the working map as the square made it, and that is what OK stores.
    EXPECT_EQ(d.operations().working().filename, "SQR(demo_polar49.map + 5)");
    child<QPushButton>(&d, "cmdOK")->click();
  });
  EXPECT_TRUE(ran);
  ASSERT_EQ(window.shell().ActIndex, 2);
  EXPECT_EQ(window.action("MFA2")->text(), "SQR(demo_polar49.map + 5)");
  const wafer& source = *window.shell().WaferSlots[1];
  const wafer& result = *window.shell().WaferSlots[2];
  EXPECT_TRUE(result.NewFile);
  EXPECT_EQ(result.lot, source.lot);
  // The operations apply in the order chosen, add and then square: a site of 2 becomes (2 + 5) *
  // (2 + 5) = 49, where the other order would give 9.
  EXPECT_FLOAT_EQ(result.siteValue(3), (source.siteValue(3) + 5) * (source.siteValue(3) + 5));
  // The chained names belong to the new map; the source in slot 1 keeps its own.
  EXPECT_EQ(source.filename, "demo_polar49.map");
}

TEST(OperationDialog, PanelsFollowTheChoice) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(kDemo, &prompter, &store);
  runDialog<frmOperation>(window.action("MEO"), [&](frmOperation& d) {
    auto* list = child<QListWidget>(&d, "lstOperation");
    auto* perform = child<QPushButton>(&d, "cmdPerform");
    list->setCurrentRow(8);
    EXPECT_TRUE(child<QWidget>(&d, "panAngle")->isVisibleTo(&d));
    auto* angle = child<QLineEdit>(&d, "txtAngle");
    // Both bad inputs end as 0, but 400 leaves Perform enabled while 4x disables it, so the text
    // and the button are checked separately. The last entry leaves the button disabled for the
    // step that follows.
    for (const auto& [typed, shown, enabled] : std::vector<std::tuple<QString, QString, bool>>{
             {"90", "90", true}, {"400", "0", true}, {"4x", "0", false}}) {
      angle->setText(typed);
      emit angle->textEdited(typed);
      EXPECT_EQ(angle->text(), shown) << typed.toStdString();
      EXPECT_EQ(perform->isEnabled(), enabled) << typed.toStdString();
    }
    list->setCurrentRow(10);
    EXPECT_TRUE(child<QGroupBox>(&d, "frmMirror")->isVisibleTo(&d));
    EXPECT_FALSE(child<QWidget>(&d, "panAngle")->isVisibleTo(&d));
    // click() does nothing on a disabled button, so the message also shows that choosing Mirror
    // Grid enabled Perform again after the rejected angle.
    perform->click();
    EXPECT_EQ(prompter.shown.back().text, "Cant not perform operation, no mirror direction !");
    child<QRadioButton>(&d, "optHorizontal")->setChecked(true);
    perform->click();
    EXPECT_EQ(child<QLabel>(&d, "lblResult")->text(), "MirrorX(demo_polar49.map)");
    child<QPushButton>(&d, "cmdCancel")->click();
  });
  EXPECT_FALSE(window.action("MFA2")->isVisible());  // Cancel stores nothing
}

// The rectangle of w in the dialog's coordinates. It stays the same when the whole dialog moves,
// which is why the tests compare the dialog's geometry as well.
QRect placeIn(const QWidget* dialog, const QWidget* w) { return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size()); }

// A history that grows with every operation wraps or is cut short under its picture; the
// list of operations keeps its place and size and shows every entry whole.
TEST(OperationDialog, TheListKeepsItsPlaceAsTheHistoryGrows) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(kDemo, &prompter, &store);
  runDialog<frmOperation>(window.action("MEO"), [&](frmOperation& d) {
    auto* list = child<QListWidget>(&d, "lstOperation");
    auto* perform = child<QPushButton>(&d, "cmdPerform");
    // Pending layout work has to run before the reference positions are taken; otherwise the first
    // comparison could see the layout settling instead of a shift.
    QApplication::processEvents();
    const QRect place = placeIn(&d, list);
    const QRect dialog = d.geometry();
    for (const QListWidgetItem* item : list->findItems(QStringLiteral("*"), Qt::MatchWildcard))
      EXPECT_LE(list->visualItemRect(item).right(), list->viewport()->width()) << item->text().toStdString();
    // Measured in the list's own font, so the width check holds whatever font the platform
    // supplies.
    const int longest = list->fontMetrics().horizontalAdvance(QStringLiteral("Average Radial Zones"));
    // Each pass adds two operations, so the name gains an ARZ( and a MirrorX( every time and is
    // eight operations deep at the end.
    for (int i = 0; i < 4; ++i) {
      list->setCurrentRow(11);  // Average Radial Zones
      perform->click();
      list->setCurrentRow(10);  // Mirror Grid: a panel of its own
      child<QRadioButton>(&d, "optHorizontal")->setChecked(true);
      perform->click();
      // Choosing again turns the last result into the source, so the grown name moves to the
      // source label, and the mirror panel is open when the positions are compared.
      list->setCurrentRow(10);
      QApplication::processEvents();
      EXPECT_EQ(placeIn(&d, list), place) << i;
      EXPECT_EQ(d.geometry(), dialog) << i;
      EXPECT_GE(list->viewport()->width(), longest) << i;
    }
    // The outermost operation is the latest one: the twelve characters are MirrorX( from the last
    // Perform and ARZ( from the one before.
    EXPECT_EQ(child<QLabel>(&d, "lblSource")->text().left(12), "MirrorX(ARZ(");
    EXPECT_EQ(child<QLabel>(&d, "lblSource")->toolTip(), child<QLabel>(&d, "lblSource")->text());
    child<QPushButton>(&d, "cmdCancel")->click();
  });
  EXPECT_TRUE(prompter.shown.empty());
}

TEST(OperationDialog, OpeningRefusals) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(kDemo, &prompter, &store);
  // Empties the map in place while its slot stays taken, so the action meets a current map that
  // has no grid.
  window.shell().WaferSlots[1]->reset();
  EXPECT_FALSE(runDialog<frmOperation>(window.action("MEO"), [](frmOperation&) {}));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "No grid defined, perform an operation!");
  EXPECT_EQ(prompter.shown[0].title, "Operations not possible");

  MDIWafer full(kDemo, &prompter, &store);
  // Slot 1 holds the map from the constructor; nine more opens fill slots 2 to 10.
  for (int i = 2; i <= 10; ++i) {
    prompter.fileAnswers.push_back(kDemo.toStdString());
    full.action("MFL")->trigger();
  }
  ASSERT_EQ(full.shell().GetFreeIndex(), kNoFreeSlot);
  // The prompter is shared with the first window. Its earlier refusal is cleared so that the count
  // below covers just the two actions that follow.
  prompter.shown.clear();
  EXPECT_FALSE(runDialog<frmOperation>(full.action("MEO"), [](frmOperation&) {}));
  EXPECT_FALSE(runDialog<frmCompare>(full.action("MFC"), [](frmCompare&) {}));
  ASSERT_EQ(prompter.shown.size(), 2u);
  for (const auto& m : prompter.shown) {
    EXPECT_EQ(m.text, "Can not create new map file, please close open map file.");
    EXPECT_EQ(m.title, "Open Error");
  }
}

TEST(CompareDialog, AnOtherMapAndOkMakeANewMap) {
  test::TempDir dir;
  const std::string lattice = writeLattice(dir);
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(kDemo, &prompter, &store);
  const bool ran = runDialog<frmCompare>(window.action("MFC"), [&](frmCompare& d) {
    EXPECT_EQ(d.windowTitle(), "Compare Map-Files");
    auto* lstX = child<QListWidget>(&d, "lstX");
    auto* lstY = child<QListWidget>(&d, "lstY");
    auto* ops = child<QListWidget>(&d, "lstOperation");
    // One open map plus the entry "other", which stands for a file still to be picked.
    ASSERT_EQ(lstX->count(), 2);
    EXPECT_EQ(lstX->item(0)->text(), "demo_polar49.map");
    EXPECT_EQ(lstX->item(1)->text(), "other");
    EXPECT_FALSE(ops->isEnabled());

    chooseRow(lstX, 0);
    EXPECT_TRUE(child<QWidget>(&d, "picArrowX")->isVisibleTo(&d));
    EXPECT_FALSE(ops->isEnabled());
    // Queued first, because choosing "other" opens the file dialog within the click.
    prompter.fileAnswers.push_back(lattice);
    chooseRow(lstY, 1);
    ASSERT_EQ(prompter.dialogs.size(), 1u);
    EXPECT_EQ(prompter.dialogs[0].title, "Open Map-File");
    EXPECT_EQ(prompter.dialogs[0].filter, "DELVARIS (*.map)|*.map");
    // The picked file takes the row where "other" stood, and "other" moves down to row 2. The X
    // list is left alone.
    EXPECT_EQ(lstY->item(1)->text(), "lattice.map");
    ASSERT_EQ(lstY->count(), 3);
    EXPECT_EQ(lstY->item(2)->text(), "other");
    EXPECT_EQ(lstX->count(), 2);
    // The operations need both maps: they were still disabled with X alone.
    EXPECT_TRUE(ops->isEnabled());

    // The maps differ in their number of sites, so choosing an operation asks a question first;
    // Yes lets it go on.
    prompter.answers = {MessageAnswer::Yes};
    // There is no Perform button here: the click on the operation computes the result at once.
    chooseRow(ops, 1);  // X - Y
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Different number of sites, perform grid transformation ?");
    EXPECT_EQ(child<QLabel>(&d, "lblResult")->text(), "demo_polar49.map-lattice.map");
    EXPECT_TRUE(child<QWidget>(&d, "picEquals")->isVisibleTo(&d));
    ASSERT_NE(d.result(), nullptr);
    child<QPushButton>(&d, "cmdOK")->click();
  });
  EXPECT_TRUE(ran);
  ASSERT_EQ(window.shell().ActIndex, 2);
  EXPECT_EQ(window.action("MFA2")->text(), "demo_polar49.map-lattice.map");
  const wafer& result = *window.shell().WaferSlots[2];
  EXPECT_EQ(result.GetNop(), 49.0f);  // the lattice was carried onto the demo's grid
  EXPECT_TRUE(result.NewFile);
}

TEST(CompareDialog, ChangingAMapAfterAResultDiscardsIt) {
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(kDemo, &prompter, &store);
  runDialog<frmCompare>(window.action("MFC"), [&](frmCompare& d) {
    auto* lstX = child<QListWidget>(&d, "lstX");
    chooseRow(lstX, 0);
    // The same map on both sides, so X - Y is 0 at every site and the maximum checked below is 0.
    chooseRow(child<QListWidget>(&d, "lstY"), 0);
    chooseRow(child<QListWidget>(&d, "lstOperation"), 1);
    EXPECT_TRUE(prompter.shown.empty());  // the same grid: no question
    ASSERT_NE(d.result(), nullptr);
    EXPECT_EQ(d.result()->maxi, 0.0f);
    // Row 0 is already current. The click by itself discards the result, even though the map stays
    // the same.
    chooseRow(lstX, 0);
    EXPECT_EQ(d.result(), nullptr);
    EXPECT_FALSE(child<QWidget>(&d, "picEquals")->isVisibleTo(&d));
    child<QPushButton>(&d, "cmdOK")->click();
  });
  EXPECT_FALSE(window.action("MFA2")->isVisible());  // OK without a result stores nothing
  EXPECT_EQ(window.shell().ActIndex, 1);
}

// Choosing the maps and a result with a long name moves nothing under the mouse.
TEST(CompareDialog, TheOperationListKeepsItsPlace) {
  test::TempDir dir;
  const std::string lattice = writeLattice(dir);
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  MDIWafer window(kDemo, &prompter, &store);
  runDialog<frmCompare>(window.action("MFC"), [&](frmCompare& d) {
    auto* ops = child<QListWidget>(&d, "lstOperation");
    QApplication::processEvents();
    const QRect place = placeIn(&d, ops);
    const QRect dialog = d.geometry();
    // Lets the layout react to the last step before comparing; without that a shift would go
    // unseen. The step's name goes into the failure message.
    const auto unmoved = [&](const char* step) {
      QApplication::processEvents();
      EXPECT_EQ(placeIn(&d, ops), place) << step;
      EXPECT_EQ(d.geometry(), dialog) << step;
    };
    chooseRow(child<QListWidget>(&d, "lstX"), 0);
    unmoved("X chosen");
    prompter.fileAnswers.push_back(lattice);
    chooseRow(child<QListWidget>(&d, "lstY"), 1);
    unmoved("Y chosen");
    prompter.answers = {MessageAnswer::Yes};
    chooseRow(ops, 5);  // SQR( X*X + Y*Y ): the longest name
    ASSERT_NE(d.result(), nullptr);
    unmoved("result shown");
    EXPECT_EQ(child<QLabel>(&d, "lblResult")->text(), "SQR(demo_polar49.map^2+lattice.map^2)");
    chooseRow(child<QListWidget>(&d, "lstX"), 0);
    unmoved("result discarded");
    child<QPushButton>(&d, "cmdCancel")->click();
  });
}

// Records what the status bar's progress area is asked to show.
struct RecordedProgress final : ProgressReporter {
  std::vector<std::string> labels;
  // shown rises with begin and falls with end, so it returns to 0 only if the calls balance. The
  // -1 values mark a maximum or value that was never reported.
  int shown = 0, lastValue = -1, lastMaximum = -1;
  void begin(const std::string& label, int, int maximum) override {
    labels.push_back(label);
    ++shown;
    lastMaximum = maximum;
  }
  // Ignored, so labels holds the texts given to begin and nothing else.
  void setLabel(const std::string&) override {}
  void setValue(int value) override { lastValue = value; }
  void end() override { --shown; }
};

TEST(CompareDialog, ProgressShowsTheTransformationAndTheOperation) {
  test::TempDir dir;
  const std::string lattice = writeLattice(dir);
  test::ScriptedPrompter prompter;
  test::FakeHost host;
  Standards standards;
  ShellModel shell(prompter, standards, NumberLocale::point(), host);
  auto map = std::make_unique<wafer>();
  ASSERT_TRUE(ReadMapFile(*map, kDemo.toStdString(), prompter));
  // The shell takes over the map; the local pointer is null afterwards.
  ASSERT_TRUE(shell.openInFreeSlot(std::move(map)));
  RecordedProgress progress;
  int minimised = 0;
  // No main window and no event loop here: the dialog is never shown, and its signals run directly
  // within the calls below. The last argument is a callback that is expected once, after OK.
  frmCompare d(shell, prompter, progress, [&] { ++minimised; });
  chooseRow(child<QListWidget>(&d, "lstX"), 0);
  prompter.fileAnswers.push_back(lattice);
  chooseRow(child<QListWidget>(&d, "lstY"), 1);
  prompter.answers = {MessageAnswer::Yes};
  chooseRow(child<QListWidget>(&d, "lstOperation"), 4);
  // The lattice has to be brought onto the demo map's grid before the sites can be combined, so
  // the transformation reports first.
  EXPECT_EQ(progress.labels, (std::vector<std::string>{"Transformation ...", "Perform Operation ..."}));
  EXPECT_EQ(progress.shown, 0);  // hidden again
  // The demo map has 49 sites, and the last step reported reaches the maximum.
  EXPECT_EQ(progress.lastValue, 49);
  EXPECT_EQ(progress.lastMaximum, 49);
  child<QPushButton>(&d, "cmdOK")->click();
  EXPECT_EQ(minimised, 1);
  EXPECT_EQ(shell.ActIndex, 2);
  EXPECT_EQ(shell.WaferSlots[2]->filename, "(demo_polar49.map+lattice.map)/2");
}

}  // namespace
}  // namespace delvaris
