#pragma once

#include <string>

#include "model/map_file.h"
#include "model/prompter.h"

namespace delvaris::test {

// Writes a map of two sites (values 1 and 2) on a 200 mm wafer; false when the write failed.
inline bool WriteTwoSiteMap(const std::string& path) {
  wafer w;
  w.WafDiam = 200;
  w.test_diam = 190;
  w.SetNop(2);
  w.SetGridValue(0, 0, 1);
  w.SetGridValue(10, 0, 2);
  w.MaxMin();
  SilentPrompter quiet;
  return SaveMapFile(w, path, quiet);
}

}  // namespace delvaris::test
