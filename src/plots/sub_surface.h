#pragma once

#include "plots/plot_surface.h"

namespace delvaris {

// A rectangle of another surface that behaves as a picture of its own: coordinates start
// at its corner, Cls clears only the rectangle and nothing is drawn outside it. Lets one page carry a plot, its
// legend and its sketch, each drawn by code that clears its own picture first.
class SubSurface final : public PlotSurface {
 public:
  SubSurface(PlotSurface& target, int left, int top, int width, int height);

  SurfaceKind kind() const override { return target_.kind(); }
  float TextWidth(std::string_view text) const override;
  float TextHeight(std::string_view text) const override;

 protected:
  void doCls() override;
  void doRefresh() override { target_.Refresh(); }
  void doLine(float x1, float y1, float x2, float y2, Rgb colour) override;
  void doBox(float x1, float y1, float x2, float y2, Rgb colour, bool filled) override;
  void doCircle(float cx, float cy, float r, Rgb colour, float aspect) override;
  void doPolygon(const PlotPoint* points, int count) override;
  void doPrint(std::string_view text) override;

 private:
  ClipRect clip() const;

  PlotSurface& target_;
  int left_, top_, width_, height_;
};

}  // namespace delvaris
