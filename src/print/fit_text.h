#pragma once

#include <string>
#include <string_view>

#include "plots/plot_surface.h"

namespace delvaris {

// How a text cell is aligned on its x.
enum class CellAlign { Left, Centre, Right };

// Drops characters (whole UTF-8 characters) until the text's printed width fits maxWidth:
// from the end when left-aligned, from the start when right-aligned, one from each end
// when centred. The result is the first text in that order of drops that fits.
std::string FitText(const PlotSurface& surface, std::string_view text, float maxWidth, CellAlign align);

}  // namespace delvaris
