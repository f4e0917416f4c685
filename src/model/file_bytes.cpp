/*
 * Moves whole byte strings between files and memory: the read checks file type and size before it
 * allocates, and the write works on a descriptor that the caller opened and still has to close.
 */
#include "model/file_bytes.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace delvaris {

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const auto size = in.tellg();
  if (size < 0) return std::nullopt;
  if (static_cast<std::size_t>(size) > maxBytes) {
    if (tooLarge) *tooLarge = true;
    return std::nullopt;
  }
  std::string data(static_cast<std::size_t>(size), '\0');
  in.seekg(0, std::ios::beg);
  // An empty file gives an empty string, not nullopt. A file that shrank after its size was taken
  // ends in a short read and fails.
  if (size > 0 && !in.read(data.data(), size)) return std::nullopt;
  return data;
}

bool WriteAllBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take only a part of the bytes; the rest goes round again.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace delvaris
