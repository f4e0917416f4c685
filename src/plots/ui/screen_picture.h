#pragma once

#include <QImage>
#include <QSize>
#include <functional>

#include "plots/ui/painter_surface.h"

namespace delvaris {

// The picture a plot window shows: an RGB32 image in pixels, 96 dpi, cleared to
// BackColor when made. A window hands a refresh hook that schedules its repaint.
// At a device pixel ratio above 1 the image holds that many pixels per unit in each
// direction while the plots still draw in units of the size given, so a plot comes out
// sharp on a high-density screen and the same as ever at ratio 1.
class ScreenPicture final : public PainterSurface {
 public:
  explicit ScreenPicture(QSize size, qreal ratio = 1.0);
  ~ScreenPicture() override;

  // The picture so far. A copy taken while drawing goes on is a snapshot.
  const QImage& image() const {
    flushQueued();
    return image_;
  }
  // Starts over on a picture of the new size, cleared to BackColor.
  void resize(QSize size);
  void resize(QSize size, qreal ratio);
  qreal ratio() const { return ratio_; }
  void setRefreshHook(std::function<void()> hook) { refresh_ = std::move(hook); }

 protected:
  void doRefresh() override;

 private:
  void makeImage(QSize size);

  QImage image_;
  qreal ratio_ = 1.0;
  std::function<void()> refresh_;
};

}  // namespace delvaris
