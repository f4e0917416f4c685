#pragma once

#include <optional>

#include "edit/site_editor.h"
#include "plots/ui/option_fields.h"

namespace delvaris {

// The editor's picture PLOT: the wafer outline or a preview plot, with the site markers
// and the selection marker painted over it. Markers are painted, not made as widgets,
// so a map of any size costs only what is on screen; each has its hint as tool tip.
class SitePicture final : public PreviewPicture {
  Q_OBJECT
 public:
  SitePicture(QWidget* parent, const SiteEditor& editor, QSize size);

  // The wafer outline with the flat's chord (the picture's background).
  void drawOutline();
  // The preview plot of the visible sites.
  void drawPreview();
  void setSelected(std::optional<std::size_t> row);
  std::optional<std::size_t> selected() const { return selected_; }
  // The row whose marker lies under a point of the picture, if markers are shown.
  std::optional<std::size_t> markerAt(QPoint p) const;
  // Where a row's marker sits, by the marker geometry.
  QRect markerRect(std::size_t row, int grow = 0) const;

 signals:
  void markerClicked(int row);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  const SiteEditor& editor_;
  std::optional<std::size_t> selected_;
};

}  // namespace delvaris
