#pragma once

#include <cstdint>

#include "model/wafer.h"
#include "plots/plot_surface.h"

namespace delvaris {

// 3D styles: 1 sigma colours, 2 or 5 ten colour classes, 3 hidden wireframe, 4 wireframe.
inline constexpr int16_t k3DSigma = 1;
inline constexpr int16_t k3DPolygons = 2;
inline constexpr int16_t k3DHidden = 3;
inline constexpr int16_t k3DWire = 4;

// The map as a surface over a turned, tilted grid, drawn from the back row to the front
// so nearer cells paint over farther ones. fprint non-zero when printing.
void D3Plot(wafer& w, PlotSurface& PLOT, float resx, float resy, float fwscal, float alp2, float phi2, float thet2,
            int16_t PlotStyle, float sigmarange, int16_t fprint, int16_t left = 0, int16_t top = 0,
            int16_t width = 0, int16_t height = 0);

}  // namespace delvaris
