#include "plots/ui/screen_picture.h"

#include <QColor>

namespace delvaris {

namespace {
constexpr int kDotsPerMeter96Dpi = 3780;
}

ScreenPicture::ScreenPicture(QSize size) : PainterSurface(SurfaceKind::Screen) { makeImage(size); }

// Painting must end before the image it paints on goes.
ScreenPicture::~ScreenPicture() { finish(); }

void ScreenPicture::resize(QSize size) {
  finish();
  makeImage(size);
}

void ScreenPicture::makeImage(QSize size) {
  image_ = QImage(size, QImage::Format_RGB32);
  if (!image_.isNull()) {
    // Pinned, so text is the same size whatever screen the program runs on.
    image_.setDotsPerMeterX(kDotsPerMeter96Dpi);
    image_.setDotsPerMeterY(kDotsPerMeter96Dpi);
    image_.fill(QColor(static_cast<int>(red(BackColor)), static_cast<int>(green(BackColor)),
                       static_cast<int>(blue(BackColor))));
  }
  attach(image_);
}

void ScreenPicture::doRefresh() {
  if (refresh_) refresh_();
}

}  // namespace delvaris
