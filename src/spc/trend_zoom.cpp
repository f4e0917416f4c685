/*
 * Keeps the visible window of the trend chart's x axis and picks the points that get a label.
 * zoomAt goes through setSpan, and setSpan ends in pan, which is where a window is pushed back
 * inside the series.
 */
#include "spc/trend_zoom.h"

#include <algorithm>
#include <cmath>

namespace delvaris {

namespace {
constexpr double kNarrowest = 1.0;  // one point's width
}

void TrendZoom::reset(int points) {
  points_ = std::max(0, points);
  from_ = lowest();
  to_ = highest();
}

bool TrendZoom::zoomed() const { return from_ > lowest() || to_ < highest(); }

void TrendZoom::setSpan(double a, double b) {
  if (a > b) std::swap(a, b);
  const double whole = highest() - lowest();
  // With no points the whole span is 0, so the lower bound has to shrink with it to stay below the
  // upper one.
  double width = std::clamp(b - a, std::min(kNarrowest, whole), whole);
  const double centre = (a + b) / 2;
  from_ = centre - width / 2;
  to_ = centre + width / 2;
  pan(0);  // back inside the series
}

void TrendZoom::zoomAt(double x, double factor) {
  // Written as a negation so that NaN is turned away too.
  if (!(factor > 0)) return;
  x = std::clamp(x, from_, to_);
  // From 0.5..10.5 with x = 3 and factor 0.5 the window becomes 1.75..6.75, and x stays a quarter
  // of the way in.
  setSpan(x - (x - from_) * factor, x + (to_ - x) * factor);
}

void TrendZoom::pan(double delta) {
  const double width = to_ - from_;
  from_ = std::clamp(from_ + delta, lowest(), std::max(lowest(), highest() - width));
  to_ = from_ + width;
}

std::vector<int> LabelledPoints(double from, double to, int points, double pixelsPerPoint, double labelWidth,
                                double gap) {
  std::vector<int> shown;
  const double needed = labelWidth + gap;
  if (points <= 0 || !(pixelsPerPoint > 0) || (to - from) * pixelsPerPoint < needed) return shown;
  int step = 0;
  for (long scale = 1; step == 0; scale *= 10)
    for (long m : {1L, 2L, 5L})
      if (static_cast<double>(m * scale) * pixelsPerPoint >= needed) {
        step = static_cast<int>(std::min<long>(m * scale, points));
        break;
      }
  // Counted from the series' first point, so the labels stay put while the span pans.
  const int first = std::max(1, static_cast<int>(std::ceil(from)));
  const int last = std::min(points, static_cast<int>(std::floor(to)));
  // Rounds up to the next labelled point: with step 5 and first 7 this starts at 11.
  for (int k = 1 + (first - 1 + step - 1) / step * step; k <= last; k += step) shown.push_back(k);
  return shown;
}

}  // namespace delvaris
