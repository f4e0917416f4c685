/*
 * Shows an HTML manual in a single reusable window. DefaultHelpFile picks a path; ShowHelp reports
 * a missing file through the prompter, or else creates or reuses the window and has showFile load
 * the page.
 */
#include "shell/ui/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace delvaris {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
  setObjectName("frmHelp");
  setWindowTitle("DELVARIS Help Topics");
  browser_->setObjectName("txtHelp");
  // Web links open in the desktop's browser instead of replacing the manual.
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(680, 560);
}

void HelpWindow::showFile(const QString& helpFile) {
  const QUrl url = QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath());
  // setSource ignores the same address twice: reload so an edited manual shows anew.
  if (browser_->source() == url)
    browser_->reload();
  else
    browser_->setSource(url);
}

bool ShowHelp(QWidget* parent, Prompter& prompter, const QString& helpFile) {
  if (!QFileInfo(helpFile).isFile()) {
    MessageRequest missing;
    missing.text = "The help file " + QDir::toNativeSeparators(helpFile).toLatin1().toStdString() + " was not found.";
    missing.title = "DELVARIS Help";
    missing.icon = MessageIcon::Exclamation;
    prompter.message(missing);
    return false;
  }
  // The pointer clears itself when the window is destroyed, for instance with its parent, and the
  // next call builds a new one. While the window lives, a different parent is ignored.
  static QPointer<HelpWindow> window;
  if (!window) window = new HelpWindow(parent);
  window->showFile(helpFile);
  window->show();
  window->raise();
  window->activateWindow();
  return true;
}

QString DefaultHelpFile() {
  const QString programDir = QCoreApplication::applicationDirPath();
  // Beside the program in the build folder; where `cmake --install` puts the manual.
  QStringList candidates{QDir::cleanPath(programDir + "/../help/delvaris.html"),
                         QDir::cleanPath(programDir + "/../share/doc/delvaris/delvaris.html")};
#ifdef DELVARIS_BUILD_HELP_DIR
  candidates << QStringLiteral(DELVARIS_BUILD_HELP_DIR "/delvaris.html");
#endif
  for (const QString& c : candidates)
    if (QFileInfo::exists(c)) return c;
  // With no candidate present the result names a file that does not exist; ShowHelp checks for
  // that itself.
  return candidates.first();
}

}  // namespace delvaris
