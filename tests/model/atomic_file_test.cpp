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
  fs::create_symlink("real.map", link);
  ASSERT_TRUE(WriteFileAtomically(link, "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(test::readBytes(real), "new");
}

TEST(AtomicFile, RefusesAFolderAndAMissingFolder) {
  test::TempDir dir;
  EXPECT_FALSE(WriteFileAtomically(dir.path().string(), "x"));
  EXPECT_FALSE(WriteFileAtomically(dir.file("no/such.map"), "x"));
}

}  // namespace
}  // namespace delvaris
