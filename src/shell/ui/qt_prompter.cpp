/*
 * Puts message and file requests to the user through Qt and turns the outcome back into plain
 * answers and Latin-1 strings. The three file methods of QtPrompter share run(), which builds a
 * RequestFileDialog, waits for it and collects the selected paths. That dialog keeps a reference
 * to the prompter that opened it, so a question asked while saving comes back through message().
 * Boxes and dialogs are local objects that live for one call.
 */
#include "shell/ui/qt_prompter.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "model/file_names.h"

namespace delvaris {

namespace {

// Sorting makes the comparison in nameFilter() ignore order and separators: "*.b *.a" and
// "*.a;*.b" give the same list.
QStringList patternList(const QString& patterns) {
  QStringList list = patterns.split(QRegularExpression("[;\\s]+"), Qt::SkipEmptyParts);
  list.sort();
  return list;
}

// Qt takes a filter's patterns from its last parentheses; a description that already ends
// with the same patterns is kept as it is, any other gets them appended.
QString nameFilter(const QString& description, const QString& patterns) {
  QStringList list = patterns.split(';', Qt::SkipEmptyParts);
  for (QString& p : list) p = p.trimmed();
  list.removeAll(QString());
  // Without patterns the filter admits all names: "Maps" with nothing after it becomes "Maps (*)".
  const QString joined = list.isEmpty() ? QStringLiteral("*") : list.join(' ');
  const QString desc = description.trimmed();
  if (desc.isEmpty()) return joined;
  // Matches just the last pair of parentheses, at the very end: "Maps (old) (*.map)" captures
  // "*.map".
  static const QRegularExpression trailing("\\(([^()]*)\\)$");
  const QRegularExpressionMatch m = trailing.match(desc);
  if (m.hasMatch() && patternList(m.captured(1)) == patternList(joined)) return desc;
  return desc + " (" + joined + ")";
}

std::string latin1(const QString& s) { return s.toLatin1().toStdString(); }

}  // namespace

QStringList QtNameFilters(const std::string& filter) {
  QStringList result;
  // Splitting an empty text gives one empty part, which would turn into a "*" entry.
  if (filter.empty()) return result;
  const QStringList parts = QString::fromLatin1(filter).split('|');
  // Steps by pairs; a last description without its pattern is passed an empty one, so
  // "Maps|*.map|All" ends with "All (*)".
  for (qsizetype i = 0; i < parts.size(); i += 2)
    result << nameFilter(parts[i], i + 1 < parts.size() ? parts[i + 1] : QString());
  return result;
}

void SetUpMessageBox(QMessageBox& box, const MessageRequest& request) {
  box.setText(QString::fromLatin1(request.text));
  box.setWindowTitle(QString::fromLatin1(request.title));
  switch (request.buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  switch (request.icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
  }
  // Qt offers no modality beyond its own application, so a system-modal request blocks all windows
  // of this program; otherwise only the parent's window chain is blocked.
  box.setWindowModality(request.systemModal ? Qt::ApplicationModal : Qt::WindowModal);
}

MessageAnswer AnswerFor(QMessageBox::StandardButton clicked, MessageButtons buttons) {
  switch (clicked) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: break;
  }
  // NoButton falls through to here. Dismissing a question therefore never counts as Yes, which
  // accept() relies on.
  switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::YesNoCancel: return MessageAnswer::Cancel;
  }
  return MessageAnswer::Cancel;
}

// `confirm` is kept by reference and must outlive the dialog. The create question is armed for
// Kind::Save only, whatever the request says.
RequestFileDialog::RequestFileDialog(QWidget* parent, const FileDialogRequest& request, Kind kind,
                                     Prompter& confirm)
    : QFileDialog(parent), confirmCreate_(kind == Kind::Save && request.confirmCreate), confirm_(confirm) {
  // Qt's own dialog on every platform: it behaves the same everywhere and lets accept()
  // ask before a file is created.
  setOption(QFileDialog::DontUseNativeDialog);
  setWindowTitle(QString::fromLatin1(request.title));
  setNameFilters(QtNameFilters(request.filter));
  switch (kind) {
    case Kind::Open:
      setAcceptMode(QFileDialog::AcceptOpen);
      setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
      break;
    case Kind::OpenMany:
      setAcceptMode(QFileDialog::AcceptOpen);
      // Existing files are demanded here regardless of fileMustExist.
      setFileMode(QFileDialog::ExistingFiles);
      break;
    case Kind::Save:
      setAcceptMode(QFileDialog::AcceptSave);
      setFileMode(QFileDialog::AnyFile);
      // A name typed without a suffix gets the filter's, before any confirmation.
      setDefaultSuffix(QString::fromLatin1(FilterSuffix(request.filter)));
      break;
  }
  // The option switches Qt's own overwrite question off, hence the negation.
  setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  if (!request.initialPath.empty()) {
    const QFileInfo start(QString::fromLatin1(request.initialPath));
    // A folder is opened with nothing selected; "maps/a.map" is split into the folder "maps" and
    // the name "a.map", which need not exist.
    if (start.isDir()) {
      setDirectory(start.absoluteFilePath());
    } else {
      // The folder is set first, because the bare name selected next is looked up in the current
      // one.
      setDirectory(start.absolutePath());
      selectFile(start.fileName());
    }
  }
}

// Qt calls this when the user confirms the dialog; returning without the base call leaves it open
// with the typed name.
void RequestFileDialog::accept() {
  if (confirmCreate_) {
    // value(0) yields an empty string when nothing is selected, where indexing would fail.
    const QString path = selectedFiles().value(0);
    const QFileInfo info(path);
    // A folder name only moves the dialog into that folder: nothing to confirm.
    if (!path.isEmpty() && !info.isDir() && !info.exists()) {
      MessageRequest ask;
      ask.text = latin1(path) + "\nThis file does not exist.\nDo you want to create the file?";
      ask.title = latin1(windowTitle());
      ask.buttons = MessageButtons::YesNo;
      ask.icon = MessageIcon::Exclamation;
      if (confirm_.message(ask) != MessageAnswer::Yes) return;
    }
  }
  // A file that already exists skips the question above and meets Qt's overwrite question here, if
  // that is on.
  QFileDialog::accept();
}

MessageAnswer QtPrompter::message(const MessageRequest& request) {
  QMessageBox box(parent_);
  SetUpMessageBox(box, request);
  box.exec();
  // clickedButton() may be null after Esc; standardButton() then gives NoButton and AnswerFor()
  // picks the fallback for these buttons.
  return AnswerFor(box.standardButton(box.clickedButton()), request.buttons);
}

std::vector<std::string> QtPrompter::run(const FileDialogRequest& request, RequestFileDialog::Kind kind) {
  RequestFileDialog dialog(parent_, request, kind, *this);
  std::vector<std::string> files;
  // An empty list stands for a cancelled dialog; the single-file methods turn it into nullopt.
  if (dialog.exec() != QDialog::Accepted) return files;
  for (const QString& f : dialog.selectedFiles()) files.push_back(latin1(f));
  return files;
}

std::optional<std::string> QtPrompter::openFileName(const FileDialogRequest& request) {
  auto files = run(request, RequestFileDialog::Kind::Open);
  if (files.empty()) return std::nullopt;
  return files.front();
}

std::optional<std::string> QtPrompter::saveFileName(const FileDialogRequest& request) {
  auto files = run(request, RequestFileDialog::Kind::Save);
  if (files.empty()) return std::nullopt;
  return files.front();
}

std::vector<std::string> QtPrompter::openFileNames(const FileDialogRequest& request) {
  return run(request, RequestFileDialog::Kind::OpenMany);
}

}  // namespace delvaris
