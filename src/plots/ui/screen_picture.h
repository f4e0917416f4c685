#pragma once

#include <QImage>
#include <QSize>
#include <functional>

#include "plots/ui/painter_surface.h"

namespace delvaris {

// The picture a plot window shows: an RGB32 image in pixels, 96 dpi, cleared to
// BackColor when made. A window hands a refresh hook that schedules its repaint.
class ScreenPicture final : public PainterSurface {
 public:
  explicit ScreenPicture(QSize size);
  ~ScreenPicture() override;

  // The picture so far. A copy taken while drawing goes on is a snapshot.
  const QImage& image() const { return image_; }
  // Starts over on a picture of the new size, cleared to BackColor.
  void resize(QSize size);
  void setRefreshHook(std::function<void()> hook) { refresh_ = std::move(hook); }

 protected:
  void doRefresh() override;

 private:
  void makeImage(QSize size);

  QImage image_;
  std::function<void()> refresh_;
};

}  // namespace delvaris
