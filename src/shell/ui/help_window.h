#pragma once

#include <QString>
#include <QWidget>

#include "model/prompter.h"

class QTextBrowser;

namespace delvaris {

// The user manual in a window of its own, beside the main window (not modal).
class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  void showFile(const QString& helpFile);
  QTextBrowser* browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};

// Shows the manual in the one help window, created on first use; when the file is
// missing says so and returns false.
bool ShowHelp(QWidget* parent, Prompter& prompter, const QString& helpFile);

// Where the manual is: beside the installed program, else in the build tree.
QString DefaultHelpFile();

}  // namespace delvaris
