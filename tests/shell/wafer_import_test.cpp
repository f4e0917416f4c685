/*
 * Runs ImportWafer with a scripted user interface and checks that a measurement table ends up as a
 * new map in a free slot of the shell, or that no slot changes when the import is cancelled, fails
 * or is refused. The shell is given ui.messages, the prompter the import also uses, so messages
 * from both land in one list. A test writes a small table, queues its path and then starts the
 * import.
 */
#include "shell/wafer_import.h"

#include <gtest/gtest.h>

#include "support/fake_shell_host.h"
#include "support/scripted_import_ui.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

class WaferImportTest : public ::testing::Test {
 protected:
  WaferImportTest() : shell(ui.messages, standards, NumberLocale::point(), host) {
    // The unit is taken over by the imported map, and the delimiter must match the one in the
    // tables below.
    standards.StdUnit = "Ohm/sq";
    ui.delimiter = ";";
  }

  std::string table(const std::string& name, const std::string& text) {
    const std::string path = dir.file(name);
    test::writeBytes(path, text);
    return path;
  }
  void importAscii(const std::string& path) {
    ui.messages.fileAnswers.push_back(path);
    ImportWafer(shell, ImportKind::Ascii, ui, standards);
  }

  test::TempDir dir;
  test::ScriptedImportUi ui;
  Standards standards;
  test::FakeHost host;
  ShellModel shell;
};

TEST_F(WaferImportTest, ImportedMapTakesTheFreeSlot) {
  // Two rows give two sites. The map is named after the file without its extension.
  importAscii(table("lot7.txt", "1;2;3\r\n4;5;6\r\n"));
  ASSERT_EQ(shell.ActIndex, 1);
  const wafer& map = *shell.WaferSlots[1];
  EXPECT_EQ(map.siteCount(), 2);
  EXPECT_EQ(map.filename, "lot7");
  EXPECT_EQ(map.Meas_unit, "Ohm/sq");
  EXPECT_EQ(map.meq, "ASCII");
  EXPECT_TRUE(shell.menus().files[1].visible);
  EXPECT_EQ(shell.menus().fileLabel, "File :lot7");
  EXPECT_TRUE(shell.menus().closeEnabled);
  EXPECT_FALSE(shell.menus().saveEnabled);  // a new import has not been saved yet
  EXPECT_TRUE(shell.menus().saveAsEnabled);
  EXPECT_TRUE(shell.menus().infoPanelVisible);
  EXPECT_TRUE(ui.messages.shown.empty());
  ASSERT_EQ(ui.messages.dialogs.size(), 1u);
  EXPECT_EQ(ui.messages.dialogs[0].title, "Import ASCII File");
  EXPECT_EQ(ui.messages.dialogs[0].filter, "All Files(*.*)|*.*");
  EXPECT_TRUE(ui.messages.dialogs[0].fileMustExist);
}

TEST_F(WaferImportTest, FixedScaleIsApplied) {
  standards.StdWafScale = 2;
  standards.StdWafUCL = 9;
  standards.StdWafLCL = 1;
  importAscii(table("t.txt", "1;2;3\r\n4;5;6\r\n"));
  ASSERT_EQ(shell.ActIndex, 1);
  // The largest number in the table is 6, so 9 can only come from StdWafUCL.
  EXPECT_EQ(shell.WaferSlots[1]->maximal, 9);
  EXPECT_EQ(shell.WaferSlots[1]->minimal, 1);
}

TEST_F(WaferImportTest, CancelledDialogAndFailedReaderChangeNoSlot) {
  // The empty answer stands for a cancelled dialog, which must pass without a message. The one
  // message counted below therefore belongs to bad.txt.
  ui.messages.fileAnswers.push_back(std::nullopt);
  ImportWafer(shell, ImportKind::Ascii, ui, standards);
  importAscii(table("bad.txt", "1;2;x\r\n"));
  EXPECT_EQ(shell.ActIndex, 0);
  EXPECT_EQ(shell.GetFreeIndex(), 1);
  ASSERT_EQ(ui.messages.shown.size(), 1u);  // the reader's own message, nothing more
  EXPECT_EQ(ui.messages.shown[0].text, "Could not open " + dir.file("bad.txt"));
}

TEST_F(WaferImportTest, TenOpenMapsRefuseBeforeTheFileDialog) {
  const std::string path = table("t.txt", "1;2;3\r\n");
  // The same file may be imported repeatedly; each import takes a slot of its own.
  for (int i = 0; i < 10; ++i) importAscii(path);
  ASSERT_EQ(shell.GetFreeIndex(), kNoFreeSlot);
  ui.messages.fileAnswers.push_back(path);
  ImportWafer(shell, ImportKind::Rs100, ui, standards);
  ASSERT_EQ(ui.messages.shown.size(), 1u);
  EXPECT_EQ(ui.messages.shown[0].text, "Can not open new file, too many open files.");
  EXPECT_EQ(ui.messages.shown[0].title, "Open Error");
  EXPECT_TRUE(ui.messages.shown[0].systemModal);
  EXPECT_EQ(ui.messages.fileAnswers.size(), 1u);  // the dialog never opened
}

}  // namespace
}  // namespace delvaris
