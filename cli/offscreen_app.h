#pragma once

#include <QGuiApplication>
#include <QString>

#include <iostream>

namespace delvaris::cli {

// The application the drawing subcommands need: no window is ever shown, and Qt's notes
// about the environment (no runtime folder, no display) are not for the tool's users.
class OffscreenApp {
 public:
  OffscreenApp() : app_((prepare(), argc_), argv_) {}

 private:
  static void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
  }
  static void prepare() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQtMessages);
  }

  int argc_ = 1;
  char name_[13] = "delvaris-cli";
  char* argv_[2] = {name_, nullptr};
  QGuiApplication app_;
};

}  // namespace delvaris::cli
