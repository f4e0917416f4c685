#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace delvaris {

// The whole content of a regular file, one byte a character; empty when it cannot be
// read or is larger than maxBytes.
std::optional<std::string> ReadWholeFile(const std::string& path,
                                         std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Writes every byte to an open descriptor, going on after interrupted writes.
bool WriteAllBytes(int fd, std::string_view bytes);

}  // namespace delvaris
