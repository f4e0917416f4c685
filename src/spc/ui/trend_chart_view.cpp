/*
 * Draws the trend chart with Qt Charts: level lines, measured points, tolerance lines and marks
 * for rule violations on one pair of axes. The constructor makes the series once, and showChart()
 * only replaces their points. Wheel, panning and Escape change zoom_, and applyZoom() copies its
 * span to the axes; the rubber band moves the axes first, and their signal feeds zoom_. Visibility
 * comes from two sets: listed_, what the current chart has, and userHidden_, what the user
 * switched off in the legend. Points count from 1 on the x axis but from 0 in the vectors.
 */
#include "spc/ui/trend_chart_view.h"

#include <QCategoryAxis>
#include <QChart>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QToolTip>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "plots/ui/option_fields.h"

namespace delvaris {

namespace {

// Sigma bands from red (3σ) to green (mean); the control limits dashed blue.
QPen linePen(int k) {
  // Series 1 to 7 mirror around 4: 1 and 7 share a pen, as do 2 and 6, and 3 and 5. Numbers not
  // named here get the dashed pen.
  switch (k) {
    case 1: case 7: return QPen(QColor(0xC0, 0x00, 0x00), 1);
    case 2: case 6: return QPen(QColor(0xE0, 0x80, 0x00), 1);
    case 3: case 5: return QPen(QColor(0xC0, 0xC0, 0x00), 1);
    case 4: return QPen(QColor(0x00, 0x80, 0x00), 1);
    case kMeasuredSeries: return QPen(Qt::black, 2);
    default: return QPen(Qt::blue, 1, Qt::DashLine);
  }
}

// These are more than legend texts: showChart() finds the level of a tolerance line by comparing
// its name with them, and a line without a match is emptied.
const QString kUsl = QStringLiteral("USL");
const QString kLsl = QStringLiteral("LSL");
constexpr double kWheelStep = 0.8;  // span factor per wheel notch towards the pointer

}  // namespace

TrendChartView::TrendChartView(QWidget* parent)
    : QChartView(parent), axisX_(new QCategoryAxis), axisY_(new QValueAxis), violations_(new QScatterSeries) {
  setObjectName(QStringLiteral("MSChart1"));
  setRenderHint(QPainter::Antialiasing);
  setRubberBand(QChartView::HorizontalRubberBand);
  setFocusPolicy(Qt::StrongFocus);
  setToolTip(QString());
  auto* chart = new QChart;
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->addAxis(axisX_, Qt::AlignBottom);
  chart->addAxis(axisY_, Qt::AlignLeft);
  // Puts each text at the end value of its category, not in the middle of the interval, so the
  // label of point k stands exactly at x = k.
  axisX_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  for (int k = 1; k <= kChartSeries; ++k) {
    auto* s = new QLineSeries;
    s->setName(qtext(TrendSeriesName(k)));
    s->setPen(linePen(k));
    chart->addSeries(s);
    // Qt Charts attaches an axis only to a series that is already in the chart, so addSeries has
    // to come first.
    s->attachAxis(axisX_);
    s->attachAxis(axisY_);
    series_[static_cast<std::size_t>(k)] = s;
  }
  series(kMeasuredSeries)->setPointsVisible(true);
  series(kMeasuredSeries)->setMarkerSize(7);
  connect(series(kMeasuredSeries), &QLineSeries::clicked, this, &TrendChartView::pointClicked);
  // A position between two points counts for the nearer one: x = 2.6 rounds to 3, which is index 2
  // in the tip vectors.
  connect(series(kMeasuredSeries), &QLineSeries::hovered, this, [this](const QPointF& point, bool state) {
    showTip(state ? pointToolTip(static_cast<int>(std::lround(point.x())) - 1) : QString());
  });
  for (std::size_t j = 0; j < tolerance_.size(); ++j) {
    auto* s = new QLineSeries;
    s->setName(j == 0 ? kUsl : kLsl);
    s->setPen(QPen(QColor(0x80, 0x00, 0x80), 1, Qt::DashDotLine));
    chart->addSeries(s);
    s->attachAxis(axisX_);
    s->attachAxis(axisY_);
    tolerance_[j] = s;
  }
  // Added last, so drawn over the measured series; a click on it still selects the file.
  violations_->setName(QStringLiteral("Rule violations"));
  violations_->setColor(Qt::red);
  violations_->setBorderColor(Qt::red);
  violations_->setMarkerSize(11);
  chart->addSeries(violations_);
  violations_->attachAxis(axisX_);
  violations_->attachAxis(axisY_);
  connect(violations_, &QScatterSeries::clicked, this, &TrendChartView::pointClicked);
  connect(violations_, &QScatterSeries::hovered, this, [this](const QPointF& point, bool state) {
    showTip(state ? violationToolTip(static_cast<int>(std::lround(point.x())) - 1) : QString());
  });
  // Runs after the last addSeries, because only series already in the chart have a legend entry to
  // connect.
  for (QLegendMarker* marker : chart->legend()->markers())
    connect(marker, &QLegendMarker::clicked, this, [this, marker] { markerClicked(marker); });
  // Whatever moves the axes (the rubber band among them) ends in the zoom's span.
  connect(axisX_, &QValueAxis::rangeChanged, this, [this](qreal min, qreal max) {
    // Lets through only changes made outside applyZoom(). The new range goes to zoom_, and
    // applyZoom() writes back whatever span zoom_ made of it.
    if (applying_) return;
    zoom_.setSpan(min, max);
    applyZoom();
  });
  // The vertical range is fixed by the data, so a change from elsewhere is replaced with axisMin_
  // and axisMax_; zooming stays horizontal.
  connect(axisY_, &QValueAxis::rangeChanged, this, [this] {
    if (!applying_) applyZoom();
  });
  // The width of the plot decides how many labels fit, so they are chosen anew when it changes.
  connect(chart, &QChart::plotAreaChanged, this, [this] { relabel(); });
  setChart(chart);
  listed_ = {series(4), series(kMeasuredSeries)};
  applyVisibility();
}

void TrendChartView::showChart(const TrendChart& c, std::vector<TrendPointText> texts,
                               const std::vector<ToleranceLine>& tolerance) {
  // One entry for each point is expected: pointClicked() and resetZoom() take their count from
  // fileIndex_, while this method takes it from c.points.
  fileIndex_ = c.fileIndex;
  axisMin_ = c.axisMin;
  axisMax_ = c.axisMax;
  const int n = static_cast<int>(c.points.size());
  // A level becomes one point per file: with n = 3 and level 5 the line runs through (1, 5), (2,
  // 5) and (3, 5).
  auto flat = [n](double level) {
    QList<QPointF> points;
    points.reserve(n);
    for (int i = 0; i < n; ++i) points.append(QPointF(i + 1, level));
    return points;
  };
  for (int k = 1; k <= kChartSeries; ++k) {
    QList<QPointF> points;
    if (k == kMeasuredSeries) {
      for (int i = 0; i < n; ++i) points.append(QPointF(i + 1, c.points[static_cast<std::size_t>(i)]));
    } else {
      points = flat(c.level[k]);
    }
    // The points are replaced even for a series that is not shown; listed_ decides on that.
    // userHidden_ is left alone, so what the user hid stays hidden in the next chart.
    series(k)->replace(points);
    if (c.shown[k])
      listed_.insert(series(k));
    else
      listed_.remove(series(k));
  }
  for (QLineSeries* line : tolerance_) {
    const auto it = std::find_if(tolerance.begin(), tolerance.end(),
                                 [line](const ToleranceLine& t) { return qtext(t.name) == line->name(); });
    line->replace(it == tolerance.end() ? QList<QPointF>() : flat(it->level));
    if (it == tolerance.end())
      listed_.remove(line);
    else
      listed_.insert(line);
  }

  pointTips_.assign(static_cast<std::size_t>(n), QString());
  labels_.assign(static_cast<std::size_t>(n), QString());
  for (int i = 0; i < n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // texts may be shorter than the points: with two texts for three points the third is labelled
    // "3" and has no file tip.
    labels_[at] = at < texts.size() ? remarkText(texts[at].label) : QString::number(i + 1);
    if (at < texts.size()) pointTips_[at] = remarkText(texts[at].tip);
  }
  ruleTips_.assign(static_cast<std::size_t>(n), QString());
  QList<QPointF> marks;
  for (const RuleViolation& v : c.violations) {
    // v.point counts from 0 and is used as an index unchecked, so it must be below n. Point 4 is
    // marked at x = 5, at its measured height.
    marks.append(QPointF(v.point + 1, c.points[static_cast<std::size_t>(v.point)]));
    ruleTips_[static_cast<std::size_t>(v.point)] = qtext(RuleViolationText(v));
  }
  violations_->replace(marks);
  if (marks.isEmpty())
    listed_.remove(violations_);
  else
    listed_.insert(violations_);
  // Drops the tip of the former data, which showTip() may have left on the chart item.
  chart()->setToolTip(QString());
  applyVisibility();
  // A new picture starts with the whole series.
  zoom_.reset(n);
  // Comes last because it reads axisMin_, axisMax_ and labels_, which must already belong to the
  // new chart.
  applyZoom();
}

QString TrendChartView::violationToolTip(int point) const {
  const bool has = point >= 0 && point < static_cast<int>(ruleTips_.size()) &&
                   !ruleTips_[static_cast<std::size_t>(point)].isEmpty();
  // The rule texts only decide whether there is a tip; the tip itself is the full one, with the
  // file's text first.
  return has ? pointToolTip(point) : QString();
}

QString TrendChartView::pointToolTip(int point) const {
  // The index comes from a rounded pointer position and can lie outside: x = 0.4 gives -1.
  // ruleTips_ is always sized together with pointTips_, so one check serves both.
  if (point < 0 || point >= static_cast<int>(pointTips_.size())) return {};
  const QString& tip = pointTips_[static_cast<std::size_t>(point)];
  const QString& rules = ruleTips_[static_cast<std::size_t>(point)];
  if (rules.isEmpty()) return tip;
  return tip.isEmpty() ? rules : tip + '\n' + rules;
}

void TrendChartView::showTip(const QString& text) {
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
  // Sends the file's index, not the point's number: with fileIndex_ {2, 5, 7} a click at x = 2.1
  // reports 5.
  emit fileSelected(fileIndex_[static_cast<std::size_t>(k - 1)]);
}

QLegendMarker* TrendChartView::legendMarker(QAbstractSeries* s) const {
  const QList<QLegendMarker*> markers = chart()->legend()->markers(s);
  return markers.isEmpty() ? nullptr : markers.first();
}

void TrendChartView::markerClicked(QLegendMarker* marker) {
  QAbstractSeries* s = marker->series();
  // Only the user's choice is toggled here; listed_ belongs to showChart().
  if (!listed_.contains(s)) return;
  if (userHidden_.contains(s))
    userHidden_.remove(s);
  else
    userHidden_.insert(s);
  applyVisibility();
}

void TrendChartView::applyVisibility() {
  const QColor normal = chart()->legend()->labelColor();
  for (QAbstractSeries* s : chart()->series()) {
    const bool listed = listed_.contains(s);
    // Has to precede the legend step below: Qt hides the entry along with its series, and the
    // later setVisible brings it back.
    s->setVisible(listed && !userHidden_.contains(s));
    // Hiding a series takes its entry away; the entry stays, greyed, to show it again.
    if (QLegendMarker* m = legendMarker(s)) {
      m->setVisible(listed && !s->name().isEmpty());
      m->setLabelBrush(userHidden_.contains(s) ? QBrush(Qt::gray) : QBrush(normal));
    }
  }
}

QStringList TrendChartView::legendEntries() const {
  QStringList names;
  // Series hidden by the user are included, since their greyed entries remain visible.
  for (QLegendMarker* m : chart()->legend()->markers())
    if (m->isVisible()) names << m->label();
  return names;
}

void TrendChartView::zoomTo(double a, double b) {
  zoom_.setSpan(a, b);
  applyZoom();
}

void TrendChartView::resetZoom() {
  zoom_.reset(static_cast<int>(fileIndex_.size()));
  applyZoom();
}

void TrendChartView::applyZoom() {
  // Both setRange calls emit rangeChanged; with the flag up the handlers return at once instead of
  // entering this method again.
  applying_ = true;
  axisX_->setRange(zoom_.from(), zoom_.to());
  axisY_->setRange(axisMin_, axisMax_);
  applying_ = false;
  relabel();
}

void TrendChartView::relabel() {
  const double from = zoom_.from(), to = zoom_.to();
  const QFontMetricsF metrics(axisX_->labelsFont());
  double widest = 0;
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    const double x = static_cast<double>(i + 1);
    // Only points in view count, so a long label outside the span does not thin out the visible
    // ones.
    if (x >= from && x <= to) widest = std::max(widest, metrics.horizontalAdvance(labels_[i]));
  }
  const double plotWidth = chart()->plotArea().width();
  // Pixels between neighbouring points: a plot 600 wide with a span from 0.5 to 12.5 gives 50. An
  // empty span gives 0 instead of a division by zero.
  const double perPoint = to > from ? plotWidth / (to - from) : 0;
  const std::vector<int> shown =
      LabelledPoints(from, to, static_cast<int>(labels_.size()), perPoint, widest);
  // The axis takes each text once: of files of the same minute the first is labelled.
  QStringList wanted;
  std::vector<int> at;
  for (int k : shown) {
    const QString& label = labels_[static_cast<std::size_t>(k - 1)];
    if (wanted.contains(label)) continue;
    wanted << label;
    // Grows in step with wanted, so wanted[i] belongs at x = at[i].
    at.push_back(k);
  }
  // Also ends a possible circle: new labels can change the plot area, whose signal calls relabel()
  // again.
  if (axisX_->categoriesLabels() == wanted) return;
  for (const QString& label : axisX_->categoriesLabels()) axisX_->remove(label);
  // Lies below the first point at 1. append() ignores an end value that is not above the previous
  // one, so the points have to come in rising order.
  axisX_->setStartValue(0.5);
  for (std::size_t i = 0; i < at.size(); ++i) axisX_->append(wanted[static_cast<qsizetype>(i)], at[i]);
}

QStringList TrendChartView::axisLabels() const { return axisX_->categoriesLabels(); }

double TrendChartView::valueAt(const QPoint& viewPos) const {
  // Goes from the view through the scene to the chart item, then to axis values. The series only
  // names the axes to use, and they are common to all.
  return chart()->mapToValue(chart()->mapFromScene(mapToScene(viewPos)), series(kMeasuredSeries)).x();
}

void TrendChartView::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0 || fileIndex_.empty()) return;
  // One notch is 120: towards the chart the span shrinks to 0.8, two notches give 0.64, and one
  // notch back gives 1.25. Finer steps of a touchpad scale in between.
  const double factor = std::pow(kWheelStep, delta / 120.0);
  zoom_.zoomAt(valueAt(event->position().toPoint()), factor);
  applyZoom();
  event->accept();
}

void TrendChartView::mousePressEvent(QMouseEvent* event) {
  // A plain left press goes on to QChartView and starts the rubber band; a panning press is kept
  // from it, so the two never run together.
  const bool pan = event->button() == Qt::MiddleButton ||
                   (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier));
  if (pan) {
    panning_ = true;
    panFrom_ = event->position().toPoint();
    viewport()->setCursor(Qt::ClosedHandCursor);
    event->accept();
    return;
  }
  QChartView::mousePressEvent(event);
}

void TrendChartView::mouseMoveEvent(QMouseEvent* event) {
  if (!panning_) {
    QChartView::mouseMoveEvent(event);
    return;
  }
  const QPoint at = event->position().toPoint();
  const double width = chart()->plotArea().width();
  if (width > 0) {
    // Turns pixels into x units, negated so that the picture follows the pointer: 50 pixels to the
    // right on a plot 500 wide with a span of 10 moves the span by -1.
    zoom_.pan(-(at.x() - panFrom_.x()) * (zoom_.to() - zoom_.from()) / width);
    applyZoom();
  }
  // Each move is measured from the one before, not from the press, because the span has already
  // shifted.
  panFrom_ = at;
  event->accept();
}

void TrendChartView::mouseReleaseEvent(QMouseEvent* event) {
  if (panning_) {
    panning_ = false;
    viewport()->unsetCursor();
    event->accept();
    return;
  }
  // The right button opens the context menu; it does not zoom out.
  if (event->button() == Qt::RightButton) {
    event->accept();
    return;
  }
  QChartView::mouseReleaseEvent(event);
}

void TrendChartView::keyPressEvent(QKeyEvent* event) {
  // Escape is taken only while zoomed; otherwise it goes on to the base class.
  if (event->key() == Qt::Key_Escape && zoom_.zoomed()) {
    resetZoom();
    event->accept();
    return;
  }
  QChartView::keyPressEvent(event);
}

void TrendChartView::contextMenuEvent(QContextMenuEvent* event) {
  // The menu consists of the actions added to this widget; without them the base class handles the
  // event.
  if (actions().isEmpty()) {
    QChartView::contextMenuEvent(event);
    return;
  }
  QMenu::exec(actions(), event->globalPos(), nullptr, this);
}

// Takes the widget as it stands on screen, with the present zoom and without the hidden series.
QImage TrendChartView::chartImage() { return grab().toImage(); }

bool TrendChartView::saveChart(const QString& path) {
  // Only the suffix svg, in upper or lower case, selects the vector format; a path with another
  // suffix or none is written as PNG.
  if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) != 0)
    return chartImage().save(path, "PNG");
  QSvgGenerator svg;
  svg.setFileName(path);
  // Size, view box and both rectangles of render() agree, so the drawing comes out unscaled.
  svg.setSize(size());
  svg.setViewBox(QRect(QPoint(0, 0), size()));
  svg.setTitle(QStringLiteral("SPC trend chart"));
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  render(&painter, QRectF(QPoint(0, 0), size()), rect());
  // The generator completes the document when painting ends, so end() is called explicitly and its
  // result returned.
  return painter.end();
}

}  // namespace delvaris
