/*
 * Paints a borrowed image into the widget, either scaled smoothly to fill it or unscaled from the
 * top-left corner.
 */
#include "plots/ui/picture_view.h"

#include <QPainter>

namespace delvaris {

void PictureView::paintEvent(QPaintEvent*) {
  if (image_ == nullptr || image_->isNull()) return;
  QPainter p(this);
  if (stretched_) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), *image_);
  } else {
    p.drawImage(QPoint(0, 0), *image_);
  }
}

}  // namespace delvaris
