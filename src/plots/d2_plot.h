#pragma once

#include <cstdint>

#include "model/wafer.h"
#include "plots/interpolation.h"
#include "plots/plot_surface.h"

namespace delvaris {

inline constexpr int16_t kColouredStyle = 5;  // ten colour classes; other styles: sigma classes

// The 2D map: the measured area as a raster of cells coloured by their interpolated
// value, optionally with a plus (above the mean) or minus mark at every site. On screen
// it clears the picture and shows row by row; on the printer it draws into the twips
// rectangle left/top/width/height without clearing. With the coloured style a non-zero
// sigmarange covers the whole wafer instead of the test circle.
void D2Plot(wafer& w, PlotSurface& PLOT, float resx, int16_t PlotStyle, float sigmarange, bool marked_sites,
            int16_t left = 0, int16_t top = 0, int16_t width = 0, int16_t height = 0,
            Interpolator::Search search = Interpolator::Search::Index);

}  // namespace delvaris
