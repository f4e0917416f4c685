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

// True when n sites make a whole polar pattern: n = (2 rings + 1)^2 with rings the
// 16-bit rounding of (sqrt(n) - 1) / 2 (1, 9, 25, 49, …).
bool IsPolarSiteCount(int n);

// The site numbers (1-based) in the order polar instruments list their values: the
// centre, then ring by ring from the inside, each ring from its site straight above the
// centre round to its last site, then on from its first site.
std::vector<int> PolarValueOrder(int n);

// The table sites of ring m in the order an instrument visits them: the four-point
// probe turns clockwise from the left of the centre on odd rings and counter-clockwise
// on even ones; the OPUS pattern turns clockwise from straight above the centre.
std::vector<int> FourDimensionsRingOrder(int m);
std::vector<int> OpusRingOrder(int m);

// r * sin(theta) and -r * cos(theta), theta in degrees with single-precision pi;
// results below 1e-7 in magnitude become 0.
float PolarX(float thetaDegrees, float radius);
float PolarY(float thetaDegrees, float radius);

}  // namespace delvaris
