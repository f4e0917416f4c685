#pragma once

#include <string>
#include <vector>

#include "plots/plot_surface.h"

namespace delvaris {

enum class SurfaceOp { Cls, Refresh, Line, Box, FilledBox, Circle, Polygon, Print };

// One drawing call with its arguments and the surface state in force when it was made.
struct SurfaceCall {
  SurfaceOp op = SurfaceOp::Cls;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line/box corners; circle centre in x1, y1 and radius in x2
  float aspect = 1;
  Rgb colour = 0;  // the explicit colour of lines, boxes and circles
  std::vector<PlotPoint> points;
  std::string text;
  DrawingState state;
  float currentX = 0, currentY = 0;
};

// Keeps every call, for tests of the plot algorithms without a window system. Text is
// measured with a fixed-pitch rule so that layouts are repeatable.
class RecordingSurface : public PlotSurface {
 public:
  explicit RecordingSurface(SurfaceKind kind = SurfaceKind::Screen, float width = 400, float height = 400)
      : kind_(kind) {
    ScaleWidth = width;
    ScaleHeight = height;
  }
  SurfaceKind kind() const override { return kind_; }
  float TextWidth(std::string_view text) const override;
  float TextHeight(std::string_view text) const override;

  std::vector<SurfaceCall> calls;
  std::vector<SurfaceCall> callsOf(SurfaceOp op) const;

 protected:
  void doCls() override;
  void doRefresh() override;
  void doLine(float x1, float y1, float x2, float y2, Rgb colour) override;
  void doBox(float x1, float y1, float x2, float y2, Rgb colour, bool filled) override;
  void doCircle(float cx, float cy, float r, Rgb colour, float aspect) override;
  void doPolygon(const PlotPoint* points, int count) override;
  void doPrint(std::string_view text) override;

 private:
  SurfaceCall& record(SurfaceOp op);
  SurfaceKind kind_;
};

// Draws nowhere: measures the plot algorithms alone.
class NullSurface final : public PlotSurface {
 public:
  explicit NullSurface(float width = 400, float height = 400) {
    ScaleWidth = width;
    ScaleHeight = height;
  }
  SurfaceKind kind() const override { return SurfaceKind::Screen; }
  float TextWidth(std::string_view text) const override { return static_cast<float>(text.size()) * 6; }
  float TextHeight(std::string_view) const override { return 13; }
  long polygons = 0;

 protected:
  void doCls() override {}
  void doRefresh() override {}
  void doLine(float, float, float, float, Rgb) override {}
  void doBox(float, float, float, float, Rgb, bool) override {}
  void doCircle(float, float, float, Rgb, float) override {}
  void doPolygon(const PlotPoint*, int) override { ++polygons; }
  void doPrint(std::string_view) override {}
};

}  // namespace delvaris
