#pragma once

#include <cstdint>
#include <vector>

namespace delvaris {

struct PolarSite {
  float x = 0.0f;  // mm
  float y = 0.0f;  // mm
};

// Site k (1-based) is element k - 1.
using PolarSites = std::vector<PolarSite>;

// The centre and rings of 8, 16, 24, … sites at equal radial spacing, the outermost at
// half the diameter when n = (2 rings + 1)^2. Each ring starts straight below the centre
// and runs counter-clockwise. n < 1 gives an empty table; throws ImportReadError when
// n is too small for the rings it implies (8 or 24 sites) instead of writing past it.
PolarSites BuildPolarSites(float diameter, int16_t n);

// r * sin(theta) and -r * cos(theta), theta in degrees with single-precision pi;
// results below 1e-7 in magnitude become 0.
float PolarX(float thetaDegrees, float radius);
float PolarY(float thetaDegrees, float radius);

}  // namespace delvaris
