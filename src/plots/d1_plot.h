#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/number_locale.h"
#include "model/wafer.h"
#include "plots/plot_surface.h"

namespace delvaris {

// The profile along the diameter at angle degrees: 88 red segments from the end at
// angle (0 = the bottom of the wafer) to the opposite end, over the value axis from
// low (y0) up to maximal (deltaY). deltaX receives the horizontal step.
void D1Plot(wafer& w, PlotSurface& PLOT, int16_t angle, int16_t x0, int16_t y0, float& deltaX, int16_t deltaY,
            int16_t left = 0, int16_t top = 0, int16_t width = 0);

// The axis label texts of the 1D window: lblX(0..4) under the plot (lblX[2] stays "0"),
// lblY(0..4) from the bottom up.
struct AxisLabels1D {
  std::array<std::string, 5> lblX;
  std::array<std::string, 5> lblY;
};
AxisLabels1D Show_lblXY(const wafer& w, const NumberLocale& locale);

// Where the diameter line and the start cross go on the 1D window's sketch.
struct Indicator {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the line, shortened where it would cross the flat
  float crossLeft = 0, crossTop = 0;     // top-left corner of the cross picture
};
Indicator draw_indicator(const wafer& w, int16_t angle, float indiX, float indiY, float indilength,
                         float crossLength);

}  // namespace delvaris
