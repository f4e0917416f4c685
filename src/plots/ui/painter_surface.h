#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "plots/plot_surface.h"
#include "plots/ui/polygon_pixels.h"

class QPaintDevice;

namespace delvaris {

// A PlotSurface that paints with a QPainter on any paint device.
//
// Shapes are drawn without antialiasing so that a picture hits the pixels a classic
// raster would: a polygon is filled over every pixel inside or on its boundary (see
// ClosedPolygonPixels), a filled box over both corners, and lines end on pixels
// rounded halves to even. DrawStyle 5 drops the outline of polygons and circles; lines
// and boxes are always drawn, as the plots draw their site marks with DrawStyle still 5.
// Pen widths are device pixels.
//
// A Screen surface works in device pixels and Cls fills the whole device with BackColor.
// A Printer surface is a page: it never clears, TwipsPerPixel follows the device's
// resolution, and ScaleMode 1 (twips, the default of a fresh page) or 3 (device pixels)
// chooses the unit. Text sizes on a Screen surface are laid out at 96 dpi whatever the
// device reports, so a picture looks the same on every screen and in every file.
class PainterSurface : public PlotSurface {
 public:
  // Starts painting on device, which must outlive the painting (see finish()).
  PainterSurface(QPaintDevice& device, SurfaceKind kind);
  ~PainterSurface() override;
  PainterSurface(const PainterSurface&) = delete;
  PainterSurface& operator=(const PainterSurface&) = delete;

  SurfaceKind kind() const override { return kind_; }
  // False when the device would not start painting (an unwritable file, an empty image).
  bool isActive() const { return painter_.isActive(); }
  // Ends painting; a page bound for a file is complete only after this. False when the
  // device reports an error. Drawing afterwards does nothing.
  bool finish();
  // Draws what is held back to join what follows (a run of cells, a line's next
  // segments): before anything else is drawn, before anyone looks at the pixels, and
  // before a paged device turns the page.
  void flushQueued() const;
  // Sets ScaleMode and ScaleWidth/ScaleHeight with it. Setting the member directly also
  // works: the scale follows at the next drawing call.
  void setScaleMode(int16_t mode);

  float TextWidth(std::string_view text) const override;
  float TextHeight(std::string_view text) const override;
  void setClip(const ClipRect* clip) override;

 protected:
  // For a surface that owns its device: painting starts with attach().
  explicit PainterSurface(SurfaceKind kind);
  void attach(QPaintDevice& device);

  void doCls() override;
  void doRefresh() override {}
  void doLine(float x1, float y1, float x2, float y2, Rgb colour) override;
  void doBox(float x1, float y1, float x2, float y2, Rgb colour, bool filled) override;
  void doCircle(float cx, float cy, float r, Rgb colour, float aspect) override;
  void doPolygon(const PlotPoint* points, int count) override;
  void doPrint(std::string_view text) override;

 private:
  // Surface units per device pixel: TwipsPerPixel on a page in twips, else 1.
  double unitsPerPixelX() const;
  double unitsPerPixelY() const;
  QPointF toDevice(float x, float y) const;
  PlotPoint toPixel(float x, float y) const;
  // Where a stroke through pixel p runs: raster lines light the pixel at an integer
  // point, vector strokes are centred on the pixel's square.
  QPointF strokePoint(PlotPoint p) const;
  QPen outlinePen(Rgb colour) const;
  // The painter takes any brush set as a change, even the same one, and a PDF then
  // repeats the fill state before every shape: only real changes are passed on.
  void usePen(const QPen& pen) const;
  void useBrush(const QBrush& brush) const;
  void fillPixels(const PixelRect& r, Rgb colour) const;
  // A run of same-coloured cells in a row is filled as one rectangle: in vector output
  // one shape instead of many, on an image far fewer calls for the same pixels.
  void queueFill(const PixelRect& r, Rgb colour);
  // Painting is on and the scale follows ScaleMode; what is queued is drawn.
  bool ready();
  const QFontMetricsF& metrics() const;

  QPaintDevice* device_ = nullptr;
  QSize logical_;  // the device's size in the painter's units
  mutable QPainter painter_;
  SurfaceKind kind_;
  bool raster_ = true;
  int16_t scaledFor_ = -1;  // the ScaleMode ScaleWidth/ScaleHeight were set for
  std::vector<PlotPoint> pixels_;
  std::vector<PixelRect> blocks_;
  mutable std::optional<std::pair<PixelRect, Rgb>> queued_;
  // Vector output: lines that go on where the last one ended, one pen, as one polyline.
  mutable QPolygonF line_;
  QPen linePen_;
  mutable std::optional<PlotFont> fontOf_;
  mutable QFont font_;
  mutable std::optional<QFontMetricsF> metrics_;
};

// A printer page on any paint device: QPrinter, QPdfWriter, QSvgGenerator, an image.
class PrinterPage final : public PainterSurface {
 public:
  explicit PrinterPage(QPaintDevice& device) : PainterSurface(device, SurfaceKind::Printer) {}
};

// Draws a picture of size pixels with draw and writes it to path in the format its
// extension names (.png, .svg or .pdf, any case). Every format draws on a Screen surface
// in the same pixel coordinates, so the three files show the same picture; in a PDF one
// pixel is one point. Nothing is written when it fails (error says why), nor when draw
// throws.
bool RenderToFile(const QString& path, QSize size, const std::function<void(PlotSurface&)>& draw, QString* error);

// The picture draw makes on a screen image of size pixels, as RenderToFile draws a PNG;
// a null image when there is no room for one (why says so).
QImage DrawnPicture(QSize size, const std::function<void(PlotSurface&)>& draw, QString* why);

}  // namespace delvaris
