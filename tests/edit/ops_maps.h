#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "model/map_file.h"
#include "model/wafer.h"
#include "support/scripted_prompter.h"

namespace delvaris::test {

struct SiteSpec {
  float x, y, v;
};

// A 200 mm wafer (test circle 190 mm, notch) with the sites given, statistics made.
inline wafer mapWith(const std::vector<SiteSpec>& sites, const std::string& name = "wafer1.map",
                     float wafDiam = 200, float testDiam = 190) {
  wafer w;
  w.filename = name;
  w.WafDiam = wafDiam;
  w.WaferOrigRad = wafDiam / 2;
  w.test_diam = testDiam;
  w.flat_ratio = 1;
  w.SetNop(static_cast<float>(sites.size()));
  for (const SiteSpec& s : sites) w.SetGridValue(s.x, s.y, s.v);
  w.MaxMin();
  return w;
}

// The circular grid of (2K + 1)² sites: the centre, then K rings of 8d sites, the
// outermost on the test circle; values from value(x, y).
template <typename F>
wafer circularMap(int K, F value, const std::string& name = "wafer1.map", float testDiam = 190) {
  std::vector<SiteSpec> sites{{0, 0, value(0.0f, 0.0f)}};
  const float pi = 4.0f * std::atan(1.0f);
  for (int d = 1; d <= K; ++d) {
    const float r = testDiam / static_cast<float>(2 * K) * static_cast<float>(d);
    for (int k = 0; k < 8 * d; ++k) {
      const float t = pi / static_cast<float>(4 * d) * static_cast<float>(k);
      const float x = r * std::sin(t), y = r * std::cos(t);
      sites.push_back({x, y, value(x, y)});
    }
  }
  return mapWith(sites, name, 200, testDiam);
}

// Writes a 200 mm map of nine sites on a 3×3 lattice 20 mm apart, well inside the test
// circle, values 1…9, to path.
inline bool writeLatticeMap(const std::string& path) {
  std::vector<SiteSpec> sites;
  for (int i = 0; i < 9; ++i)
    sites.push_back({static_cast<float>(i % 3 - 1) * 20, static_cast<float>(i / 3 - 1) * 20, static_cast<float>(i + 1)});
  wafer w = mapWith(sites);
  ScriptedPrompter prompter;
  return SaveMapFile(w, path, prompter);
}

}  // namespace delvaris::test
