#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace delvaris {

// Map files and instrument result files are small: anything larger is refused unread,
// so a wrong or hostile file cannot take the memory of its size.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{256} << 20;

// The whole content of a regular file, one byte a character; empty when it cannot be
// read or is larger than maxBytes. tooLarge, when given, tells the second case apart;
// the size is checked before anything is read.
std::optional<std::string> ReadWholeFile(const std::string& path,
                                         std::size_t maxBytes = std::numeric_limits<std::size_t>::max(),
                                         bool* tooLarge = nullptr);

// Writes every byte to an open descriptor, going on after interrupted writes.
bool WriteAllBytes(int fd, std::string_view bytes);

}  // namespace delvaris
