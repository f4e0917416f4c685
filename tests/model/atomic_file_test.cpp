/*
 * Checks that a file is replaced as a whole, keeping its permissions and any symbolic link to it,
 * and that a refusal gives its reason. Each test works in its own temporary folder and counts the
 * entries at the end where a leftover temporary file would show.
 */
#include "model/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace delvaris {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesContentsAndKeepsPermissions) {
  test::TempDir dir;
  const std::string path = dir.file("a.map");
  ASSERT_TRUE(WriteFileAtomically(path, "one"));
  // A mode unlike the 0644 a new file gets under the common umask 022, so that it can only have
  // come from the file being replaced.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "two"));
  EXPECT_EQ(test::readBytes(path), "two");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

TEST(AtomicFile, WritesThroughASymbolicLink) {
  test::TempDir dir;
  const std::string real = dir.file("real.map");
  const std::string link = dir.file("link.map");
  test::writeBytes(real, "old");
  // The relative target is resolved from the link's own folder. Renaming a new file over the link
  // would turn it into a regular file and leave real.map old.
  fs::create_symlink("real.map", link);
  ASSERT_TRUE(WriteFileAtomically(link, "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(test::readBytes(real), "new");
}

TEST(AtomicFile, RefusesAFolderAndAMissingFolderSayingWhy) {
  test::TempDir dir;
  for (const DiskFlush flush : {DiskFlush::Always, DiskFlush::WhenReplacing}) {
    std::string why;
    EXPECT_FALSE(WriteFileAtomically(dir.path().string(), "x", flush, &why));
    // These are the system's texts for EISDIR and ENOENT, so they depend on an English or C
    // locale.
    EXPECT_EQ(why, "Is a directory");
    EXPECT_FALSE(WriteFileAtomically(dir.file("no/such.map"), "x", flush, &why));
    EXPECT_EQ(why, "No such file or directory");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 0);
}

// Flushed to disk only when replacing or not: new and replaced files alike come out whole,
// with no temporary file left beside them.
TEST(AtomicFile, WritesNewAndReplacedFilesWhenFlushedOnlyToReplace) {
  test::TempDir dir;
  const std::string path = dir.file("a.png");
  ASSERT_TRUE(WriteFileAtomically(path, "new", DiskFlush::WhenReplacing));
  EXPECT_EQ(test::readBytes(path), "new");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "again", DiskFlush::WhenReplacing));
  EXPECT_EQ(test::readBytes(path), "again");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace delvaris
