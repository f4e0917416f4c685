#pragma once

#include <QChartView>
#include <QSet>
#include <array>
#include <vector>

#include "spc/trend_chart.h"
#include "spc/trend_point_texts.h"
#include "spc/trend_zoom.h"

class QCategoryAxis;
class QLegendMarker;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace delvaris {

// The SPC control chart ("MSChart1"): twelve line series over the files in list order,
// the measured one black, two pixels wide, with a marker at every point; red markers on
// top for the points that complete a run rule, their tool tips naming the rules; dashed
// tolerance lines where set. The x axis labels as many points as fit; the legend names
// the lines shown and a click on an entry hides or shows its line. A rubber band or the
// wheel zooms into a stretch of the series, a drag with the middle button (or with Ctrl)
// pans, Escape goes back to the whole series.
class TrendChartView final : public QChartView {
  Q_OBJECT
 public:
  explicit TrendChartView(QWidget* parent = nullptr);

  // texts: one per point (labels and tips); tolerance: the limit lines to draw.
  void showChart(const TrendChart& chart, std::vector<TrendPointText> texts = {},
                 const std::vector<ToleranceLine>& tolerance = {});
  // 1..12.
  QLineSeries* series(int k) const { return series_.at(static_cast<std::size_t>(k)); }
  QValueAxis* valueAxis() const { return axisY_; }
  QCategoryAxis* pointAxis() const { return axisX_; }
  QScatterSeries* violationSeries() const { return violations_; }
  // The USL and LSL lines.
  QLineSeries* toleranceSeries(int k) const { return tolerance_.at(static_cast<std::size_t>(k)); }
  // The tool tip of the red marker at chart point `point` (0-based), empty without one.
  QString violationToolTip(int point) const;
  // The tool tip of chart point `point` (0-based): file name and value, and its rules.
  QString pointToolTip(int point) const;
  // The x-axis labels shown, left to right.
  QStringList axisLabels() const;
  // The legend's entries shown: the series' names.
  QStringList legendEntries() const;
  // The legend entry of a series, as a click on it would toggle.
  QLegendMarker* legendMarker(QAbstractSeries* series) const;

  const TrendZoom& zoom() const { return zoom_; }
  // Shows the span a..b of the x axis (in point numbers), as a rubber band would.
  void zoomTo(double a, double b);
  void resetZoom();
  // The chart as drawn, for the clipboard or a PNG; at the screen's pixel ratio.
  QImage chartImage();
  // Writes the chart as PNG or SVG by the path's extension; false when it cannot.
  bool saveChart(const QString& path);

 signals:
  // A point of the measured series was clicked: the map behind it (1-based).
  void fileSelected(int fileIndex);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void pointClicked(const QPointF& point);
  void showTip(const QString& text);
  void markerClicked(QLegendMarker* marker);
  void applyVisibility();
  void applyZoom();
  void relabel();
  double valueAt(const QPoint& viewPos) const;

  std::array<QLineSeries*, kChartSeries + 1> series_{};
  std::array<QLineSeries*, 2> tolerance_{};
  QCategoryAxis* axisX_;
  QValueAxis* axisY_;
  QScatterSeries* violations_;
  std::vector<int> fileIndex_;
  std::vector<QString> ruleTips_;   // per chart point
  std::vector<QString> pointTips_;  // per chart point
  std::vector<QString> labels_;     // per chart point
  // Which series the chart shows by its rules; the user may hide some of those.
  QSet<QAbstractSeries*> listed_;
  QSet<QAbstractSeries*> userHidden_;
  TrendZoom zoom_;
  double axisMin_ = 0, axisMax_ = 0;
  bool applying_ = false;
  bool panning_ = false;
  QPoint panFrom_;
};

}  // namespace delvaris
