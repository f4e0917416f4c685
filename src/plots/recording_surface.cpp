/*
 * Turns each drawing hook into an entry appended to `calls`. The hooks go through record, which
 * snapshots the surface state first, and then fill in the arguments their operation has; the other
 * fields keep their defaults.
 */
#include "plots/recording_surface.h"

namespace delvaris {

float RecordingSurface::TextWidth(std::string_view text) const {
  // Counts bytes, not glyphs: at size 8 each byte is 6 wide, so "abcd" measures 24.
  return static_cast<float>(text.size()) * Font.size * 0.75f;
}

float RecordingSurface::TextHeight(std::string_view) const { return Font.size * 1.5f; }

// Returns copies in drawing order, so later drawing leaves the result unchanged.
std::vector<SurfaceCall> RecordingSurface::callsOf(SurfaceOp op) const {
  std::vector<SurfaceCall> out;
  for (const SurfaceCall& c : calls)
    if (c.op == op) out.push_back(c);
  return out;
}

SurfaceCall& RecordingSurface::record(SurfaceOp op) {
  SurfaceCall c;
  c.op = op;
  c.state = drawingState();
  c.currentX = CurrentX;
  c.currentY = CurrentY;
  calls.push_back(std::move(c));
  // This reference lasts only until `calls` next grows or is cleared, so callers fill the entry in
  // at once.
  return calls.back();
}

void RecordingSurface::doCls() { record(SurfaceOp::Cls); }
void RecordingSurface::doRefresh() { record(SurfaceOp::Refresh); }

void RecordingSurface::doLine(float x1, float y1, float x2, float y2, Rgb colour) {
  SurfaceCall& c = record(SurfaceOp::Line);
  c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2, c.colour = colour;
}

void RecordingSurface::doBox(float x1, float y1, float x2, float y2, Rgb colour, bool filled) {
  SurfaceCall& c = record(filled ? SurfaceOp::FilledBox : SurfaceOp::Box);
  c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2, c.colour = colour;
}

void RecordingSurface::doCircle(float cx, float cy, float r, Rgb colour, float aspect) {
  SurfaceCall& c = record(SurfaceOp::Circle);
  c.x1 = cx, c.y1 = cy, c.x2 = r, c.colour = colour, c.aspect = aspect;
}

void RecordingSurface::doPolygon(const PlotPoint* points, int count) {
  SurfaceCall& c = record(SurfaceOp::Polygon);
  // Copies the points, so the entry doesn't depend on the caller's array afterwards.
  c.points.assign(points, points + count);
}

void RecordingSurface::doPrint(std::string_view text) { record(SurfaceOp::Print).text = std::string(text); }

}  // namespace delvaris
