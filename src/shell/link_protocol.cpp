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

// Text a client may send: no control bytes but the tab.
bool plainText(std::string_view line) {
  for (const char c : line) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && b != '\t') || b == 0x7f) return false;
  }
  return true;
}

}  // namespace

void LinkLineBuffer::append(std::string_view bytes) { held_.append(bytes.substr(0, room())); }

LinkLineBuffer::Next LinkLineBuffer::next(std::string& line) {
  constexpr auto kMax = static_cast<std::size_t>(link_protocol::kMaxLine);
  const std::size_t end = held_.find('\n');
  // The line's own bytes: up to the LF, a CR before it (or last, its LF still to come) left out.
  const std::size_t upTo = end == std::string::npos ? held_.size() : end;
  const std::size_t length = upTo > 0 && held_[upTo - 1] == '\r' ? upTo - 1 : upTo;
  if (length > kMax) return Next::TooLong;
  if (end == std::string::npos) return Next::NeedMore;
  line.assign(held_, 0, length);
  held_.erase(0, end + 1);
  return Next::Line;
}

LinkRequest ParseLinkRequest(std::string_view line) {
  if (!plainText(line)) return {LinkRequest::Verb::BadBytes, {}};
  const std::size_t blank = line.find(' ');
  const std::string_view verb = line.substr(0, blank);
  const std::string_view rest = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
  if (verb == "connect") return {LinkRequest::Verb::Connect, std::string(rest)};
  if (verb == "execute") return {LinkRequest::Verb::Execute, std::string(rest)};
  const std::string_view item = link_protocol::kItem;
  const bool namesItem = rest.substr(0, item.size()) == item;
  if (verb == "poke" && namesItem && (rest.size() == item.size() || rest[item.size()] == ' '))
    return {LinkRequest::Verb::Poke, std::string(rest.size() == item.size() ? std::string_view() : rest.substr(item.size() + 1))};
  if (verb == "request" && rest == item) return {LinkRequest::Verb::Request, {}};
  return {LinkRequest::Verb::Unknown, {}};
}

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
