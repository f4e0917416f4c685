#include "model/same_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace delvaris {

namespace fs = std::filesystem;

// What the comparison needs of a path, found once.
struct FileIdentities::Identity {
  bool empty = true;
  bool exists = false;  // and its device and inode are known
  dev_t device = 0;
  ino_t inode = 0;
  bool canonical = false;  // the canonical form could be found
  std::string canonicalForm;
  std::string lexicalForm;
};

namespace {

// Absolute first: a relative path none of whose folders exists would stay relative.
fs::path canonicalForm(const std::string& path, std::error_code& ec) {
  const fs::path absolute = fs::absolute(path, ec);
  if (ec) return {};
  return fs::weakly_canonical(absolute, ec);
}

FileIdentities::Identity identityOf(const std::string& path) {
  FileIdentities::Identity id;
  if (path.empty()) return id;
  id.empty = false;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    id.exists = true;
    id.device = st.st_dev;
    id.inode = st.st_ino;
  }
  std::error_code ec;
  const fs::path canonical = canonicalForm(path, ec);
  id.canonical = !ec;
  if (id.canonical) id.canonicalForm = canonical.string();
  id.lexicalForm = fs::path(path).lexically_normal().string();
  return id;
}

bool same(const FileIdentities::Identity& a, const FileIdentities::Identity& b) {
  if (a.empty || b.empty) return false;
  if (a.exists && b.exists) return a.device == b.device && a.inode == b.inode;
  // A path that cannot be resolved can be neither read nor written; its spelling is all
  // there is to compare.
  if (!a.canonical || !b.canonical) return a.lexicalForm == b.lexicalForm;
  return a.canonicalForm == b.canonicalForm;
}

}  // namespace

bool IsSameFile(const std::string& a, const std::string& b) { return same(identityOf(a), identityOf(b)); }

FileIdentities::FileIdentities(const std::vector<std::string>& paths) : paths_(paths) {
  identities_.reserve(paths_.size());
  for (const std::string& path : paths_) identities_.push_back(identityOf(path));
}

FileIdentities::~FileIdentities() = default;

const std::string* FileIdentities::sameAs(const std::string& path) const {
  const Identity id = identityOf(path);
  for (std::size_t k = 0; k < paths_.size(); ++k)
    if (same(id, identities_[k])) return &paths_[k];
  return nullptr;
}

}  // namespace delvaris
