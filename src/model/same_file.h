#pragma once

#include <string>
#include <vector>

namespace delvaris {

// True when the two paths name one file. Two existing files are the same when they share
// device and inode (another spelling of the path, a symbolic or a hard link); otherwise
// the paths are compared in canonical form (links resolved as far as they exist, "." and
// ".." removed), so a file about to be written matches an input reached the same way.
// An empty path names no file.
bool IsSameFile(const std::string& a, const std::string& b);

// The rule of IsSameFile for one path against many, each path looked up on disk once:
// checking n outputs against m inputs costs n + m look-ups instead of n·m.
class FileIdentities {
 public:
  explicit FileIdentities(const std::vector<std::string>& paths);
  ~FileIdentities();
  FileIdentities(const FileIdentities&) = delete;
  FileIdentities& operator=(const FileIdentities&) = delete;

  // The first of the paths that names the same file as path, or nullptr.
  const std::string* sameAs(const std::string& path) const;

  struct Identity;

 private:
  std::vector<std::string> paths_;
  std::vector<Identity> identities_;
};

}  // namespace delvaris
