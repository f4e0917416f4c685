#include "model/same_file.h"

#include <filesystem>
#include <system_error>

namespace delvaris {

namespace {

namespace fs = std::filesystem;

// Absolute first: a relative path none of whose folders exists would stay relative.
fs::path canonicalForm(const std::string& path, std::error_code& ec) {
  const fs::path absolute = fs::absolute(path, ec);
  if (ec) return {};
  return fs::weakly_canonical(absolute, ec);
}

}  // namespace

bool IsSameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) {
    const bool same = fs::equivalent(a, b, ec);
    if (!ec) return same;
  }
  std::error_code ecA, ecB;
  const fs::path canonicalA = canonicalForm(a, ecA);
  const fs::path canonicalB = canonicalForm(b, ecB);
  // A path that cannot be resolved can be neither read nor written; its spelling is all
  // there is to compare.
  if (ecA || ecB) return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
  return canonicalA == canonicalB;
}

}  // namespace delvaris
