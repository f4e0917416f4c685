#include "model/atomic_file.h"

#include "model/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace delvaris {

namespace {

namespace fs = std::filesystem;

// A symbolic link is written through, so the link itself survives the rename.
fs::path resolvedTarget(const std::string& path) {
  std::error_code ec;
  fs::path target(path);
  for (int hops = 0; hops < 16 && fs::is_symlink(target, ec); ++hops) {
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// False with the reason the last system call gave.
bool failed(std::string* why, int error) {
  if (why != nullptr) *why = std::generic_category().message(error);
  return false;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view contents, DiskFlush flush, std::string* why) {
  const fs::path target = resolvedTarget(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  if (fs::is_directory(target, ec)) return failed(why, EISDIR);

  std::random_device seed;
  std::mt19937 rng(seed());
  int fd = -1;
  fs::path temp;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    std::string name(1, '.');
    name += target.filename().string();
    name += ".tmp";
    name += std::to_string(rng() % 1000000);
    temp = folder / name;
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return failed(why, errno);
  }
  if (fd < 0) return failed(why, EEXIST);

  struct stat existing {};
  const bool replacing = ::stat(target.c_str(), &existing) == 0;
  const bool flushed = flush == DiskFlush::Always || replacing;
  bool ok = WriteAllBytes(fd, contents);
  if (ok && replacing) ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
  ok = ok && (!flushed || (flush == DiskFlush::Always ? ::fsync(fd) : ::fdatasync(fd)) == 0);
  int error = ok ? 0 : errno;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    if (error == 0) error = errno;
    ::unlink(temp.c_str());
    return failed(why, error);
  }
  // A picture's rename is not waited for: after a crash the old picture or the new one
  // is there, either whole.
  if (flush == DiskFlush::WhenReplacing) return true;
  // Make the rename itself durable.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace delvaris
