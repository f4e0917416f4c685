#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

namespace fs = std::filesystem;

const std::string kMap = std::string(DEMO_DIR) + "/demo_polar49.map";
const std::string kAscii = std::string(TEST_DATA_DIR) + "/ascii/blank_crlf.txt";

// Every entry of a folder: its name, whether it is a link, and the bytes read through it.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = e.path().lexically_relative(folder).string();
    entries[name] = e.is_symlink() ? "link:" + fs::read_symlink(e.path()).string()
                    : e.is_regular_file() ? test::readBytes(e.path().string())
                                          : std::string("folder");
  }
  return entries;
}

// The names of the entries that came, went or changed.
std::string changes(const std::map<std::string, std::string>& before,
                    const std::map<std::string, std::string>& after) {
  std::string names;
  for (const auto& [name, bytes] : before)
    if (!after.count(name) || after.at(name) != bytes) names += name + ' ';
  for (const auto& [name, bytes] : after)
    if (!before.count(name)) names += name + ' ';
  return names;
}

// Inputs that would be read well, so that without the check each command would write.
// "@" stands for the folder. Names of inputs carry the extension the output needs.
TEST(CliOutputOverInput, IsRefusedAndWritesNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {"import", "ascii", "@in.txt", "-o", "@in.txt"},
      {"import", "ascii", "@in.txt", "-o", "@sub/../in.txt"},
      {"export", "excel", "@in.map", "-o", "@in.map"},
      {"export", "opus", "@in.map", "-o", "@soft.map"},  // a symbolic link to the input
      {"render", "2d", "@in.png", "-o", "@./in.png"},
      {"ops", "@in.map", "-o", "@in.map", "add", "5"},
      {"ops", "@in.map", "-o", "@hard.map", "square"},  // a hard link to the input
      {"ops", "@sub/up/in.map", "-o", "@in.map", "add", "5"},  // through a linked folder
      {"compare", "subtract", "@other.map", "@in.map", "-o", "@in.map"},
      {"compare", "add", "@in.map", "@other.map", "-o", "@soft.map"},
      {"print", "@other.map", "@in.pdf", "-o", "@in.pdf"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    fs::copy_file(kAscii, dir.file("in.txt"));
    for (const char* name : {"in.map", "in.png", "in.pdf", "other.map"}) fs::copy_file(kMap, dir.file(name));
    fs::create_directory(dir.file("sub"));
    fs::create_directory_symlink(dir.path(), dir.file("sub/up"));
    fs::create_symlink(dir.file("in.map"), dir.file("soft.map"));
    fs::create_hard_link(dir.file("in.map"), dir.file("hard.map"));
    const auto before = snapshot(dir.path());

    std::vector<std::string> args;
    std::string line;
    for (const std::string& word : c) {
      args.push_back(word[0] == '@' ? dir.file(word.substr(1)) : word);
      line += word + ' ';
    }
    const auto r = test::runCommand(CLI_PATH, args);
    EXPECT_EQ(r.exitCode, 2) << line;
    EXPECT_NE(r.err.find(" is the input file "), std::string::npos) << line << '\n' << r.err;
    EXPECT_EQ(r.out, "") << line;
    EXPECT_EQ(changes(before, snapshot(dir.path())), "") << line;
  }
}

}  // namespace
}  // namespace delvaris
