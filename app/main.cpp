// The desktop program: the main window, opened on the map file named on the command line.
#include <QApplication>
#include <QStringList>

#include "shell/ui/mdi_wafer.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("DELVARIS"));
  // The whole command line is one path, spaces included.
  const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
  delvaris::MDIWafer window(commandLine);
  window.show();
  window.startLinkServer();  // a second program runs without the link: the first one serves it
  return QApplication::exec();
}
