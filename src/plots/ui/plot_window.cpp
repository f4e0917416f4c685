#include "plots/ui/plot_window.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "shell/shell_model.h"

namespace delvaris {

PlotWindow::PlotWindow(PlotWindowHost& host, int16_t slot, int plotType, QWidget* parent)
    : QWidget(parent), host_(host), slot_(slot), plotType_(plotType) {
  setAttribute(Qt::WA_DeleteOnClose);
}

QString PlotWindow::captionFor() const {
  const wafer* w = map();
  const std::string caption = PlotCaptionPrefix(plotType_) + (w ? w->filename : std::string());
  return QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
}

void PlotWindow::updateCaption() {
  const QString old = windowTitle();
  setWindowTitle(captionFor());
  host_.plotWindowCaptionChanged(*this, old);
}

void PlotWindow::closeEvent(QCloseEvent* event) {
  host_.plotWindowClosed(*this);
  QWidget::closeEvent(event);
}

QImage PlotWindow::windowImage() { return grab().toImage(); }

void PlotWindow::showProgress(QWidget* picture) {
  picture->repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace delvaris
