/*
 * Builds the input for SPC tests: small maps with known site values, and a temporary folder that
 * holds them as real map files. A test makes a map with MapOf, stores it through SpcFolder::add,
 * and hands the returned path together with times() to the loader. The recorded stamps stand in
 * for the file system's times, which keeps dates and sort keys predictable.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/map_file.h"
#include "model/wafer.h"
#include "spc/file_set.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace delvaris::test {

// A map of the given values on a row of sites, 200 mm wafer.
inline wafer MapOf(const std::vector<float>& values, const std::string& fab = "", const std::string& special = "") {
  wafer w;
  w.WafDiam = 200;
  w.test_diam = 190;
  w.flat_ratio = 1;
  w.fab = fab;
  w.special = special;
  // The site count is set before the values go in, and MaxMin runs after the last one so that its
  // results cover them all.
  w.SetNop(static_cast<float>(values.size()));
  float x = -90;
  for (float v : values) {
    w.SetGridValue(x, 0, v);
    x += 1;
  }
  w.MaxMin();
  return w;
}

// Map files in a temporary folder with file times chosen by the test, not the clock.
class SpcFolder {
 public:
  std::string add(const std::string& name, wafer w, FileStamp stamp = {2026, 3, 4, 10, 30}) {
    const std::string path = dir_.file(name);
    SilentPrompter quiet;
    SaveMapFile(w, path, quiet);
    // The lookup uses the exact path string, so tests must load the path returned here.
    stamps_[path] = stamp;
    return path;
  }
  // Writes raw content for files that should fail to read; no stamp is recorded, so times() yields
  // nullopt for them.
  std::string addBytes(const std::string& name, const std::string& bytes) {
    const std::string path = dir_.file(name);
    writeBytes(path, bytes);
    return path;
  }
  FileTimeSource times() const {
    // The function captures this, so the folder must outlive the returned source.
    return {[this](const std::string& path) -> std::optional<FileStamp> {
              const auto it = stamps_.find(path);
              return it == stamps_.end() ? std::optional<FileStamp>{} : it->second;
            },
            [](const FileStamp& s) {
              // Only the minute is padded: 2 January 2026 at 3:04 becomes "2.1.2026 3:04".
              return std::to_string(s.day) + "." + std::to_string(s.month) + "." + std::to_string(s.year) + " " +
                     std::to_string(s.hour) + ":" + (s.minute < 10 ? "0" : "") + std::to_string(s.minute);
            }};
  }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::map<std::string, FileStamp> stamps_;
};

}  // namespace delvaris::test
