#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "plots/palette.h"

namespace delvaris {

struct PlotFont {
  std::string name = "DejaVu Sans";
  float size = 8.25f;  // points
  bool bold = false;
  bool underline = false;
  bool operator==(const PlotFont&) const = default;
};

struct PlotPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PlotPoint&) const = default;
};

enum class SurfaceKind { Screen, Printer };

// The state members that decide how shapes and text look.
struct DrawingState {
  Rgb ForeColor = 0;
  Rgb BackColor = 0;
  Rgb FillColor = 0;
  int16_t FillStyle = 0;
  int16_t DrawStyle = 0;
  int16_t DrawWidth = 0;
  PlotFont Font;
  bool FontTransparent = true;
};

// What every plot draws on: a screen picture or a printer page. The state members are
// public and persist between calls, as the plots set and read them directly; the
// drawing operations keep CurrentX/CurrentY and hand the work to the realisation.
class PlotSurface {
 public:
  virtual ~PlotSurface() = default;

  float ScaleLeft = 0;
  float ScaleTop = 0;
  float ScaleWidth = 0;
  float ScaleHeight = 0;
  Rgb ForeColor = 0;
  Rgb BackColor = rgb(255, 255, 255);
  Rgb FillColor = 0;
  int16_t FillStyle = 1;  // 0 solid, 1 transparent
  int16_t DrawStyle = 0;  // 0 solid outline, 5 no outline
  int16_t DrawWidth = 1;  // pixels
  float CurrentX = 0;
  float CurrentY = 0;
  PlotFont Font;
  bool FontTransparent = true;
  // Printer only: 1 = twips, 3 = pixels; the device resolution in twips per pixel.
  int16_t ScaleMode = 3;
  float TwipsPerPixelX = 15;
  float TwipsPerPixelY = 15;

  DrawingState drawingState() const {
    return {ForeColor, BackColor, FillColor, FillStyle, DrawStyle, DrawWidth, Font, FontTransparent};
  }
  void setDrawingState(const DrawingState& s) {
    ForeColor = s.ForeColor, BackColor = s.BackColor, FillColor = s.FillColor;
    FillStyle = s.FillStyle, DrawStyle = s.DrawStyle, DrawWidth = s.DrawWidth;
    Font = s.Font, FontTransparent = s.FontTransparent;
  }

  virtual SurfaceKind kind() const = 0;
  bool isPrinter() const { return kind() == SurfaceKind::Printer; }

  // Clears to BackColor; CurrentX = CurrentY = 0.
  void Cls();
  // Makes what was drawn so far visible.
  void Refresh() { doRefresh(); }
  // Segment from (x1, y1) to (x2, y2) with the current DrawWidth.
  void Line(float x1, float y1, float x2, float y2, Rgb colour);
  // Continued segment from (CurrentX, CurrentY).
  void LineTo(float x2, float y2, Rgb colour);
  // Outline of the axis-parallel rectangle.
  void Box(float x1, float y1, float x2, float y2, Rgb colour);
  // The rectangle filled with colour, border and inside alike.
  void FilledBox(float x1, float y1, float x2, float y2, Rgb colour);
  // Ellipse with horizontal semi-axis r and vertical r·aspect, outlined in colour and
  // filled with FillColor when FillStyle is 0.
  void Circle(float cx, float cy, float r, Rgb colour, float aspect = 1.0f);
  // Closed polygon, outlined with ForeColor per DrawStyle/DrawWidth, filled per FillStyle.
  void Polygon(const PlotPoint* points, int count);
  // Text (UTF-8) at (CurrentX, CurrentY) in Font and ForeColor; CurrentY moves down one line.
  void Print(std::string_view text);
  virtual float TextWidth(std::string_view text) const = 0;
  virtual float TextHeight(std::string_view text) const = 0;

  // Limits drawing to a rectangle in surface units (a picture inside a page); null
  // lifts the limit. Surfaces that cannot clip ignore it.
  struct ClipRect {
    float left, top, right, bottom;
  };
  virtual void setClip(const ClipRect* clip) { (void)clip; }

 protected:
  virtual void doCls() = 0;
  virtual void doRefresh() = 0;
  virtual void doLine(float x1, float y1, float x2, float y2, Rgb colour) = 0;
  virtual void doBox(float x1, float y1, float x2, float y2, Rgb colour, bool filled) = 0;
  virtual void doCircle(float cx, float cy, float r, Rgb colour, float aspect) = 0;
  virtual void doPolygon(const PlotPoint* points, int count) = 0;
  virtual void doPrint(std::string_view text) = 0;
};

// The drawing rectangle of a plot: the picture's scale on screen, or the caller's twips
// rectangle converted to printer pixels. The height is a whole number.
struct PlotRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
};
PlotRect DrawingRect(const PlotSurface& surface, int16_t left, int16_t top, int16_t width, int16_t height);

// Rounds a plot coordinate to a whole pixel, halves to even.
int PixelOf(double v);

}  // namespace delvaris
