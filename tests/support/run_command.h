/*
 * Runs a command line through the system shell with stdout and stderr redirected into a temporary
 * folder, then reads both back along with the exit code.
 */
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace delvaris::test {

struct CommandResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A quote inside the text closes the string, adds an escaped quote and opens it again, so a'b
// becomes 'a'\''b'.
inline std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a program with arguments and captures its exit code, stdout and stderr.
inline CommandResult runCommand(const std::string& program, const std::vector<std::string>& args) {
  // Lives until the return, after both files have been read into the result; its destructor then
  // removes them.
  TempDir scratch;
  std::string cmd = shellQuote(program);
  for (const auto& a : args) cmd += " " + shellQuote(a);
  cmd += " >" + shellQuote(scratch.file("out")) + " 2>" + shellQuote(scratch.file("err"));
  CommandResult r;
  const int status = std::system(cmd.c_str());
  // system() returns a wait status, not the exit code itself; -1 stands for anything but a normal
  // exit.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = readBytes(scratch.file("out"));
  r.err = readBytes(scratch.file("err"));
  return r;
}

}  // namespace delvaris::test
