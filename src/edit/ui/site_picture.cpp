/*
 * Draws a wafer picture in two layers and answers the mouse over it. drawOutline() or
 * drawPreview() fills the background, and paintEvent() puts the markers and the selection frame on
 * top from the editor's current rows. Painting, tool tips and clicks share markerRect(), so what
 * is seen and what is hit agree.
 */
#include "edit/ui/site_picture.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "edit/marker_geometry.h"
#include "model/rounding.h"
#include "plots/d2_plot.h"
#include "plots/palette.h"

namespace delvaris {

namespace {

const QColor kMarker(0, 0, 128);
const QColor kSelection(255, 0, 0);

}  // namespace

SitePicture::SitePicture(QWidget* parent, const SiteEditor& editor, QSize size)
    : PreviewPicture(parent, QStringLiteral("PLOT"), size), editor_(editor) {
  setMouseTracking(false);
}

// The flat is a chord k * r below the centre. A width and height of 300 give r = 135; a flat ratio
// of 0.9 gives k = 0.8 and half = 81, so the chord runs from x 69 to 231 at y 258. The box wipes
// out the arc below it and must come before the line.
void SitePicture::drawOutline() {
  draw([this](PlotSurface& pic) {
    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    const float cx = static_cast<float>(roundHalfEven(w / 2.0f));
    const float cy = static_cast<float>(roundHalfEven(h / 2.0f));
    const float r = w / 2.0f - 15.0f;
    pic.Circle(cx, cy, r, PaletteColour(0));
    if (editor_.EditorFlatRatio != 1.0f) {
      const float k = 2.0f * editor_.EditorFlatRatio - 1.0f;
      const float half = r * std::sqrt(1.0f - k * k);
      pic.FilledBox(cx - half, cy + k * r, cx + half, h, pic.BackColor);
      pic.Line(cx - half, cy + k * r, cx + half, cy + k * r, PaletteColour(12));
    }
  });
  update();
}

void SitePicture::drawPreview() {
  wafer w = editor_.previewWafer();
  // A diameter of 200 gives a step of 4; a diameter of 0 would give 0, so 1 is used instead.
  const float step = w.WafDiam / 50.0f;
  draw([&](PlotSurface& pic) { D2Plot(w, pic, step == 0.0f ? 1.0f : step, kColouredStyle, 1.0f, false); });
  update();
}

void SitePicture::setSelected(std::optional<std::size_t> row) {
  selected_ = row;
  update();
}

// row must be below rows().size(). A marker size of 6 with grow 2 gives 8 and half 4, one pixel
// more on each side.
QRect SitePicture::markerRect(std::size_t row, int grow) const {
  const MarkerGeometry g(editor_.EditorWafDiam, static_cast<float>(width()), static_cast<float>(height()));
  const SiteRow& r = editor_.rows()[row];
  const MarkerPoint p = g.at(r.x, r.y);
  const int size = editor_.markerSize() + grow;
  const int half = static_cast<int>(roundHalfEven(size / 2.0));
  return QRect(p.x - half, p.y - half, size, size);
}

std::optional<std::size_t> SitePicture::markerAt(QPoint p) const {
  if (!editor_.showSites) return std::nullopt;
  const auto& rows = editor_.rows();
  for (std::size_t i = rows.size(); i-- > 0;)  // the last painted lies on top
    if (!rows[i].hidden && rows[i].marker && markerRect(i).contains(p)) return i;
  return std::nullopt;
}

void SitePicture::paintEvent(QPaintEvent* event) {
  PreviewPicture::paintEvent(event);
  QPainter painter(this);
  const auto& rows = editor_.rows();
  if (editor_.showSites) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (!rows[i].hidden && rows[i].marker) painter.fillRect(markerRect(i), kMarker);
  }
  // The selection is framed even when showSites is off. The range test covers rows removed since
  // setSelected().
  if (selected_ && *selected_ < rows.size() && !rows[*selected_].hidden) {
    painter.setPen(kSelection);
    // drawRect() with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // hence the -1.
    painter.drawRect(markerRect(*selected_, 2).adjusted(0, 0, -1, -1));
  }
}

bool SitePicture::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    std::optional<std::size_t> row = markerAt(help->pos());
    if (!row && selected_ && markerRect(*selected_, 2).contains(help->pos())) row = selected_;
    if (row)
      QToolTip::showText(help->globalPos(), qtext(editor_.hintText(*row)), this);
    else
      QToolTip::hideText();
    return true;
  }
  return PreviewPicture::event(event);
}

void SitePicture::mousePressEvent(QMouseEvent* event) {
  if (const auto row = markerAt(event->position().toPoint())) emit markerClicked(static_cast<int>(*row));
  PreviewPicture::mousePressEvent(event);
}

}  // namespace delvaris
