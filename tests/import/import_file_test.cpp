/*
 * Drives ImportFile from a path on disk to a finished wafer or one message. A file with bare LF
 * breaks is converted through a temporary copy before a reader sees it, and the tests count what
 * remains in a temporary folder of their own. ScriptedImportUi plays the user: its fields are the
 * answers, and it records the option requests and messages. Files that are missing, have no LF or
 * exceed the size limit must stop before the options are asked for.
 */
#include "import/import_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "import/import_ui.h"
#include "model/file_bytes.h"
#include "support/scripted_import_ui.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

// Points the user's temporary folder at a folder of the test's own while it lives.
class OwnTempFolder {
 public:
  explicit OwnTempFolder(const std::filesystem::path& folder) : folder_(folder) {
    // The text is copied at once because the setenv below may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    // Makes one level, so the parent folder has to exist already.
    std::filesystem::create_directory(folder_);
    setenv("TMPDIR", folder_.c_str(), 1);
  }
  // Puts the variable back, or later tests in the same process would go on using this folder.
  ~OwnTempFolder() {
    if (old_.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", old_.c_str(), 1);
  }
  std::size_t files() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder_)) ++n;
    return n;
  }

 private:
  std::filesystem::path folder_;
  std::string old_;
};

TEST(ImportFile, LfFileGoesThroughAPrivateCopyThatIsAlwaysDeleted) {
  test::TempDir dir;
  // Two dots in the name: the map is expected to be called "table", cut at the first of them.
  const std::string good = dir.file("table.v1.txt"), bad = dir.file("bad.txt");
  test::writeBytes(good, "1;2;3\n4;5;6\n");
  test::writeBytes(bad, "1;2;x\n");
  // Declared after dir and so destroyed before it: TMPDIR is restored while dir still exists.
  const OwnTempFolder temp(dir.path() / "tmp");

  test::ScriptedImportUi ui;
  ui.delimiter = ";";
  ui.flat = true;
  ui.testDiam = 180;
  auto map = ImportFile(ImportKind::Ascii, good, "Ohm/sq", ui);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->siteCount(), 2);
  EXPECT_EQ(map->filename, "table");
  EXPECT_EQ(map->DirFileName, good);
  EXPECT_EQ(map->Meas_unit, "Ohm/sq");
  // The ui answered that the wafer has a flat, which becomes the ratio 0.98.
  EXPECT_FLOAT_EQ(map->flat_ratio, 0.98f);
  EXPECT_EQ(map->test_diam, 180);
  ASSERT_EQ(ui.optionRequests.size(), 1u);
  EXPECT_EQ(ui.optionRequests[0].kind, ImportKind::Ascii);
  EXPECT_EQ(temp.files(), 0u);

  // The x fails in the reader, after the copy was made, so this covers deletion on the failing way
  // out.
  EXPECT_FALSE(ImportFile(ImportKind::Ascii, bad, "", ui));
  ASSERT_EQ(ui.messages.shown.size(), 1u);
  EXPECT_EQ(ui.messages.shown[0].text, "Could not open " + bad);  // not the copy's name
  EXPECT_EQ(temp.files(), 0u);
}

TEST(ImportFile, ReadersThatAskThemselvesGetNoOptionsBeforehand) {
  test::TempDir dir;
  const std::string path = dir.file("run.csv");
  test::writeBytes(path, "Good Data Points:,1\r\nSite,X,Y,Processed\r\nSite 1:,0,0,5\r\n");
  test::ScriptedImportUi ui;
  auto map = ImportFile(ImportKind::Rs100, path, "", ui);
  ASSERT_TRUE(map);
  // The name of the column that was read is added to the file's own name, run.
  EXPECT_EQ(map->filename, "runProcessed");
  EXPECT_EQ(ui.optionRequests.size(), 1u);  // the reader's own, after the header
}

TEST(ImportFile, UnreadableAndUnconvertibleFiles) {
  test::TempDir dir;
  const std::string oneLine = dir.file("one.txt");
  test::writeBytes(oneLine, "1;2;3\r4;5;6");  // no LF at all
  // One ui serves both calls, so its messages line up in call order.
  test::ScriptedImportUi ui;
  EXPECT_FALSE(ImportFile(ImportKind::Ascii, oneLine, "", ui));
  EXPECT_FALSE(ImportFile(ImportKind::Ascii, dir.file("missing.txt"), "", ui));
  ASSERT_EQ(ui.messages.shown.size(), 2u);
  EXPECT_EQ(ui.messages.shown[0].text, "Could not open " + oneLine);
  EXPECT_EQ(ui.messages.shown[1].text, "Could not open " + dir.file("missing.txt"));
  EXPECT_TRUE(ui.optionRequests.empty());  // stopped before the options
}

TEST(ImportFile, FilesAboveTheLimitAreRefusedUnreadWithTheLimitNamed) {
  test::TempDir dir;
  const OwnTempFolder temp(dir.path() / "tmp");
  // Sparse: the size is there, the disk blocks are not. A table starts them, so only their
  // size can be the reason.
  const std::string justOver = dir.file("over.txt"), huge = dir.file("huge.txt");
  // One size is a single byte over the limit, the other is 300 MiB (300 shifted by 20 bits). The
  // shift is done in size_t.
  for (const auto& [path, size] : {std::pair{justOver, kMaxDataFileBytes + 1}, std::pair{huge, std::size_t{300} << 20}}) {
    test::writeBytes(path, "1;2;3\n4;5;6\n");
    // Growing a file this way leaves the table at its start and fills the rest with zero bytes.
    std::filesystem::resize_file(path, size);
  }
  for (ImportKind kind : {ImportKind::Ascii, ImportKind::FourDimensions, ImportKind::Rs100})
    for (const std::string& path : {justOver, huge}) {
      test::ScriptedImportUi ui;
      EXPECT_FALSE(ImportFile(kind, path, "", ui));
      ASSERT_EQ(ui.messages.shown.size(), 1u);
      EXPECT_EQ(ui.messages.shown[0].text, "Could not open " + path + ": the file is larger than 256 MiB");
      EXPECT_EQ(ui.messages.shown[0].title, "Import Error");
      EXPECT_TRUE(ui.optionRequests.empty());
    }
  // A reader that opens the file itself refuses it alike.
  test::ScriptedImportUi ui;
  EXPECT_FALSE(ReadImportFile(huge, ui));
  ASSERT_EQ(ui.messages.shown.size(), 1u);
  EXPECT_EQ(ui.messages.shown[0].text, "Could not open " + huge + ": the file is larger than 256 MiB");
  EXPECT_EQ(temp.files(), 0u);
}

}  // namespace
}  // namespace delvaris
