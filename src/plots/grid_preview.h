#pragma once

#include "plots/plot_surface.h"

namespace delvaris {

// The small picture of the 3D plot's base grid that the option dialogs show: a flat
// 10 × 10 grid turned by rotation and tilted by inclination (degrees), white cells with
// black edges and one red corner cell that shows which way the grid lies.
void DrawGridPreview(PlotSurface& picture, float rotation, float inclination);

}  // namespace delvaris
