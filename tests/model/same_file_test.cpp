#include "model/same_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace delvaris {
namespace {

namespace fs = std::filesystem;

// in.map and other.map (same bytes), a folder sub/, a symbolic link to in.map, a hard
// link to it, and a linked folder leading back to the top.
class SameFile : public ::testing::Test {
 protected:
  void SetUp() override {
    test::writeBytes(at("in.map"), "1 2 3\n");
    test::writeBytes(at("other.map"), "1 2 3\n");
    fs::create_directory(at("sub"));
    fs::create_symlink(at("in.map"), at("soft.map"));
    fs::create_hard_link(at("in.map"), at("hard.map"));
    fs::create_directory_symlink(dir.path(), at("sub/up"));
  }
  std::string at(const std::string& name) const { return dir.file(name); }

  test::TempDir dir;
};

TEST_F(SameFile, AnswersForEveryWayOfNamingAFile) {
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {"in.map", "in.map", true},
      {"in.map", "sub/../in.map", true},
      {"in.map", "./sub/./../in.map", true},
      {"in.map", "soft.map", true},               // symbolic link
      {"in.map", "hard.map", true},               // hard link
      {"in.map", "sub/up/in.map", true},          // through a linked folder
      {"soft.map", "sub/up/hard.map", true},
      {"in.map", "other.map", false},             // same bytes, another file
      {"in.map", "sub", false},
      {"in.map", "new.map", false},               // an output still to be written
      {"new.map", "sub/../new.map", true},        // neither exists: the same place
      {"new.map", "sub/up/new.map", true},
      {"new.map", "sub/new.map", false},
      {"in.map", "missing/../in.map", true},      // cannot be reached, but spelled alike
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSameFile(at(c.a), at(c.b)), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(IsSameFile(at(c.b), at(c.a)), c.same) << c.b << " / " << c.a;
    EXPECT_EQ(FileIdentities({at(c.b)}).sameAs(at(c.a)) != nullptr, c.same) << c.a << " among " << c.b;
  }
}

TEST_F(SameFile, ManyPathsNameTheFirstThatIsTheSame) {
  const FileIdentities inputs({at("other.map"), "", at("sub"), at("sub/up/hard.map"), at("soft.map")});
  const std::string* found = inputs.sameAs(at("in.map"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, at("sub/up/hard.map"));
  EXPECT_EQ(inputs.sameAs(at("new.map")), nullptr);
  EXPECT_EQ(inputs.sameAs(""), nullptr);
}

TEST_F(SameFile, RelativeAndAbsolutePathsMeet) {
  const fs::path before = fs::current_path();
  fs::current_path(dir.path() / "sub");
  const bool relative = IsSameFile("../in.map", at("in.map"));
  const bool missing = IsSameFile("gone/../../new.map", at("new.map"));
  fs::current_path(before);
  EXPECT_TRUE(relative);
  EXPECT_TRUE(missing);
}

TEST(SameFileEmpty, AnEmptyPathNamesNoFile) {
  EXPECT_FALSE(IsSameFile("", ""));
  EXPECT_FALSE(IsSameFile("", "."));
}

}  // namespace
}  // namespace delvaris
