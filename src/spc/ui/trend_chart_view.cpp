#include "spc/ui/trend_chart_view.h"

#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <cmath>

#include "plots/ui/option_fields.h"

namespace delvaris {

namespace {

// Sigma bands from red (3σ) to green (mean); the control limits dashed blue.
QPen linePen(int k) {
  switch (k) {
    case 1: case 7: return QPen(QColor(0xC0, 0x00, 0x00), 1);
    case 2: case 6: return QPen(QColor(0xE0, 0x80, 0x00), 1);
    case 3: case 5: return QPen(QColor(0xC0, 0xC0, 0x00), 1);
    case 4: return QPen(QColor(0x00, 0x80, 0x00), 1);
    case kMeasuredSeries: return QPen(Qt::black, 2);
    default: return QPen(Qt::blue, 1, Qt::DashLine);
  }
}

}  // namespace

TrendChartView::TrendChartView(QWidget* parent)
    : QChartView(parent), axisX_(new QValueAxis), axisY_(new QValueAxis), violations_(new QScatterSeries) {
  setObjectName(QStringLiteral("MSChart1"));
  setRenderHint(QPainter::Antialiasing);
  auto* chart = new QChart;
  chart->legend()->hide();
  chart->addAxis(axisX_, Qt::AlignBottom);
  chart->addAxis(axisY_, Qt::AlignLeft);
  axisX_->setLabelsVisible(false);  // the points carry no labels
  for (int k = 1; k <= kChartSeries; ++k) {
    auto* s = new QLineSeries;
    s->setName(QStringLiteral("Series%1").arg(k));
    s->setPen(linePen(k));
    chart->addSeries(s);
    s->attachAxis(axisX_);
    s->attachAxis(axisY_);
    series_[static_cast<std::size_t>(k)] = s;
  }
  series(kMeasuredSeries)->setPointsVisible(true);
  series(kMeasuredSeries)->setMarkerSize(7);
  connect(series(kMeasuredSeries), &QLineSeries::clicked, this, &TrendChartView::pointClicked);
  // Added last, so drawn over the measured series; a click on it still selects the file.
  violations_->setName(QStringLiteral("RuleViolations"));
  violations_->setColor(Qt::red);
  violations_->setBorderColor(Qt::red);
  violations_->setMarkerSize(11);
  chart->addSeries(violations_);
  violations_->attachAxis(axisX_);
  violations_->attachAxis(axisY_);
  connect(violations_, &QScatterSeries::clicked, this, &TrendChartView::pointClicked);
  connect(violations_, &QScatterSeries::hovered, this, &TrendChartView::violationHovered);
  setChart(chart);
}

void TrendChartView::showChart(const TrendChart& c) {
  fileIndex_ = c.fileIndex;
  const int n = static_cast<int>(c.points.size());
  for (int k = 1; k <= kChartSeries; ++k) {
    QList<QPointF> points;
    points.reserve(n);
    for (int i = 0; i < n; ++i)
      points.append(QPointF(i + 1, k == kMeasuredSeries ? c.points[static_cast<std::size_t>(i)] : c.level[k]));
    series(k)->replace(points);
    series(k)->setVisible(c.shown[k]);
  }
  toolTips_.assign(static_cast<std::size_t>(n), QString());
  QList<QPointF> marks;
  for (const RuleViolation& v : c.violations) {
    marks.append(QPointF(v.point + 1, c.points[static_cast<std::size_t>(v.point)]));
    toolTips_[static_cast<std::size_t>(v.point)] = qtext(RuleViolationText(v));
  }
  violations_->replace(marks);
  chart()->setToolTip(QString());
  // Half a step of room at both ends so the first and last markers are whole.
  axisX_->setRange(0.5, n + 0.5);
  axisY_->setRange(c.axisMin, c.axisMax);
}

QString TrendChartView::violationToolTip(int point) const {
  return point >= 0 && point < static_cast<int>(toolTips_.size()) ? toolTips_[static_cast<std::size_t>(point)]
                                                                   : QString();
}

void TrendChartView::violationHovered(const QPointF& point, bool state) {
  const QString text = state ? violationToolTip(static_cast<int>(std::lround(point.x())) - 1) : QString();
  // The tip belongs to the chart item: a resting pointer makes the scene look for an item
  // with a tip under it, and one found empty would take the tip down again.
  chart()->setToolTip(text);
  if (text.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(QCursor::pos(), text, this);
}

void TrendChartView::pointClicked(const QPointF& point) {
  const long k = std::lround(point.x());
  if (k < 1 || k > static_cast<long>(fileIndex_.size())) return;
  emit fileSelected(fileIndex_[static_cast<std::size_t>(k - 1)]);
}

}  // namespace delvaris
