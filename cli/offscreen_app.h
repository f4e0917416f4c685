#pragma once

#include <QGuiApplication>
#include <QString>

#include <iostream>
#include <optional>

#include "plots/ui/font_faces.h"

namespace delvaris::cli {

// The application the drawing subcommands need: no window is ever shown, and Qt's notes
// about the environment (no runtime folder, no display) are not for the tool's users.
class OffscreenApp {
 public:
  OffscreenApp() : app_((prepare(), argc_), argv_) {}

  static void prepare() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQtMessages);
  }

 private:
  static void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
  }

  int argc_ = 1;
  char name_[13] = "delvaris-cli";
  char* argv_[2] = {name_, nullptr};
  QGuiApplication app_;
};

// The application made only when needed: at the first font a picture asks for, or when
// start() is called. A PNG without text is drawn on an image alone, which spares the
// platform plugin and the font set-up, most of a small picture's cost.
class LazyOffscreenApp {
 public:
  LazyOffscreenApp() {
    OffscreenApp::prepare();
    SetFontStarter([this] { start(); });
  }
  ~LazyOffscreenApp() { SetFontStarter({}); }
  LazyOffscreenApp(const LazyOffscreenApp&) = delete;
  LazyOffscreenApp& operator=(const LazyOffscreenApp&) = delete;

  void start() {
    if (!app_) app_.emplace();
  }

 private:
  std::optional<OffscreenApp> app_;
};

}  // namespace delvaris::cli
