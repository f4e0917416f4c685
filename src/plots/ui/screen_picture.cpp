#include "plots/ui/screen_picture.h"

#include <QColor>

namespace delvaris {

namespace {
constexpr int kDotsPerMeter96Dpi = 3780;
}

ScreenPicture::ScreenPicture(QSize size, qreal ratio) : PainterSurface(SurfaceKind::Screen), ratio_(ratio) {
  makeImage(size);
}

// Painting must end before the image it paints on goes.
ScreenPicture::~ScreenPicture() { finish(); }

void ScreenPicture::resize(QSize size) {
  finish();
  makeImage(size);
}

void ScreenPicture::resize(QSize size, qreal ratio) {
  ratio_ = ratio;
  resize(size);
}

void ScreenPicture::makeImage(QSize size) {
  if (!(ratio_ > 0)) ratio_ = 1.0;
  image_ = QImage(ratio_ == 1.0 ? size : (QSizeF(size) * ratio_).toSize(), QImage::Format_RGB32);
  if (!image_.isNull()) {
    image_.setDevicePixelRatio(ratio_);
    // Pinned, so text is the same size whatever screen the program runs on.
    image_.setDotsPerMeterX(kDotsPerMeter96Dpi);
    image_.setDotsPerMeterY(kDotsPerMeter96Dpi);
    image_.fill(QColor(static_cast<int>(red(BackColor)), static_cast<int>(green(BackColor)),
                       static_cast<int>(blue(BackColor))));
  }
  attach(image_);
}

void ScreenPicture::doRefresh() {
  flushQueued();
  if (refresh_) refresh_();
}

}  // namespace delvaris
