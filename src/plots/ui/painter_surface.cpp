#include "plots/ui/painter_surface.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "plots/ui/font_faces.h"

namespace delvaris {

namespace {

// The resolution the plots' text was laid out for: 15 twips per pixel.
constexpr double kScreenDpi = 96;
constexpr int16_t kTwips = 1;
constexpr int16_t kNoOutline = 5;
constexpr int16_t kSolidFill = 0;

QColor toQColor(Rgb c) {
  return QColor(static_cast<int>(red(c)), static_cast<int>(green(c)), static_cast<int>(blue(c)));
}

// Texts on a surface are UTF-8; callers convert the maps' 8-bit texts first.
QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The device's size in the units a painter on it works in: an image of a high-density
// screen holds more pixels than that.
QSize logicalSize(const QPaintDevice& device) {
  const qreal ratio = device.devicePixelRatioF();
  if (ratio == 1.0) return {device.width(), device.height()};
  return {qRound(device.width() / ratio), qRound(device.height() / ratio)};
}

}  // namespace

PainterSurface::PainterSurface(QPaintDevice& device, SurfaceKind kind) : kind_(kind) {
  if (kind_ == SurfaceKind::Printer) ScaleMode = kTwips;
  attach(device);
}

PainterSurface::PainterSurface(SurfaceKind kind) : kind_(kind) {}

PainterSurface::~PainterSurface() { finish(); }

void PainterSurface::attach(QPaintDevice& device) {
  device_ = &device;
  logical_ = logicalSize(device);
  fontOf_.reset();
  metrics_.reset();
  // An empty image has no paint engine; QPainter would only complain.
  if (device.paintEngine() != nullptr) painter_.begin(&device);
  raster_ = !painter_.isActive() || painter_.paintEngine()->type() == QPaintEngine::Raster;
  if (painter_.isActive()) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
  }
  if (kind_ == SurfaceKind::Printer) {
    TwipsPerPixelX = 1440.0f / static_cast<float>(std::max(1, device.logicalDpiX()));
    TwipsPerPixelY = 1440.0f / static_cast<float>(std::max(1, device.logicalDpiY()));
    scaledFor_ = -1;
    setScaleMode(ScaleMode);
  } else {
    ScaleWidth = static_cast<float>(logical_.width());
    ScaleHeight = static_cast<float>(logical_.height());
  }
}

bool PainterSurface::finish() {
  flushQueued();
  return painter_.isActive() && painter_.end();
}

void PainterSurface::setScaleMode(int16_t mode) {
  ScaleMode = mode;
  if (kind_ != SurfaceKind::Printer || device_ == nullptr || scaledFor_ == mode) return;
  ScaleWidth = static_cast<float>(device_->width() * unitsPerPixelX());
  ScaleHeight = static_cast<float>(device_->height() * unitsPerPixelY());
  scaledFor_ = mode;
}

double PainterSurface::unitsPerPixelX() const {
  return kind_ == SurfaceKind::Printer && ScaleMode == kTwips && TwipsPerPixelX > 0 ? TwipsPerPixelX : 1.0;
}

double PainterSurface::unitsPerPixelY() const {
  return kind_ == SurfaceKind::Printer && ScaleMode == kTwips && TwipsPerPixelY > 0 ? TwipsPerPixelY : 1.0;
}

QPointF PainterSurface::toDevice(float x, float y) const {
  return {(double{x} - ScaleLeft) / unitsPerPixelX(), (double{y} - ScaleTop) / unitsPerPixelY()};
}

PlotPoint PainterSurface::toPixel(float x, float y) const {
  const QPointF p = toDevice(x, y);
  return {PixelOf(p.x()), PixelOf(p.y())};
}

QPointF PainterSurface::strokePoint(PlotPoint p) const {
  // Above ratio 1 a one-unit pen spans several device pixels: centred on the unit's
  // square it covers the pixels the unit stands for.
  const double offset = raster_ && device_->devicePixelRatioF() == 1.0 ? 0.0 : 0.5;
  return {p.x + offset, p.y + offset};
}

QPen PainterSurface::outlinePen(Rgb colour) const {
  QPen pen(toQColor(colour));
  const int width = std::max<int>(1, DrawWidth);
  pen.setWidth(width);
  // A one-pixel line covers both end pixels; wider pens are round, as on the classic raster.
  pen.setCapStyle(width == 1 ? Qt::SquareCap : Qt::RoundCap);
  pen.setJoinStyle(width == 1 ? Qt::MiterJoin : Qt::RoundJoin);
  return pen;
}

bool PainterSurface::ready() {
  flushQueued();
  if (!painter_.isActive()) return false;
  setScaleMode(ScaleMode);
  return true;
}

void PainterSurface::usePen(const QPen& pen) const {
  if (painter_.pen() != pen) painter_.setPen(pen);
}

void PainterSurface::useBrush(const QBrush& brush) const {
  if (painter_.brush() != brush) painter_.setBrush(brush);
}

void PainterSurface::fillPixels(const PixelRect& r, Rgb colour) const {
  // Clip first: far-off corners would overflow the width of a QRect.
  const int left = std::max(r.left, -1);
  const int top = std::max(r.top, -1);
  const int right = std::min(r.right, logical_.width());
  const int bottom = std::min(r.bottom, logical_.height());
  if (left > right || top > bottom) return;
  painter_.fillRect(QRect(left, top, right - left + 1, bottom - top + 1), toQColor(colour));
}

void PainterSurface::queueFill(const PixelRect& r, Rgb colour) {
  if (!line_.isEmpty()) flushQueued();
  if (queued_) {
    PixelRect& q = queued_->first;
    const bool joins = queued_->second == colour && q.top == r.top && q.bottom == r.bottom &&
                       r.left <= q.right + 1 && r.right + 1 >= q.left;
    if (joins) {
      q.left = std::min(q.left, r.left);
      q.right = std::max(q.right, r.right);
      return;
    }
    flushQueued();
  }
  queued_.emplace(r, colour);
}

void PainterSurface::flushQueued() const {
  if (!line_.isEmpty()) {
    if (painter_.isActive()) {
      usePen(linePen_);
      painter_.drawPolyline(line_);
    }
    line_.clear();
  }
  if (!queued_) return;
  const auto [r, colour] = *queued_;
  queued_.reset();
  if (painter_.isActive()) fillPixels(r, colour);
}

void PainterSurface::setClip(const ClipRect* clip) {
  flushQueued();
  if (!painter_.isActive()) return;
  if (clip == nullptr) {
    painter_.setClipping(false);
    return;
  }
  const QPointF a = toDevice(clip->left, clip->top);
  const QPointF b = toDevice(clip->right, clip->bottom);
  painter_.setClipRect(QRectF(a, b).normalized());
}

void PainterSurface::doCls() {
  if (!ready() || kind_ == SurfaceKind::Printer) return;
  painter_.fillRect(QRect(QPoint(0, 0), logical_), toQColor(BackColor));
}

void PainterSurface::doLine(float x1, float y1, float x2, float y2, Rgb colour) {
  if (raster_) {
    if (!ready()) return;
    usePen(outlinePen(colour));
    painter_.drawLine(strokePoint(toPixel(x1, y1)), strokePoint(toPixel(x2, y2)));
    return;
  }
  // In a file or on paper a curve drawn segment by segment goes out as one polyline:
  // the same strokes, a fraction of the bytes and of the time.
  if (!painter_.isActive()) return;
  setScaleMode(ScaleMode);
  const QPointF a = strokePoint(toPixel(x1, y1)), b = strokePoint(toPixel(x2, y2));
  const QPen pen = outlinePen(colour);
  if (!line_.isEmpty() && line_.last() == a && linePen_ == pen) {
    if (b == a) return;
    // Straight on in the same direction: the corner between is no corner at all.
    const qsizetype n = line_.size();
    if (n >= 2) {
      const QPointF before = a - line_[n - 2], after = b - a;
      const double cross = before.x() * after.y() - before.y() * after.x();
      const double dot = before.x() * after.x() + before.y() * after.y();
      if (cross == 0 && dot > 0) {
        line_.last() = b;
        return;
      }
    }
    line_ << b;
    return;
  }
  flushQueued();
  line_ << a << b;
  linePen_ = pen;
}

void PainterSurface::doBox(float x1, float y1, float x2, float y2, Rgb colour, bool filled) {
  if (!ready()) return;
  const PlotPoint a = toPixel(x1, y1);
  const PlotPoint b = toPixel(x2, y2);
  if (filled) {
    fillPixels({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}, colour);
    return;
  }
  const QPointF corners[] = {strokePoint(a), strokePoint({b.x, a.y}), strokePoint(b), strokePoint({a.x, b.y})};
  usePen(outlinePen(colour));
  useBrush(Qt::NoBrush);
  painter_.drawPolygon(corners, 4);
}

void PainterSurface::doCircle(float cx, float cy, float r, Rgb colour, float aspect) {
  if (!ready()) return;
  const bool fill = FillStyle == kSolidFill;
  const bool outline = DrawStyle != kNoOutline;
  if (!fill && !outline) return;
  usePen(outline ? outlinePen(colour) : QPen(Qt::NoPen));
  useBrush(fill ? QBrush(toQColor(FillColor)) : QBrush(Qt::NoBrush));
  const double rx = std::abs(double{r}) / unitsPerPixelX();
  const double ry = std::abs(double{r} * aspect) / unitsPerPixelY();
  painter_.drawEllipse(strokePoint(toPixel(cx, cy)), rx, ry);
}

void PainterSurface::doPolygon(const PlotPoint* points, int count) {
  if (!painter_.isActive()) return;
  setScaleMode(ScaleMode);
  const bool fill = FillStyle == kSolidFill;
  const bool outline = DrawStyle != kNoOutline;
  pixels_.clear();
  // Where surface units are the device's pixels, a point a float holds exactly is its
  // own pixel: the plots' cells skip the conversion.
  constexpr int kExact = 1 << 24;
  const bool ownPixels = ScaleLeft == 0 && ScaleTop == 0 && unitsPerPixelX() == 1.0 && unitsPerPixelY() == 1.0;
  for (int i = 0; i < count; ++i) {
    const PlotPoint& p = points[i];
    const bool exact = p.x >= -kExact && p.x <= kExact && p.y >= -kExact && p.y <= kExact;
    pixels_.push_back(ownPixels && exact ? p : toPixel(static_cast<float>(p.x), static_cast<float>(p.y)));
  }
  // A rectangle's pixel squares are one filled rectangle, held back to join its
  // neighbours of the same colour (on an image only its pixels on the device).
  constexpr PixelRect kAnywhere{-1000000001, -1000000001, 1000000001, 1000000001};
  const PixelRect device{0, 0, logical_.width() - 1, logical_.height() - 1};
  if (fill && !outline && RectanglePixels(pixels_, raster_ ? device : kAnywhere, blocks_)) {
    if (!blocks_.empty()) queueFill(blocks_.front(), FillColor);
    return;
  }
  flushQueued();
  QPolygonF strokes;
  if (outline || (fill && !raster_))
    for (const PlotPoint& p : pixels_) strokes << strokePoint(p);

  if (fill && raster_) {
    PolygonPixels(pixels_, device, blocks_);
    for (const PixelRect& block : blocks_) fillPixels(block, FillColor);
  } else if (fill && outline) {
    // The outline, at least a pixel wide, covers the boundary pixels: one shape,
    // filled and stroked.
    usePen(outlinePen(ForeColor));
    useBrush(toQColor(FillColor));
    painter_.drawPolygon(strokes);
    return;
  } else if (fill) {
    // A one-pixel pen of the fill colour stands in for the boundary pixels.
    QPen edge(toQColor(FillColor), 1);
    edge.setJoinStyle(Qt::MiterJoin);
    usePen(edge);
    useBrush(toQColor(FillColor));
    painter_.drawPolygon(strokes);
  }
  if (outline) {
    usePen(outlinePen(ForeColor));
    useBrush(Qt::NoBrush);
    painter_.drawPolygon(strokes);
  }
}

void PainterSurface::doPrint(std::string_view text) {
  if (!ready()) return;
  const QString t = toQString(text);
  const QFontMetricsF& fm = metrics();
  const PlotPoint at = toPixel(CurrentX, CurrentY);
  const QPointF topLeft(at.x, at.y);
  if (!FontTransparent)
    painter_.fillRect(QRectF(topLeft, QSizeF(fm.horizontalAdvance(t), fm.height())), toQColor(BackColor));
  painter_.setFont(font_);
  usePen(toQColor(ForeColor));
  painter_.drawText(topLeft + QPointF(0, fm.ascent()), t);
}

const QFontMetricsF& PainterSurface::metrics() const {
  if (fontOf_ == Font && metrics_) return *metrics_;
  // InstalledFace starts the fonts before the first QFont is made.
  font_ = QFont(InstalledFace(toQString(Font.name)));
  double points = std::max(1.0, double{Font.size});
  if (kind_ == SurfaceKind::Screen && device_ != nullptr && device_->logicalDpiY() > 0)
    points *= kScreenDpi / device_->logicalDpiY();
  font_.setPointSizeF(points);
  font_.setBold(Font.bold);
  font_.setUnderline(Font.underline);
  if (device_ != nullptr) {
    metrics_.emplace(font_, device_);
  } else {
    metrics_.emplace(font_);
  }
  fontOf_ = Font;
  return *metrics_;
}

float PainterSurface::TextWidth(std::string_view text) const {
  return static_cast<float>(metrics().horizontalAdvance(toQString(text)) * unitsPerPixelX());
}

float PainterSurface::TextHeight(std::string_view) const {
  return static_cast<float>(metrics().lineSpacing() * unitsPerPixelY());
}

}  // namespace delvaris
