// The desktop program: the main window, opened on the map file named on the command line.
#include <QApplication>
#include <QStringList>
#include <string>
#include <vector>

#include "shell/open_file.h"
#include "shell/ui/mdi_wafer.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("DELVARIS"));
  // Ties the window to its installed desktop entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.delvaris.Delvaris"));
  std::vector<std::string> args;
  for (const QString& arg : QApplication::arguments().mid(1)) args.push_back(arg.toLocal8Bit().toStdString());
  const std::vector<std::string> files = delvaris::CommandLineFiles(args);
  // One map file opens as the program always opened its command line; any other files
  // in turn, each by its kind.
  const bool oneMap = files.size() == 1 && delvaris::OpensAsMapFile(files.front());
  delvaris::MDIWafer window(oneMap ? QString::fromLocal8Bit(files.front()) : QString());
  window.show();
  window.startLinkServer();  // a second program runs without the link: the first one serves it
  if (!oneMap && !files.empty()) window.openFiles(files);
  return QApplication::exec();
}
