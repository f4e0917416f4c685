#pragma once

#include <string>

namespace delvaris {

// What a long run of the editing core tells its caller's progress display: a label and
// a step count, each step done, the end. The default shows nothing.
class WorkProgress {
 public:
  virtual ~WorkProgress() = default;
  virtual void begin(const std::string& /*label*/, int /*steps*/) {}
  virtual void step(int /*done*/) {}
  virtual void end() {}
};

// Keeps the display up for one run, whichever way the run ends.
class WorkScope {
 public:
  WorkScope(WorkProgress& progress, const std::string& label, int steps) : progress_(progress) {
    progress_.begin(label, steps);
  }
  ~WorkScope() { progress_.end(); }
  WorkScope(const WorkScope&) = delete;
  WorkScope& operator=(const WorkScope&) = delete;
  void step(int done) { progress_.step(done); }

 private:
  WorkProgress& progress_;
};

}  // namespace delvaris
