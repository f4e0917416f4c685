#pragma once

#include <string>

namespace delvaris {

// The progress area of the main window's status bar, for long operations (printing,
// comparison, operations, SPC loading): shown while they run, hidden when they end. The
// cores report through it; the command-line tool and tests pass NoProgress. A second
// begin while shown sets a new label and range.
class ProgressReporter {
 public:
  virtual ~ProgressReporter() = default;
  virtual void begin(const std::string& label, int minimum, int maximum) = 0;
  virtual void setLabel(const std::string& label) = 0;
  virtual void setValue(int value) = 0;
  virtual void end() = 0;
};

class NoProgress final : public ProgressReporter {
 public:
  void begin(const std::string&, int, int) override {}
  void setLabel(const std::string&) override {}
  void setValue(int) override {}
  void end() override {}
};

// Shows the progress area for the lifetime of one operation.
class ProgressScope {
 public:
  ProgressScope(ProgressReporter& progress, const std::string& label, int minimum, int maximum)
      : progress_(progress) {
    progress_.begin(label, minimum, maximum);
  }
  ~ProgressScope() { progress_.end(); }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
  void setValue(int value) { progress_.setValue(value); }
  void setLabel(const std::string& label) { progress_.setLabel(label); }

 private:
  ProgressReporter& progress_;
};

}  // namespace delvaris
