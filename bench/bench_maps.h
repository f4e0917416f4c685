#pragma once

#include <cstdint>
#include <map>

#include "model/wafer.h"

namespace delvaris::bench {

// Sites at random over a 300 mm wafer's test circle, values around 1000; one map per
// size, made once.
inline const wafer& benchMap(int sites) {
  static std::map<int, wafer> maps;
  auto it = maps.find(sites);
  if (it != maps.end()) return it->second;
  wafer& w = maps[sites];
  w.WafDiam = 300;
  w.WaferOrigRad = 150;
  w.test_diam = 294;
  w.flat_ratio = 1;
  w.SetNop(static_cast<float>(sites));
  uint32_t state = 7;
  auto unit = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  };
  for (int k = 0; k < sites;) {
    const float x = unit(), y = unit();
    if (x * x + y * y > 1) continue;
    w.SetGridValue(147 * x, 147 * y, 1000 + 10 * unit() + 0.001f * (x * x + y * y) * 20000);
    ++k;
  }
  w.MaxMin();
  return w;
}

}  // namespace delvaris::bench
