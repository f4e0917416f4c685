#pragma once

#include <cmath>
#include <functional>

#include "model/wafer.h"

namespace delvaris::test {

// A polar grid of sites (centre plus rings of 8·ring sites) with values from f(x, y).
inline wafer polarMap(int rings, float waferDiam, float testDiam, float flatRatio,
                      const std::function<float(float, float)>& f) {
  int count = 1;
  for (int r = 1; r <= rings; ++r) count += 8 * r;
  wafer w;
  w.WafDiam = waferDiam;
  w.WaferOrigRad = waferDiam / 2;
  w.test_diam = testDiam;
  w.flat_ratio = flatRatio;
  w.SetNop(static_cast<float>(count));
  w.SetGridValue(0, 0, f(0, 0));
  for (int r = 1; r <= rings; ++r) {
    const float radius = testDiam / 2 * 0.95f * static_cast<float>(r) / static_cast<float>(rings);
    for (int k = 0; k < 8 * r; ++k) {
      const double a = 2 * 3.14159265358979 * k / (8 * r);
      const auto x = static_cast<float>(radius * std::cos(a));
      const auto y = static_cast<float>(radius * std::sin(a));
      w.SetGridValue(x, y, f(x, y));
    }
  }
  w.MaxMin();
  return w;
}

// Three sites on a 200 mm wafer: too few to interpolate, enough to mark.
inline wafer threeSiteMap(float flatRatio = 1) {
  wafer w;
  w.WafDiam = 200;
  w.WaferOrigRad = 100;
  w.test_diam = 190;
  w.flat_ratio = flatRatio;
  w.SetNop(3);
  w.SetGridValue(0, 0, 1);
  w.SetGridValue(10, 0, 2);
  w.SetGridValue(0, 10, 3);
  w.MaxMin();
  return w;
}

}  // namespace delvaris::test
