/*
 * Drives a RemoteLink the way another program would: open a conversation, send command texts,
 * close it again. The link works on one slot of the shell, DdeIndex, which its conversations share
 * and which is freed when the last one closes. Commands change the map in that slot and ask the
 * LinkHost for windows, and FakeLinkHost records those requests. Shell and link talk to the user
 * through the same HoldablePrompter, which passes messages on to the scripted prompter except
 * while a command runs. A command returns 0 when accepted and 1 when rejected.
 */
#include "shell/remote_link.h"

#include <gtest/gtest.h>
#include <optional>

#include "model/map_file.h"
#include "support/fake_shell_host.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

using test::ScriptedPrompter;

// Records what the link asked of its window.
class FakeLinkHost final : public LinkHost {
 public:
  void minimisePlotWindows() override { ++minimised; }
  // The tests expect keep to be the current plot type after a successful FILE:, and 0 after a
  // rejected file or when the last conversation closes.
  void unloadLinkWindows(int16_t slot, int keep) override { unloaded.emplace_back(slot, keep); }
  void showLinkPlot(int16_t slot, int type) override {
    // The request is recorded before the message is raised, so the record shows that the plot was
    // asked for whatever the prompter answers.
    shown.emplace_back(slot, type);
    // A plot may raise its own message, as the 2D plot does for a resolution it corrects.
    if (plotPrompter != nullptr) plotAnswer = plotPrompter->message({"Maximal possible resolution is 0 mm",
                                                                      "Standard resolution to high ", MessageButtons::Ok,
                                                                      MessageIcon::Critical, true});
  }
  void setMainWindowState(LinkWindowState s) override { states.push_back(s); }
  void quitSoon() override { ++quits; }
  int minimised = 0, quits = 0;
  // Null unless a test sets it, so plots raise no message by default. Resetting the host with
  // FakeLinkHost{} clears it too.
  Prompter* plotPrompter = nullptr;
  std::optional<MessageAnswer> plotAnswer;
  std::vector<std::pair<int16_t, int>> unloaded, shown;
  std::vector<LinkWindowState> states;
};

class RemoteLinkTest : public ::testing::Test {
 protected:
  RemoteLinkTest()
      : shell(held, standards, NumberLocale::point(), shellHost), link(shell, standards, held, host) {
    // These are set after shell and link are built, so a new link map must take its diameters from
    // the standards when the conversation opens.
    standards.StdWafDia = 150;
    standards.StdTestDia = 140;
  }

  // Writes a map with three sites. Its diameters, 200 and 190, differ from the standard 150 and
  // 140, so a test can tell a loaded map from an empty DDE file. The remark goes into Meas_unit.
  std::string writeMap(const std::string& name, const std::string& remark = "Ohm/sq") {
    wafer w;
    w.WafDiam = 200;
    w.test_diam = 190;
    w.Meas_unit = remark;
    w.SetNop(3);
    for (int k = 0; k < 3; ++k) w.SetGridValue(static_cast<float>(k), 0, 1.0f + static_cast<float>(k));
    const std::string path = dir.file(name);
    // Saving uses a prompter of its own, so that it leaves no trace in prompter.shown, which tests
    // expect to be empty.
    SilentPrompter quiet;
    EXPECT_TRUE(SaveMapFile(w, path, quiet));
    return path;
  }

  // Opens a map as a user would: the path is queued first, because Open() asks for a file name and
  // takes the queued answer.
  void openOrdinary(const std::string& name) {
    prompter.fileAnswers.push_back(writeMap(name));
    shell.Open();
  }

  // Returns whether the conversation was accepted. cancel starts as true, so a LinkOpen that left
  // it untouched would count as a refusal.
  bool connect() {
    bool cancel = true;
    link.LinkOpen(cancel);
    return !cancel;
  }

  // Valid only while a conversation is open: DdeIndex goes back to 0 when the last one closes.
  const wafer& linkMap() const { return *shell.WaferSlots[shell.DdeIndex]; }

  // The order matters: held wraps prompter, and shell and link are constructed from the members
  // above them, so those must be built first and destroyed last.
  test::TempDir dir;
  ScriptedPrompter prompter;
  HoldablePrompter held{prompter};  // what the program's window and the link share
  Standards standards;
  test::FakeHost shellHost;
  FakeLinkHost host;
  ShellModel shell;
  RemoteLink link;
};

TEST(SplitLinkCommand, WordInAnyCaseArgumentAsGiven) {
  // The first colon splits the text, so "a:b:c" gives "A:" and "b:c". Blanks and tabs around both
  // parts go, also between the word and its colon; those inside a path stay. Without a colon both
  // parts are empty.
  const struct {
    const char* text;
    const char* word;
    const char* argument;
  } cases[] = {
      {"file:/maps/a.map", "FILE:", "/maps/a.map"},
      {"  Plot :  3ds  ", "PLOT:", "3ds"},
      {"FILE:\t/My Maps/b.MAP ", "FILE:", "/My Maps/b.MAP"},
      {"QUIT:", "QUIT:", ""},
      {"a:b:c", "A:", "b:c"},
      {"no colon at all", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    const LinkCommand split = SplitLinkCommand(c.text);
    EXPECT_EQ(split.word, c.word) << c.text;
    EXPECT_EQ(split.argument, c.argument) << c.text;
  }
}

TEST_F(RemoteLinkTest, EveryCommandIsRejectedBeforeTheLinkOwnsASlot) {
  openOrdinary("a.map");
  // Known commands, an unknown word and empty text are all refused alike, since without a
  // conversation there is no map to work on.
  for (const std::string& text : {"FILE:" + dir.file("a.map"), std::string("PLOT:2D"), std::string("WINDOWSTATE:NORMAL"),
                                 std::string("QUIT:"), std::string("hello"), std::string("")}) {
    EXPECT_EQ(link.RunLinkCommand(text), 1) << text;
  }
  EXPECT_EQ(host.quits, 0);
  EXPECT_TRUE(host.states.empty());
  EXPECT_TRUE(host.shown.empty());
  // The ordinary map is still under its own name, so FILE: did not load into it.
  EXPECT_EQ(shell.menus().files[1].caption, "a.map");
}

TEST_F(RemoteLinkTest, OpenTakesTheFreeSlotForAnEmptyDdeFile) {
  openOrdinary("a.map");
  ASSERT_TRUE(connect());
  // The ordinary map holds slot 1, so the link gets slot 2 and becomes the active file.
  EXPECT_EQ(shell.DdeIndex, 2);
  EXPECT_EQ(shell.ActIndex, 2);
  EXPECT_EQ(link.DdePlotType, kPlot2D);
  EXPECT_EQ(link.DdeCount, 1);
  EXPECT_EQ(linkMap().filename, "DDE File");
  EXPECT_EQ(linkMap().WafDiam, 150);
  EXPECT_EQ(linkMap().test_diam, 140);
  EXPECT_EQ(shell.menus().files[2].caption, "DDE File");
  EXPECT_TRUE(shell.menus().files[2].checked);
  EXPECT_FALSE(shell.menus().files[1].checked);
  EXPECT_TRUE(shell.menus().returnVisible);
  EXPECT_FALSE(shell.menus().quitEnabled);
  EXPECT_EQ(host.minimised, 1);
  // While a conversation is open the user cannot quit: closing the main window only minimises it,
  // and the Quit menu entry is disabled.
  EXPECT_EQ(shell.closeDown(false), CloseVerdict::MinimiseInstead);
}

TEST_F(RemoteLinkTest, CommandsOnceTheLinkOwnsASlot) {
  ASSERT_TRUE(connect());
  // The link starts with the 2D plot, so 3D as a start value shows a type that was really set.
  link.RunLinkCommand("PLOT:3D");
  ASSERT_EQ(link.DdePlotType, kPlot3D);
  const struct {
    const char* text;
    int16_t plotType;  // after the command
    int windowStates;
    int quits;
  } cases[] = {
      {"PLOT: 3ds", kPlot3DSigma, 0, 0},
      {"PLOT:4D", kPlot3D, 0, 0},  // unknown: the type stays, the windows still close
      {"plot:2dc", kPlotContour, 0, 0},
      {"WINDOWSTATE:HIDDEN", kPlot3D, 0, 0},
      {"windowstate: maximize", kPlot3D, 1, 0},
      {"hello there", kPlot3D, 0, 0},
      {"OTHER: thing", kPlot3D, 0, 0},
      {"QUIT:", kPlot3D, 0, 1},
  };
  for (const auto& c : cases) {
    // The records are cleared by assigning to the same object, because the link was given this
    // host at construction. The plot type is set back as well, since a PLOT: case changes it.
    host = FakeLinkHost{};
    link.DdePlotType = kPlot3D;
    // Unknown words, plot types and window states still return 0: once a slot is owned they are
    // ignored, not rejected.
    EXPECT_EQ(link.RunLinkCommand(c.text), 0) << c.text;
    EXPECT_EQ(link.DdePlotType, c.plotType) << c.text;
    EXPECT_EQ(static_cast<int>(host.states.size()), c.windowStates) << c.text;
    EXPECT_EQ(host.quits, c.quits) << c.text;
    // The link's map has no sites yet: PLOT: closes the windows and shows none.
    EXPECT_TRUE(host.shown.empty()) << c.text;
    // The prefix is compared in both spellings because the table uses both, while the link itself
    // ignores case. Only the three plot commands may close windows, once each.
    const bool plotCommand = std::string(c.text).substr(0, 5) == "PLOT:" || std::string(c.text).substr(0, 5) == "plot:";
    EXPECT_EQ(host.unloaded.size(), plotCommand ? 1u : 0u) << c.text;
  }
  link.RunLinkCommand("WINDOWSTATE:minimize");
  link.RunLinkCommand("WindowState:Normal");
  EXPECT_EQ(host.states, (std::vector{LinkWindowState::Minimized, LinkWindowState::Normal}));
}

TEST_F(RemoteLinkTest, FileLoadsTheMapUnderItsOwnPathAndShowsIt) {
  const std::string path = writeMap("Mixed.map");
  ASSERT_TRUE(connect());
  link.RunLinkCommand("PLOT:2DS");
  // PLOT:2DS has already closed windows once; clearing the records leaves only what FILE: does.
  host = FakeLinkHost{};
  // The blanks around the path are dropped, but its case must be kept, or Mixed.map might not be
  // found.
  EXPECT_EQ(link.RunLinkCommand("file:  " + path + " "), 0);
  EXPECT_EQ(linkMap().filename, "DDE-Mixed.map");
  EXPECT_EQ(linkMap().GetNop(), 3);
  EXPECT_EQ(shell.menus().files[1].caption, "DDE-Mixed.map");
  EXPECT_EQ(shell.menus().fileLabel, "File :DDE-Mixed.map");
  // The windows of slot 1 are unloaded with the current type as keep, and the same type is then
  // shown. The map's name reaches the shell's host too, so that window titles can follow.
  EXPECT_EQ(host.unloaded, (std::vector<std::pair<int16_t, int>>{{1, kPlot2DSigma}}));
  EXPECT_EQ(host.shown, (std::vector<std::pair<int16_t, int>>{{1, kPlot2DSigma}}));
  ASSERT_FALSE(shellHost.renamed.empty());
  EXPECT_EQ(shellHost.renamed.back(), (std::pair<int16_t, std::string>{1, "DDE-Mixed.map"}));
  // Now that the map has sites, PLOT: shows it.
  host = FakeLinkHost{};
  EXPECT_EQ(link.RunLinkCommand("PLOT:2D"), 0);
  EXPECT_EQ(host.shown, (std::vector<std::pair<int16_t, int>>{{1, kPlot2D}}));
  EXPECT_TRUE(prompter.shown.empty());
}

// Nothing a command does waits for a person: the plot's own message is not shown while
// the command runs (the plot still comes), and shows again once the link is done.
TEST_F(RemoteLinkTest, MessagesRaisedByACommandAreNotShown) {
  const std::string path = writeMap("Small.map");
  ASSERT_TRUE(connect());
  // The plot now raises its message through the prompter that the link holds during a command.
  host.plotPrompter = &held;
  EXPECT_EQ(link.RunLinkCommand("FILE:" + path), 0);
  EXPECT_EQ(link.RunLinkCommand("PLOT:2D"), 0);
  // FILE: and PLOT: each asked for the plot, and each plot raised a message.
  EXPECT_EQ(host.shown.size(), 2u);
  EXPECT_EQ(host.plotAnswer, MessageAnswer::Ok);
  EXPECT_TRUE(prompter.shown.empty());
  // Two messages were raised but one is listed, so each command starts a new list.
  ASSERT_EQ(held.withheld().size(), 1u);  // the last command's
  EXPECT_EQ(held.withheld()[0].title, "Standard resolution to high ");
  // A poke runs its command under the same hold, and the hold must be over when it returns.
  link.pokeDataExchange("PLOT:3D");
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_FALSE(held.held());
  // Questions are answered as a box closed without a choice; dialogs are cancelled.
  {
    // The hold lasts as long as this object lives, so the inner block marks where it ends.
    const HoldablePrompter::Hold hold(held);
    EXPECT_EQ(held.message({"Save?", "Close ", MessageButtons::YesNoCancel, MessageIcon::Question, false}),
              MessageAnswer::Cancel);
    EXPECT_EQ(held.openFileName({}), std::nullopt);
    EXPECT_TRUE(held.openFileNames({}).empty());
  }
  // With the hold gone, the same question reaches the scripted prompter and gets its answer, Yes
  // instead of Cancel.
  prompter.answers = {MessageAnswer::Yes};
  EXPECT_EQ(held.message({"Save?", "Close ", MessageButtons::YesNoCancel, MessageIcon::Question, false}),
            MessageAnswer::Yes);
  EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(RemoteLinkTest, UnreadableFileIsRejectedSilentlyAndLeavesAnEmptyDdeFile) {
  ASSERT_TRUE(connect());
  // A good map is loaded first, with its own unit and diameters, so that anything left of it after
  // a rejected file would show below.
  ASSERT_EQ(link.RunLinkCommand("FILE:" + writeMap("a.map", "Angstrom")), 0);
  test::writeBytes(dir.file("broken.map"), "not a map file\r\n3\r\n");
  // Only the first round replaces a loaded map; the other two start from the empty DDE file. A.MAP
  // differs from the existing a.map in case alone and counts as missing on a file system that
  // tells case apart.
  for (const std::string& bad : {dir.file("broken.map"), dir.file("missing.map"), dir.file("A.MAP")}) {
    host = FakeLinkHost{};
    EXPECT_EQ(link.RunLinkCommand("FILE:" + bad), 1) << bad;
    EXPECT_EQ(linkMap().filename, "DDE File");
    EXPECT_EQ(linkMap().Meas_unit, "");
    EXPECT_EQ(linkMap().WafDiam, 150);
    EXPECT_EQ(linkMap().test_diam, 140);
    EXPECT_EQ(shell.menus().files[1].caption, "DDE File");
    // No plot fits an empty map, so keep is 0 and no window is asked for.
    EXPECT_EQ(host.unloaded, (std::vector<std::pair<int16_t, int>>{{1, 0}}));
    EXPECT_TRUE(host.shown.empty());
  }
  // The first line was wrong: no sites were read, so no plot can show.
  link.RunLinkCommand("FILE:" + dir.file("broken.map"));
  host = FakeLinkHost{};
  // The command itself is accepted, since the link still owns its slot; there are just no sites to
  // plot.
  EXPECT_EQ(link.RunLinkCommand("PLOT:2D"), 0);
  EXPECT_TRUE(host.shown.empty());
  EXPECT_TRUE(prompter.shown.empty());  // the reader said nothing
}

TEST_F(RemoteLinkTest, ConversationsShareTheSlotUntilTheLastCloses) {
  openOrdinary("a.map");
  ASSERT_TRUE(connect());
  ASSERT_TRUE(connect());
  // The second conversation only raises the count; it uses slot 2 as well, and slot 3 stays free.
  EXPECT_EQ(link.DdeCount, 2);
  EXPECT_EQ(shell.DdeIndex, 2);
  EXPECT_FALSE(shell.slotInUse(3));
  // The first close lowers the count from 2 to 1 and must leave slot and menus alone.
  link.LinkClose();
  EXPECT_EQ(shell.DdeIndex, 2);
  EXPECT_TRUE(shell.menus().returnVisible);
  // The last close frees slot 2, makes the ordinary map in slot 1 active again and lets the
  // program quit.
  link.LinkClose();
  EXPECT_EQ(link.DdeCount, 0);
  EXPECT_EQ(shell.DdeIndex, 0);
  EXPECT_FALSE(shell.slotInUse(2));
  EXPECT_EQ(shell.WaferSlots[2], nullptr);
  EXPECT_EQ(shell.ActIndex, 1);
  EXPECT_TRUE(shell.menus().files[1].checked);
  EXPECT_FALSE(shell.menus().returnVisible);
  EXPECT_TRUE(shell.menus().quitEnabled);
  EXPECT_EQ(host.unloaded.back(), (std::pair<int16_t, int>{2, 0}));
  EXPECT_EQ(link.RunLinkCommand("PLOT:2D"), 1);
  EXPECT_EQ(shell.closeDown(false), CloseVerdict::Close);
  // The last link map goes without a save prompt and the menus reset.
  ASSERT_TRUE(connect());
  link.LinkClose();
  // Closing the ordinary map makes the next link map the only open file, so ending that
  // conversation leaves no active file.
  shell.selectFile(1);
  shell.Close();
  EXPECT_TRUE(connect());
  link.LinkClose();
  EXPECT_EQ(shell.ActIndex, 0);
  EXPECT_FALSE(shell.menus().editMenuVisible);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(RemoteLinkTest, TenSlotsInUseRefuseTheConversation) {
  ASSERT_TRUE(connect());
  // Nine ordinary maps and the link's own make ten, which fills the slots.
  for (int i = 0; i < 9; ++i) openOrdinary("m" + std::to_string(i) + ".map");
  // Also a second conversation of an open link needs a free slot.
  EXPECT_FALSE(connect());
  EXPECT_EQ(link.DdeCount, 1);
  // No command is running here, so the refusal is a message the user does see.
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Can not open new map file for DDE connection, too many open files.");
  EXPECT_EQ(prompter.shown[0].title, "Open Error");
  EXPECT_TRUE(prompter.shown[0].systemModal);
  EXPECT_FALSE(link.slotAvailable());
}

TEST_F(RemoteLinkTest, SaveAsMovesTheLinkToAFreshSlot) {
  ASSERT_TRUE(connect());
  ASSERT_EQ(link.RunLinkCommand("FILE:" + writeMap("a.map")), 0);
  // SaveAs asks for a file name and gets this one.
  prompter.fileAnswers.push_back(dir.file("kept.map"));
  shell.SaveAs();
  // The saved map stays in slot 1 as an ordinary file and the link goes on in slot 2, so closing
  // the link frees slot 2 and keeps the user's copy.
  EXPECT_EQ(shell.DdeIndex, 2);
  EXPECT_EQ(shell.WaferSlots[1]->filename, "kept.map");
  link.LinkClose();
  EXPECT_TRUE(shell.slotInUse(1));
  EXPECT_FALSE(shell.slotInUse(2));
  EXPECT_EQ(shell.ActIndex, 1);
}

TEST_F(RemoteLinkTest, PokeRunsTheTextAndLeavesTheOutcomeToRead) {
  // This is the text to read before a first command has run.
  EXPECT_EQ(link.DataExchange(), "CONNECTED");
  link.pokeDataExchange("PLOT:2D");
  EXPECT_EQ(link.DataExchange(), "ERROR: No valid map file");  // no link yet
  ASSERT_TRUE(connect());
  // The pokes run in this order and build on each other: a rejected file leaves the error text,
  // and the next accepted command clears it. If the error text were run, it would be an unknown
  // word, return 0 and leave "", so finding it unchanged shows that it was not.
  const struct {
    std::string text;
    std::string after;
  } cases[] = {
      {"FILE:" + dir.file("missing.map"), "ERROR: No valid map file"},
      {"FILE:" + writeMap("a.map"), ""},
      {"WINDOWSTATE:HIDDEN", ""},
      {"", ""},
      {"ERROR: No valid map file", "ERROR: No valid map file"},
  };
  for (const auto& c : cases) {
    link.pokeDataExchange(c.text);
    EXPECT_EQ(link.DataExchange(), c.after) << c.text;
  }
  // The error text itself is not run as a command.
  EXPECT_TRUE(host.states.empty());
  // The three pokes after the load left the map in place.
  EXPECT_EQ(linkMap().filename, "DDE-a.map");
}

}  // namespace
}  // namespace delvaris
