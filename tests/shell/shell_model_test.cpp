/*
 * Drives ShellModel, which keeps up to ten open maps in slots numbered from 1, through opening,
 * closing, saving and quitting, and checks the texts that ShowWaferInfo builds for the info panel.
 * The prompter hands out queued file paths and answers and records the messages and dialogs, while
 * the fake host records what the shell asks of its windows. A test therefore queues its answers
 * first, then calls the shell, then reads the menus, the slots and the records. Maps are real
 * files in a temporary folder, so opening and saving go through the file code. ActIndex is 0 when
 * no map is open.
 */
#include "shell/shell_model.h"

#include <gtest/gtest.h>

#include "model/file_names.h"
#include "model/map_file.h"
#include "support/fake_shell_host.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

using test::ScriptedPrompter;

using test::FakeHost;

// A shell with maps written to a temporary folder.
class ShellModelTest : public ::testing::Test {
 protected:
  ShellModelTest() : shell(prompter, standards, NumberLocale::point(), host) {}

  // Writes a map with four values that rise by one from the given start, so the default 5 gives 5
  // to 8. It saves with its own quiet prompter, because the tests count the messages in the shared
  // one.
  std::string writeMap(const std::string& name, float value = 5) {
    wafer w;
    w.WafDiam = 200;
    w.test_diam = 190;
    w.flat_ratio = 1;
    w.SetNop(4);
    for (int k = 0; k < 4; ++k) w.SetGridValue(static_cast<float>(k), 0, value + static_cast<float>(k));
    const std::string path = dir.file(name);
    SilentPrompter quiet;
    EXPECT_TRUE(SaveMapFile(w, path, quiet));
    return path;
  }

  // The path must be queued before Open, which takes it as the answer of the file dialog. If Open
  // refuses before asking, the path stays in the queue.
  void open(const std::string& name) {
    prompter.fileAnswers.push_back(writeMap(name));
    shell.Open();
  }

  std::vector<std::string> titles() const {
    std::vector<std::string> t;
    for (const auto& m : prompter.shown) t.push_back(m.title);
    return t;
  }

  // The order of these members matters: they are built from top to bottom, and shell comes last
  // because its constructor takes the prompter, the standards and the host.
  test::TempDir dir;
  ScriptedPrompter prompter;
  Standards standards;
  FakeHost host;
  ShellModel shell;
};

TEST_F(ShellModelTest, OpenFillsTheLowestSlotAndSwitchesTheMenusOn) {
  EXPECT_FALSE(shell.menus().infoPanelVisible);
  open("a.map");
  EXPECT_EQ(shell.ActIndex, 1);
  EXPECT_TRUE(shell.menus().files[1].visible);
  EXPECT_TRUE(shell.menus().files[1].checked);
  EXPECT_EQ(shell.menus().files[1].caption, "a.map");
  EXPECT_TRUE(shell.menus().editMenuVisible);
  EXPECT_TRUE(shell.menus().closeEnabled);
  EXPECT_TRUE(shell.menus().saveAsEnabled);
  // A map just read has no changes, so Save stays off while Save As is on.
  EXPECT_FALSE(shell.menus().saveEnabled);
  EXPECT_TRUE(shell.menus().infoPanelVisible);
  EXPECT_EQ(shell.menus().fileLabel, "File :a.map");
  EXPECT_EQ(host.minimised, 1);
  // The second map takes slot 2 and the check mark moves there from slot 1.
  open("b.map");
  EXPECT_EQ(shell.ActIndex, 2);
  EXPECT_FALSE(shell.menus().files[1].checked);
  EXPECT_TRUE(shell.menus().files[2].checked);
}

TEST_F(ShellModelTest, TenMapsRefuseOpenBeforeAnyDialog) {
  for (int i = 0; i < 10; ++i) open("m" + std::to_string(i) + ".map");
  EXPECT_EQ(shell.GetFreeIndex(), kNoFreeSlot);
  // This path is bait: a dialog would use it up, so finding it still queued shows that Open
  // refused first.
  prompter.fileAnswers.push_back(writeMap("eleven.map"));
  shell.Open();
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Can not open new map file, too many open files.");
  EXPECT_EQ(prompter.shown[0].title, "Open Error");
  EXPECT_TRUE(prompter.shown[0].systemModal);
  EXPECT_EQ(prompter.fileAnswers.size(), 1u);  // no dialog was asked
  // A compare is refused too while the slots are full, with a message of its own.
  EXPECT_FALSE(shell.comparePossible());
  EXPECT_EQ(prompter.shown.back().text, "Can not create new map file, please close open map file.");
}

TEST_F(ShellModelTest, ClosingPicksTheLowestRemainingSlot) {
  for (const char* name : {"1.map", "2.map", "3.map", "4.map", "5.map"}) open(name);
  // Close acts on the active map, so the slot has to be selected first.
  for (int16_t slot : {2, 4}) {
    shell.selectFile(slot);
    shell.Close();
  }
  // Slots 1, 3 and 5 are left here. Closing 3 makes 1 active, the lowest, not the neighbour 5.
  shell.selectFile(3);
  shell.Close();
  EXPECT_EQ(shell.ActIndex, 1);
  EXPECT_TRUE(shell.menus().files[1].checked);
  EXPECT_EQ(host.unloaded, (std::vector<int16_t>{2, 4, 3}));
  // No selection is needed now: the first call closes slot 1 and makes 5 active, the second closes
  // 5.
  shell.Close();
  shell.Close();
  EXPECT_EQ(shell.ActIndex, 0);
  EXPECT_FALSE(shell.menus().editMenuVisible);
  EXPECT_FALSE(shell.menus().closeEnabled);
  EXPECT_FALSE(shell.menus().infoPanelVisible);
  EXPECT_TRUE(shell.menus().fileLabel.empty());
  EXPECT_EQ(shell.GetFreeIndex(), 1);
}

// A failed open must use up no slot and must not change the active map, so b.map still gets slot
// 2.
TEST_F(ShellModelTest, FailedOpenLeavesTheSlotFree) {
  open("a.map");
  prompter.fileAnswers.push_back(dir.file("missing.map"));
  shell.Open();
  EXPECT_EQ(prompter.shown.back().title, "Wrong File-Format");
  EXPECT_EQ(shell.GetFreeIndex(), 2);
  EXPECT_EQ(shell.ActIndex, 1);
  open("b.map");
  EXPECT_EQ(shell.ActIndex, 2);
  // A cancelled dialog opens nothing.
  shell.Open();
  // No path was queued, which the prompter treats as a cancelled dialog, so slot 3 is still free.
  EXPECT_EQ(shell.GetFreeIndex(), 3);
}

TEST_F(ShellModelTest, CommandLinePathMayBeQuoted) {
  const std::string path = writeMap("My Map.map");
  // The file name contains a space, the usual reason for quotes. They must be removed before the
  // path is used, as DirFileName shows.
  shell.startUp("\"" + path + "\"");
  EXPECT_EQ(shell.ActIndex, 1);
  EXPECT_EQ(shell.activeMap()->DirFileName, path);
  ShellModel other(prompter, standards, NumberLocale::point(), host);
  other.startUp(path);
  EXPECT_EQ(other.ActIndex, 1);
  ShellModel none(prompter, standards, NumberLocale::point(), host);
  none.startUp("");
  EXPECT_EQ(none.ActIndex, 0);
}

// The file holds 5 to 8. At start-up the scale ends at 8, the largest value; Open takes the limits
// 50 and 1 from the standards instead.
TEST_F(ShellModelTest, UserScaleOnOpenButNotFromTheCommandLine) {
  standards.StdWafScale = 2;
  standards.StdWafUCL = 50;
  standards.StdWafLCL = 1;
  shell.startUp(writeMap("start.map"));
  EXPECT_EQ(shell.activeMap()->maximal, 8);  // data extremes
  open("opened.map");
  EXPECT_EQ(shell.activeMap()->maximal, 50);
  EXPECT_EQ(shell.activeMap()->minimal, 1);
}

// Changed maps are asked about in slot order, and none is closed before the questions are through.
// So a.map stays open as well, although its answer was No.
TEST_F(ShellModelTest, QuitCancelAtTheSecondPromptKeepsEverything) {
  for (const char* name : {"a.map", "b.map", "c.map"}) {
    open(name);
    shell.activeMap()->Save = true;
  }
  // No goes to a.map and Cancel to b.map. c.map is never asked about, hence two messages for three
  // maps.
  prompter.answers = {MessageAnswer::No, MessageAnswer::Cancel};
  EXPECT_EQ(shell.closeDown(false), CloseVerdict::Cancelled);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text, "Do you want to save changes in a.map ?");
  EXPECT_EQ(prompter.shown[0].title, "Close ");
  EXPECT_EQ(prompter.shown[0].buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(prompter.shown[0].icon, MessageIcon::Question);
  for (int16_t i = 1; i <= 3; ++i) EXPECT_TRUE(shell.slotInUse(i));
}

// When quitting, a cancelled save dialog does not stop the rest, unlike Close, which then keeps
// the map open.
TEST_F(ShellModelTest, QuitGoesOnAfterACancelledSaveDialog) {
  open("a.map");
  // NewFile alone brings up the question, without the Save flag being set here. It also makes Yes
  // lead to a file dialog, while b.map is written without one.
  shell.activeMap()->NewFile = true;
  open("b.map");
  shell.activeMap()->Save = true;
  prompter.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
  prompter.fileAnswers.push_back(std::nullopt);  // the save dialog of a.map is cancelled
  EXPECT_EQ(shell.closeDown(false), CloseVerdict::Close);
  EXPECT_EQ(prompter.shown.size(), 2u);
  EXPECT_TRUE(shell.WaferSlots[1]->NewFile);
  EXPECT_FALSE(shell.WaferSlots[2]->Save);  // b.map was written
}

TEST_F(ShellModelTest, QuitWithALinkOnlyMinimises) {
  open("a.map");
  // Ties the link to slot 1. An ordinary quit then only minimises, passing true closes all the
  // same, and Close refuses this map with a message.
  shell.DdeIndex = 1;
  EXPECT_EQ(shell.closeDown(false), CloseVerdict::MinimiseInstead);
  EXPECT_EQ(shell.closeDown(true), CloseVerdict::Close);
  shell.Close();
  EXPECT_EQ(prompter.shown.back().text, "Can not close DDE Map File");
  EXPECT_TRUE(shell.slotInUse(1));
}

TEST_F(ShellModelTest, SaveAsRenamesTheMapEverywhere) {
  open("a.map");
  shell.activeMap()->Save = true;
  // The flag was set from outside the shell, so this call is needed to bring the Save menu item
  // into line with it.
  shell.SetSaveOpt();
  EXPECT_TRUE(shell.menus().saveEnabled);
  const std::string target = dir.file("renamed.map");
  prompter.fileAnswers.push_back(target);
  shell.SaveAs();
  // The dialog starts in the map's own folder.
  ASSERT_FALSE(prompter.dialogs.empty());
  EXPECT_EQ(prompter.dialogs.back().initialPath, FolderPart(dir.file("a.map")));
  EXPECT_EQ(shell.activeMap()->filename, "renamed.map");
  EXPECT_EQ(shell.menus().files[1].caption, "renamed.map");
  EXPECT_EQ(shell.menus().fileLabel, "File :renamed.map");
  ASSERT_EQ(host.renamed.size(), 1u);
  EXPECT_EQ(host.renamed[0], (std::pair<int16_t, std::string>{1, "renamed.map"}));
  EXPECT_FALSE(shell.menus().saveEnabled);
  // Reading the target back shows that a valid file was written, not just that the names changed.
  wafer back;
  EXPECT_TRUE(ReadMapFile(back, target, prompter));
}

// A save that fails or is abandoned never costs the user the map.
TEST_F(ShellModelTest, CloseKeepsTheMapWhenItsSaveDidNotHappen) {
  open("a.map");
  shell.activeMap()->NewFile = true;
  prompter.answers = {MessageAnswer::Yes};
  prompter.fileAnswers.push_back(std::nullopt);
  // Yes leads to the save dialog because the map is a new file. The empty answer cancels it, so
  // the map must stay in its slot.
  shell.Close();
  EXPECT_TRUE(shell.slotInUse(1));
  EXPECT_EQ(prompter.shown.back().text, "Do you want to save changed data?");

  // Save As into a folder that does not exist: the write fails, the names stay.
  prompter.answers = {MessageAnswer::Yes};
  prompter.fileAnswers.push_back(dir.file("no/such/folder.map"));
  // NewFile is still set after the cancelled attempt, so Close asks again and takes the new path.
  shell.Close();
  EXPECT_TRUE(shell.slotInUse(1));
  EXPECT_EQ(shell.activeMap()->filename, "a.map");
  EXPECT_EQ(prompter.shown.back().title, "Write Error");

  // Only an explicit No lets the unsaved map go.
  prompter.answers = {MessageAnswer::No};
  shell.Close();
  EXPECT_FALSE(shell.slotInUse(1));
}

// Plot and operations commands need a map with sites. Having no map and having a map with none are
// both refused, under different titles.
TEST_F(ShellModelTest, CommandChecksAndArrange) {
  EXPECT_FALSE(shell.plotCommandPossible());
  EXPECT_EQ(prompter.shown.back().text, "No grid defined, can not draw plot!");
  EXPECT_EQ(prompter.shown.back().title, "Plot not possible");
  open("a.map");
  EXPECT_TRUE(shell.plotCommandPossible());
  shell.activeMap()->SetNop(0);
  EXPECT_FALSE(shell.operationsPossible());
  EXPECT_EQ(prompter.shown.back().title, "Operations not possible");

  // The tick carries the host's window count over to the menu: one window leaves Arrange off, two
  // turn it on.
  host.windows = 1;
  shell.timerTick();
  EXPECT_FALSE(shell.menus().arrangeEnabled);
  host.windows = 2;
  shell.timerTick();
  EXPECT_TRUE(shell.menus().arrangeEnabled);
}

TEST_F(ShellModelTest, WindowListReusesHiddenItems) {
  shell.SetMenuLabel("2D Plot  a.map");
  shell.SetMenuLabel("3D Plot  a.map");
  shell.DelMenuLabel("2D Plot  a.map");
  shell.DelMenuLabel("not there");
  shell.SetMenuLabel("Histogram  a.map");
  // Item 0 stays hidden and is not reused. Removing the 2D plot hid item 1, the unknown caption
  // changed nothing, and the histogram then took item 1. That leaves three items instead of four,
  // and not in the order of opening.
  const auto& items = shell.menus().windows;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FALSE(items[0].visible);
  EXPECT_EQ(items[1].caption, "Histogram  a.map");
  EXPECT_EQ(items[2].caption, "3D Plot  a.map");
}

// The number of decimals depends on the values: 10.25 shows as "10.250" but 11 as "11.00". The
// relative deviation divides by n - 1: for 10 and 12 it is 1.414 / 11, or 12.86 %. It stays blank
// when the mean is zero or negative.
TEST(WaferInfo, PanelNumberRules) {
  struct Case {
    std::vector<float> values;
    const char* mean;
    const char* max;
    const char* relStdDev;
  };
  const Case cases[] = {
      {{10.0f, 10.5f}, "10.250", "10.500", "3.45 %"},
      {{10, 12}, "11.00", "12.00", "12.86 %"},
      {{0.0003f, 0.0005f}, "0.0004", "0.001", "35.36 %"},
      {{-1, 1}, "0.00", "1.00", ""},
      {{-3, -1}, "-2.00", "-1.00", ""},
  };
  for (const Case& c : cases) {
    wafer w;
    w.SetNop(static_cast<float>(c.values.size()));
    // The values share one position yet count as separate sites; otherwise 10 and 12 would not
    // give the mean 11.
    for (float v : c.values) w.SetGridValue(0, 0, v);
    w.MaxMin();
    const WaferInfo info = ShowWaferInfo(w, NumberLocale::point());
    EXPECT_EQ(info.lblmean.text, c.mean);
    EXPECT_EQ(info.lblmax.text, c.max);
    EXPECT_EQ(info.lblStdDev2.text, c.relStdDev) << c.mean;
  }
  wafer w;
  w.WafDiam = 200;
  w.test_diam = 9.5f;
  w.flat_ratio = 0.98f;
  w.lot = "ABCDEFGHIJKLMNOPQRST";
  w.filename = "x.map";
  const WaferInfo info = ShowWaferInfo(w, NumberLocale::comma());
  // The lot has 20 letters. The label keeps the first 15 and the tool tip holds the whole text.
  EXPECT_EQ(info.lblLot.text, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(info.lblLot.toolTip, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(info.lblWDia.text, "200,00 mm");
  // Diameters have at least two digits before the decimal sign, so 9.5 gets a leading zero.
  EXPECT_EQ(info.lbltDia.text, "09,50 mm");
  EXPECT_EQ(info.lblscale.text, "Flat");
  EXPECT_EQ(info.lblNOP.text, "0");
  EXPECT_EQ(info.fileLabel, "File :x.map");
}

}  // namespace
}  // namespace delvaris

namespace delvaris {
namespace {

// The SPC layout shows the info panel even with no map open. Leaving it must give the panel back
// to the active map, or hide it if there is none.
TEST_F(ShellModelTest, SpcLayoutHidesTheToolbarAndGivesThePanelBack) {
  shell.setSpcLayout(true);
  EXPECT_FALSE(shell.menus().toolbarVisible);
  EXPECT_TRUE(shell.menus().infoPanelVisible);
  wafer other;
  other.filename = "spc.map";
  // Shows a wafer that sits in no slot, so the panel can differ from the active map until the
  // layout is left.
  shell.showInfoOf(other, true);
  EXPECT_EQ(shell.menus().fileLabel, "File :spc.map");
  // Leaving with no map open: panel hidden, file label cleared.
  shell.setSpcLayout(false);
  EXPECT_TRUE(shell.menus().toolbarVisible);
  EXPECT_FALSE(shell.menus().infoPanelVisible);
  EXPECT_EQ(shell.menus().fileLabel, "");
  // With a map open the panel shows it again.
  open("a.map");
  shell.setSpcLayout(true);
  shell.showInfoOf(other, true);
  shell.setSpcLayout(false);
  EXPECT_TRUE(shell.menus().infoPanelVisible);
  EXPECT_EQ(shell.menus().fileLabel, "File :a.map");
  // The count 4 comes from a.map. The other wafer has no sites, so this shows that the whole panel
  // was refreshed, not just the label.
  EXPECT_EQ(shell.info().lblNOP.text, "4");
}

}  // namespace
}  // namespace delvaris
