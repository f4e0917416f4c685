#pragma once

#include <QWidget>

#include "model/progress.h"

class QLabel;
class QProgressBar;

namespace delvaris {

// The contents of the main window's status bar: the file label, the progress area of
// long operations and the remote-link icon.
class StatusArea : public QWidget, public ProgressReporter {
  Q_OBJECT
 public:
  explicit StatusArea(QWidget* parent = nullptr);

  // Text and tool tip of the file label; an empty text clears both.
  void setFileLabel(const QString& text);
  void setLinkVisible(bool visible);

  void begin(const std::string& label, int minimum, int maximum) override;
  void setLabel(const std::string& label) override;
  void setValue(int value) override;
  void end() override;

 private:
  // Long work runs on the one UI thread: the area lays itself out and repaints at once,
  // handling no other event. Handling events here would let a paint or a link command
  // run in the middle of the work (a print preview drawing its pages played a page not
  // yet complete).
  void repaintNow();

  QLabel* lblFile_;
  QWidget* picpro_;
  QLabel* lblpro_;
  QProgressBar* probar_;
  QLabel* imgDDE_;
};

}  // namespace delvaris
