#pragma once

#include "model/number_locale.h"
#include "model/wafer.h"
#include "plots/plot_surface.h"

namespace delvaris {

// Appends a printed summary of a map (remarks, size, statistics and a footer with the
// program's name) below a picture, for the clipboard copy of a plot window. The
// picture is in twips; its owner makes room for the height that DrawWaferData adds.
class viewbitmap {
 public:
  explicit viewbitmap(const NumberLocale& locale) : locale_(locale) {}

  void BitmapObj(PlotSurface* picture) { picture_ = picture; }
  void WaferObj(const wafer* map) { map_ = map; }

  // Twips the summary adds below a picture of this width.
  static int HeightAdded(float widthTwips);
  // Draws the summary below a picture that was widthTwips × heightTwips before.
  void DrawWaferData(float widthTwips, float heightTwips);
  // Transparent text, twips, thin solid lines, solid white fill, black.
  void Resetbitobj();

 private:
  void drawBlock(float x, float y, const char* title, const char* const* captions, const std::string* values,
                 int rows);
  void drawText(float x, float y, const std::string& text, float width);

  NumberLocale locale_;
  PlotSurface* picture_ = nullptr;
  const wafer* map_ = nullptr;
};

}  // namespace delvaris
