/*
 * Draws a picture into a rectangle of another surface by adding the rectangle's corner to the
 * coordinates and passing the call on. Each drawing or measuring call first builds a Forwarding,
 * which gives the target this picture's drawing state and clip, and whose destructor lifts the
 * clip when the call returns. The picture holds only a reference, so the target must outlive it.
 */
#include "plots/sub_surface.h"

#include <vector>

namespace delvaris {

namespace {

// For one forwarded call the target draws with the picture's state, clipped to the
// picture's rectangle as a picture box would be; afterwards the page is whole again.
class Forwarding {
 public:
  Forwarding(const PlotSurface& picture, PlotSurface& target, const PlotSurface::ClipRect& clip) : target_(target) {
    target_.setDrawingState(picture.drawingState());
    target_.setClip(&clip);
  }
  ~Forwarding() { target_.setClip(nullptr); }
  Forwarding(const Forwarding&) = delete;
  Forwarding& operator=(const Forwarding&) = delete;

 private:
  PlotSurface& target_;
};

}  // namespace

SubSurface::SubSurface(PlotSurface& target, int left, int top, int width, int height)
    : target_(target), left_(left), top_(top), width_(width), height_(height) {
  ScaleWidth = static_cast<float>(width);
  ScaleHeight = static_cast<float>(height);
  // These settings are taken once, here; a later change on the target does not reach the picture.
  BackColor = target.BackColor;
  Font = target.Font;
  TwipsPerPixelX = target.TwipsPerPixelX;
  TwipsPerPixelY = target.TwipsPerPixelY;
}

PlotSurface::ClipRect SubSurface::clip() const {
  return {static_cast<float>(left_), static_cast<float>(top_), static_cast<float>(left_ + width_),
          static_cast<float>(top_ + height_)};
}

float SubSurface::TextWidth(std::string_view text) const {
  // The target measures with the picture's state, and a width needs no shift.
  Forwarding f(*this, target_, clip());
  return target_.TextWidth(text);
}

float SubSurface::TextHeight(std::string_view text) const {
  Forwarding f(*this, target_, clip());
  return target_.TextHeight(text);
}

void SubSurface::doCls() {
  Forwarding f(*this, target_, clip());
  // The box ends on the last pixel inside, one less than the edge clip() gives: left 10 and width
  // 100 fill 10 to 109.
  target_.FilledBox(static_cast<float>(left_), static_cast<float>(top_), static_cast<float>(left_ + width_ - 1),
                    static_cast<float>(top_ + height_ - 1), BackColor);
}

void SubSurface::doLine(float x1, float y1, float x2, float y2, Rgb colour) {
  Forwarding f(*this, target_, clip());
  target_.Line(x1 + left_, y1 + top_, x2 + left_, y2 + top_, colour);
}

void SubSurface::doBox(float x1, float y1, float x2, float y2, Rgb colour, bool filled) {
  Forwarding f(*this, target_, clip());
  if (filled) {
    target_.FilledBox(x1 + left_, y1 + top_, x2 + left_, y2 + top_, colour);
  } else {
    target_.Box(x1 + left_, y1 + top_, x2 + left_, y2 + top_, colour);
  }
}

void SubSurface::doCircle(float cx, float cy, float r, Rgb colour, float aspect) {
  Forwarding f(*this, target_, clip());
  target_.Circle(cx + left_, cy + top_, r, colour, aspect);
}

void SubSurface::doPolygon(const PlotPoint* points, int count) {
  Forwarding f(*this, target_, clip());
  // The caller's points are const, so a copy is shifted.
  std::vector<PlotPoint> moved(points, points + count);
  for (PlotPoint& p : moved) {
    p.x += left_;
    p.y += top_;
  }
  target_.Polygon(moved.data(), count);
}

void SubSurface::doPrint(std::string_view text) {
  Forwarding f(*this, target_, clip());
  // Print starts at the target's current position, so the picture's is shifted into it first: 5
  // becomes 105 when left_ is 100.
  target_.CurrentX = CurrentX + left_;
  target_.CurrentY = CurrentY + top_;
  target_.Print(text);
}

}  // namespace delvaris
