#pragma once

#include <vector>

namespace delvaris {

// The stretch of the chart's x axis on view. Points sit at 1..n; the whole series spans
// 0.5 .. n + 0.5 so the end markers are whole. Zooming only moves this window: the
// series and its statistics stay as they are.
class TrendZoom {
 public:
  // Back to the whole series of n points.
  void reset(int points);
  double from() const { return from_; }
  double to() const { return to_; }
  bool zoomed() const;

  // A span chosen by rubber band (either order); kept inside the series, at least one point wide.
  void setSpan(double a, double b);
  // Scales the span by factor (< 1 zooms in) keeping the value at x where it is.
  void zoomAt(double x, double factor);
  // Moves the span by delta, stopping at the series' ends.
  void pan(double delta);

 private:
  double lowest() const { return 0.5; }
  double highest() const { return points_ + 0.5; }

  int points_ = 0;
  double from_ = 0.5, to_ = 0.5;
};

// Which points of the span from..to carry an x label: points 1, 1 + step, 1 + 2·step, …
// inside it, the step the smallest of 1, 2, 5, 10, 20, 50, … that leaves labelWidth + gap
// pixels per label at pixelsPerPoint. None when the span is narrower than one label.
std::vector<int> LabelledPoints(double from, double to, int points, double pixelsPerPoint, double labelWidth,
                                double gap = 8);

}  // namespace delvaris
