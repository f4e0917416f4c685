#pragma once

#include <string>

#include "edit/work_progress.h"
#include "shell/progress.h"

namespace delvaris {

// The editing core's progress on the status bar's progress area. The bar moves in steps
// of about a percent: repainting for each of 32767 sites would cost more than the work.
class StatusProgress final : public WorkProgress {
 public:
  explicit StatusProgress(ProgressReporter& reporter) : reporter_(reporter) {}
  void begin(const std::string& label, int steps) override {
    stride_ = steps > 100 ? steps / 100 : 1;
    reporter_.begin(label, 0, steps);
  }
  void step(int done) override {
    if (done % stride_ == 0) reporter_.setValue(done);
  }
  void end() override { reporter_.end(); }

 private:
  ProgressReporter& reporter_;
  int stride_ = 1;
};

}  // namespace delvaris
