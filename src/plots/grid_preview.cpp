/*
 * Previews the two viewing angles of the 3D plot on a flat grid of 10 by 10 cells, painted from
 * the back row to the front. The scale comes from the picture's width alone.
 */
#include "plots/grid_preview.h"

#include <cmath>

#include "plots/palette.h"

namespace delvaris {

void DrawGridPreview(PlotSurface& picture, float rotation, float inclination) {
  picture.Cls();
  const double toRadians = 4 * std::atan(1.0) / 180;
  const double a = rotation * toRadians, t = inclination * toRadians;
  const float W = picture.ScaleWidth - 2, H = picture.ScaleHeight - 2;
  const float L = picture.ScaleLeft, T = picture.ScaleTop;
  constexpr int n = 5, m = 5;
  constexpr float step = 5;
  const double denominator = 25 * std::cos(a) + 25 * std::sin(a);
  // Written as a negated comparison so that a NaN angle also ends here, with the picture already
  // cleared. At rotation 0 the denominator is 25, so W = 100 gives S = 2.
  if (!(std::fabs(denominator) > 0)) return;
  const double S = (W / 2) / denominator;
  // Page position of grid point (i, r) at height 0, as the 3D plot places it.
  auto at = [&](int i, int r) {
    const double u = n - i;
    const double x = L + W / 2 + S * (u * step * std::cos(a) - r * step * std::sin(a));
    const double y = T + H - std::sin(t) * S * ((m + r) * step * std::cos(a) + (n + u) * step * std::sin(a));
    return PlotPoint{PixelOf(x), PixelOf(y)};
  };
  picture.DrawStyle = 0;
  picture.DrawWidth = 1;
  picture.FillStyle = 0;
  picture.ForeColor = PaletteColour(kBlack);
  for (int k = 0; k < 2 * m; ++k) {
    const int r0 = m - k, r1 = m - k - 1;
    for (int i = 0; i < 2 * n; ++i) {
      // The last cell painted is red; its corner at i = 10, r = −5 has height 0 on the page and
      // marks the front of the grid.
      picture.FillColor = PaletteColour(i == 9 && k == 9 ? kRed : kWhite);
      const PlotPoint cell[4] = {at(i, r0), at(i + 1, r0), at(i + 1, r1), at(i, r1)};
      picture.Polygon(cell, 4);
    }
  }
  if (!picture.isPrinter()) picture.Refresh();
}

}  // namespace delvaris
