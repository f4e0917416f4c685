/*
 * Checks how a path becomes an open map: OpenAnyFile picks a reader by content, asks the user
 * interface for options or for the kind where needed, and puts the result in a slot of the shell.
 * The scripted interface and the fake host record what they were asked, and the tests read those
 * records afterwards. CommandLineFiles, which turns program arguments into paths, and RecentFiles,
 * which keeps the list of opened paths in the settings, are tested without a shell.
 */
#include "shell/open_file.h"

#include <gtest/gtest.h>

#include "model/map_file.h"
#include "shell/memory_settings_store.h"
#include "shell/recent_files.h"
#include "support/fake_shell_host.h"
#include "support/scripted_import_ui.h"
#include "support/small_map.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

const std::string kData = std::string(TEST_DATA_DIR) + "/";

class OpenFileTest : public ::testing::Test {
 protected:
  // The shell reports through ui.messages, the same object that the tests look at for messages
  // shown.
  OpenFileTest() : shell(ui.messages, standards, NumberLocale::point(), host) {}

  // Writes a map with two sites and returns its path. EXPECT is used because the fatal ASSERT
  // macros of GoogleTest cannot stand in a function that returns a value.
  std::string map(const std::string& name) {
    const std::string path = dir.file(name);
    EXPECT_TRUE(test::WriteTwoSiteMap(path));
    return path;
  }

  // Members are built in the order declared and destroyed in reverse. The shell is constructed
  // from the ones above it, so it has to stay last.
  test::TempDir dir;
  test::ScriptedImportUi ui;
  Standards standards;
  test::FakeHost host;
  ShellModel shell;
};

TEST_F(OpenFileTest, EachFileTakesTheRoadOfItsKind) {
  const std::string m = map("any name.txt");  // a map, whatever its suffix
  ASSERT_TRUE(OpenAnyFile(shell, m, ui, standards));
  EXPECT_EQ(shell.WaferSlots[1]->siteCount(), 2);
  EXPECT_TRUE(ui.optionRequests.empty());

  const std::string rs100 = kData + "rs100/xy_two_columns.csv";
  ASSERT_TRUE(OpenAnyFile(shell, rs100, ui, standards));
  ASSERT_EQ(ui.optionRequests.size(), 1u);
  EXPECT_EQ(ui.optionRequests[0].kind, ImportKind::Rs100);
  EXPECT_EQ(shell.WaferSlots[2]->meq, "KLA Tencor RS-100");
  EXPECT_TRUE(ui.kindQuestions.empty());

  // A kind the content cannot tell is asked, the likeliest offered first.
  ui.kindAnswer = ImportKind::Sopra;
  const std::string rudolph = kData + "rudolph/two_records_9pt.txt";
  // The result is not checked here; what counts is the question asked and that the answer, Sopra,
  // wins over Rudolph, which was offered first.
  OpenAnyFile(shell, rudolph, ui, standards);
  ASSERT_EQ(ui.kindQuestions.size(), 1u);
  EXPECT_EQ(ui.kindQuestions[0], (std::vector<ImportKind>{ImportKind::Rudolph, ImportKind::Sopra}));
  EXPECT_EQ(ui.optionRequests.back().kind, ImportKind::Sopra);
  ui.declineKind = true;
  // The next free slot is noted so that the two refusals below can be shown to take none.
  const auto before = shell.GetFreeIndex();
  EXPECT_FALSE(OpenAnyFile(shell, rudolph, ui, standards));
  EXPECT_EQ(shell.GetFreeIndex(), before);

  // What fits no kind goes to the map reader, which says why it refuses.
  EXPECT_FALSE(OpenAnyFile(shell, kData + "map/not_a_map.map", ui, standards));
  EXPECT_FALSE(ui.messages.shown.empty());
  EXPECT_EQ(shell.GetFreeIndex(), before);
  // The Rudolph path stands here once although it was tried twice, and the refused map is missing:
  // a declined or failed open is not reported as used.
  EXPECT_EQ(host.used, (std::vector<std::string>{m, rs100, rudolph}));
}

TEST(CommandLineFiles, OnePathOrManyPaths) {
  test::TempDir dir;
  const std::string a = dir.file("a.map"), b = dir.file("b.map"), spaced = dir.file("my map.map");
  // The files have to exist on disk: "my" and "map.map" joined by a blank name a real file, while
  // a and b joined name none and stay two paths.
  for (const auto& p : {a, b, spaced}) test::writeBytes(p, "x");
  const std::string spacedHalf1 = dir.file("my"), spacedHalf2 = "map.map";
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> files;
  } cases[] = {
      {{}, {}},
      {{a}, {a}},
      {{"\"" + a + "\""}, {a}},
      {{a, b}, {a, b}},
      {{spacedHalf1, spacedHalf2}, {spaced}},  // a path with a blank, unquoted
      {{a, dir.file("missing.map")}, {a, dir.file("missing.map")}},  // the reader says it is missing
  };
  for (const auto& c : cases) EXPECT_EQ(CommandLineFiles(c.args), c.files) << c.args.size();
}

TEST(RecentFiles, NewestFirstEightAtMostKeptInTheSettings) {
  MemorySettingsStore store;
  CRegSettings settings(store);
  RecentFiles recent(settings);
  recent.load();
  EXPECT_TRUE(recent.paths().empty());
  // Ten paths go in and eight stay, 10 down to 3. Adding 5 again moves it to the front without
  // pushing out 3.
  for (int i = 1; i <= 10; ++i) recent.add("/d/" + std::to_string(i) + ".map");
  recent.add("/d/5.map");  // again: to the front, not twice
  std::vector<std::string> expected = {"/d/5.map", "/d/10.map", "/d/9.map", "/d/8.map",
                                       "/d/7.map", "/d/6.map", "/d/4.map", "/d/3.map"};
  EXPECT_EQ(recent.paths(), expected);
  recent.remove("/d/9.map");
  // Index 2 is 9.map, after 5 and 10, so seven paths are left.
  expected.erase(expected.begin() + 2);

  // A second object reads the same settings with no save call in between, so add() and remove()
  // must have written the list themselves.
  RecentFiles later(settings);  // the next run
  later.load();
  EXPECT_EQ(later.paths(), expected);
  // With seven paths left, the eighth entry must be gone from the settings; the default "none"
  // shows that no old value stayed behind.
  EXPECT_EQ(settings.GetSetting("Recent", "File8", "none"), "none");
}

}  // namespace
}  // namespace delvaris
