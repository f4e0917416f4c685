#include "shell/link_protocol.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace delvaris {

namespace {

// The folder must be the user's own directory, closed to everyone else.
bool privateFolder(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// The user's runtime folder: XDG_RUNTIME_DIR, else a private folder of the user's own
// under /tmp, as the desktop's libraries make it.
std::string runtimeFolder() {
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir != nullptr && *dir != '\0') return dir;
  const passwd* user = ::getpwuid(::getuid());
  const std::string name = user != nullptr ? user->pw_name : std::to_string(::getuid());
  const std::string folder = "/tmp/runtime-" + name;
  ::mkdir(folder.c_str(), 0700);
  return privateFolder(folder) ? folder : std::string();
}

}  // namespace

std::string LinkFolder() {
  const std::string runtime = runtimeFolder();
  if (runtime.empty()) return {};
  const std::string folder = runtime + "/delvaris";
  ::mkdir(folder.c_str(), 0700);  // fails harmlessly when it exists; checked below
  return privateFolder(folder) ? folder : std::string();
}

std::string LinkSocketPath() {
  const std::string folder = LinkFolder();
  return folder.empty() ? std::string() : folder + "/" + link_protocol::kTopic;
}

}  // namespace delvaris
