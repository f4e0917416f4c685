#pragma once

#include <string>

namespace delvaris {

// Where SPC loading reports its steps; the window shows them in the status bar's
// progress area, the command-line tool drops them.
class SpcProgress {
 public:
  virtual ~SpcProgress() = default;
  virtual void show(const std::string& label, int value, int maximum) = 0;
  virtual void hide() = 0;
};

class NoSpcProgress final : public SpcProgress {
 public:
  void show(const std::string&, int, int) override {}
  void hide() override {}
};

}  // namespace delvaris
