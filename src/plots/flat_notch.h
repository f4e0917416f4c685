#pragma once

#include <string>

#include "model/wafer.h"
#include "plots/plot_surface.h"

namespace delvaris {

// The small wafer outline with its flat or notch beside a plot, turned by phi and tilted
// by thet (degrees; thet 90 looks from straight above, phi 0 puts the mark at the
// bottom). For a notch the frame caption, when given, becomes "Notch".
void FlatNotchShow(const wafer& w, std::string* FNLabel, PlotSurface& FNPic, float cx, float cy, float halb_a,
                   float phi, float thet);

}  // namespace delvaris
