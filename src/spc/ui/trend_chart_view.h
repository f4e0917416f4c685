#pragma once

#include <QChartView>
#include <array>
#include <vector>

#include "spc/trend_chart.h"

class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace delvaris {

// The SPC control chart ("MSChart1"): twelve line series over the files in list order,
// the measured one black, two pixels wide, with a marker at every point; red markers on
// top for the points that complete a run rule, their tool tips naming the rules.
class TrendChartView final : public QChartView {
  Q_OBJECT
 public:
  explicit TrendChartView(QWidget* parent = nullptr);

  void showChart(const TrendChart& chart);
  // 1..12.
  QLineSeries* series(int k) const { return series_.at(static_cast<std::size_t>(k)); }
  QValueAxis* valueAxis() const { return axisY_; }
  QScatterSeries* violationSeries() const { return violations_; }
  // The tool tip of the red marker at chart point `point` (0-based), empty without one.
  QString violationToolTip(int point) const;

 signals:
  // A point of the measured series was clicked: the map behind it (1-based).
  void fileSelected(int fileIndex);

 private:
  void pointClicked(const QPointF& point);
  void violationHovered(const QPointF& point, bool state);

  std::array<QLineSeries*, kChartSeries + 1> series_{};
  QValueAxis* axisX_;
  QValueAxis* axisY_;
  QScatterSeries* violations_;
  std::vector<int> fileIndex_;
  std::vector<QString> toolTips_;  // per chart point
};

}  // namespace delvaris
