#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "model/prompter.h"

namespace delvaris {

// Qt's name filters for a "Desc (*.map)|*.map|Desc2|*.a;*.b" filter: one entry per
// description/pattern pair, the patterns in parentheses where Qt looks for them.
QStringList QtNameFilters(const std::string& filter);

// Text, title, buttons, icon and modality of a request.
void SetUpMessageBox(QMessageBox& box, const MessageRequest& request);

// The answer for the button that closed a box; a box closed without a button (Esc, the
// title bar) counts as Cancel where there is one, else as No or Ok.
MessageAnswer AnswerFor(QMessageBox::StandardButton clicked, MessageButtons buttons);

// A Qt file dialog set up from a request. It asks before creating a new file when the
// request wants that; the question goes through `confirm`, and No keeps the dialog open.
class RequestFileDialog final : public QFileDialog {
 public:
  enum class Kind { Open, OpenMany, Save };
  RequestFileDialog(QWidget* parent, const FileDialogRequest& request, Kind kind, Prompter& confirm);

  void accept() override;

 private:
  bool confirmCreate_;
  Prompter& confirm_;
};

// Message boxes and file dialogs of the desktop program.
class QtPrompter final : public Prompter {
 public:
  explicit QtPrompter(QWidget* parent) : parent_(parent) {}

  MessageAnswer message(const MessageRequest& request) override;
  std::optional<std::string> openFileName(const FileDialogRequest& request) override;
  std::optional<std::string> saveFileName(const FileDialogRequest& request) override;
  std::vector<std::string> openFileNames(const FileDialogRequest& request) override;

 private:
  std::vector<std::string> run(const FileDialogRequest& request, RequestFileDialog::Kind kind);

  QWidget* parent_;
};

}  // namespace delvaris
