/*
 * Stands in for the shell's window in tests: requests are counted or appended to lists in call
 * order, and the plot window count is whatever number the test put there beforehand. Nothing is
 * reset between calls, so expectations see totals since construction.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "shell/shell_model.h"

namespace delvaris::test {

// Counts what the shell asked of its window.
class FakeHost final : public ShellHost {
 public:
  void menusChanged() override { ++changes; }
  void minimisePlotWindows() override { ++minimised; }
  void unloadSlotWindows(int16_t slot) override { unloaded.push_back(slot); }
  void renameSlotWindows(int16_t slot, const std::string& name) override { renamed.emplace_back(slot, name); }
  int plotWindowCount() const override { return windows; }
  void fileUsed(const std::string& path) override { used.push_back(path); }
  std::vector<std::string> used;
  int changes = 0, minimised = 0, windows = 0;
  std::vector<int16_t> unloaded;
  std::vector<std::pair<int16_t, std::string>> renamed;
};

}  // namespace delvaris::test
