/*
 * Ties a plot window to its host, which hears of caption changes, activation and closing, and
 * renders the window with its wafer data as an image for the clipboard. summaryImage grabs the
 * widget, copies the grab to the top of a new image with room added below, and lets viewbitmap
 * draw on it through a PrinterPage.
 */
#include "plots/ui/plot_window.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <QCoreApplication>

#include "plots/ui/painter_surface.h"
#include "plots/view_bitmap.h"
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

bool PlotWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::FocusIn) host_.plotWindowActivated(*this);
  return QWidget::event(e);
}

void PlotWindow::closeEvent(QCloseEvent* event) {
  host_.plotWindowClosed(*this);
  QWidget::closeEvent(event);
}

QSize PlotWindow::copyMargins() const { return QSize(4, host_.toolbarHeight()); }  // 60 twips wide

QImage PlotWindow::summaryImage() {
  // Hidden only for the grab, which would otherwise show the button in the copy.
  setOptionsButtonVisible(false);
  const QSize margins = copyMargins();
  const QSize size(std::max(1, width() - margins.width()), std::max(1, height() - margins.height()));
  const QImage shot = grab(QRect(QPoint(0, 0), size)).toImage();
  setOptionsButtonVisible(true);

  // The summary is laid out in twips at 15 twips per pixel.
  constexpr float kTwipsPerPixel = 15;
  const float widthTwips = static_cast<float>(size.width()) * kTwipsPerPixel;
  const float heightTwips = static_cast<float>(size.height()) * kTwipsPerPixel;
  const int added = static_cast<int>(viewbitmap::HeightAdded(widthTwips) / kTwipsPerPixel);
  QImage copy(size.width(), size.height() + added, QImage::Format_RGB32);
  // The page derives its twips per pixel from this resolution: 1440 / 96 = 15, the factor used
  // above, so it must be set before the page is made.
  copy.setDotsPerMeterX(3780);  // 96 dpi
  copy.setDotsPerMeterY(3780);
  copy.fill(palette().color(QPalette::Window));
  {
    // The inner scope ends this painter before the page starts its own, as an image takes one
    // active painter at a time.
    QPainter p(&copy);
    p.drawImage(QPoint(0, 0), shot);
  }
  PrinterPage page(copy);
  page.setScaleMode(1);
  viewbitmap summary(host_.numberLocale());
  summary.BitmapObj(&page);
  summary.WaferObj(map());
  summary.DrawWaferData(widthTwips, heightTwips);
  // Draws what the page still holds back, so that copy is complete when returned.
  page.finish();
  return copy;
}

void PlotWindow::CopyToClipboard() { QGuiApplication::clipboard()->setImage(summaryImage()); }

void PlotWindow::showProgress(QWidget* picture) {
  picture->repaint();
  // Lets pending events run, but leaves mouse and keyboard input waiting until later.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace delvaris
