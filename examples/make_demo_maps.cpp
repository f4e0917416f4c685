// Writes the demo maps: believable measurements (a radial trend with noise) on three
// common site patterns. Deterministic, so every build gives the same files.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "model/map_file.h"

namespace {

using delvaris::wafer;

// Small deterministic generator; the standard distributions differ between libraries.
class Noise {
 public:
  // The seed must not be zero: the shifts and XORs in uniform() would keep a zero state at zero
  // and repeat 0.0 forever.
  explicit Noise(uint64_t seed) : state_(seed) {}
  // Takes the top 53 bits of the stepped state and divides by 2^53, so the result fits a double
  // exactly and lies from 0 up to, but not including, 1.
  double uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  double gaussian() {  // Box-Muller
    // Turns the range [0, 1) into (0, 1], because the logarithm of 0 would be infinite. Drawing u
    // in its own statement also fixes which of the two draws comes first, which the repeatable
    // output depends on.
    const double u = 1.0 - uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * 3.14159265358979 * uniform());
  }

 private:
  uint64_t state_;
};

struct Site {
  float x, y;
};

// The centre comes first, then each ring counterclockwise from the positive x axis. Rings of 8, 16
// and 24 sites thus give 1 + 48 = 49 sites.
std::vector<Site> polarSites(const std::vector<std::pair<double, int>>& rings) {
  std::vector<Site> sites{{0.0f, 0.0f}};
  for (const auto& [radius, count] : rings) {
    for (int k = 0; k < count; ++k) {
      const double a = 2.0 * 3.14159265358979 * k / count;
      sites.push_back({static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a))});
    }
  }
  return sites;
}

std::vector<Site> cartesianSites(double pitch, double radius) {
  std::vector<Site> sites;
  // The cast drops the fraction: 147.0 / 1.8 = 81.67 becomes 81, so the indices run from -81 to 81
  // and the centre is a grid point.
  const int steps = static_cast<int>(radius / pitch);
  for (int j = steps; j >= -steps; --j)
    for (int i = -steps; i <= steps; ++i) {
      const double x = i * pitch, y = j * pitch;
      if (x * x + y * y <= radius * radius) sites.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
  return sites;
}

struct Demo {
  std::string file;
  float waferDiam, testDiam, flatRatio;
  std::vector<Site> sites;
  std::function<double(double x, double y)> trend;
  double noise;
  std::string unit, special, equip, id, op, fab, lot, meq;
};

bool write(const Demo& d, const std::filesystem::path& folder, uint64_t seed) {
  wafer w;
  w.reset();
  w.WafDiam = d.waferDiam;
  w.WaferOrigRad = d.waferDiam / 2.0f;
  w.test_diam = d.testDiam;
  w.flat_ratio = d.flatRatio;
  w.Meas_unit = d.unit;
  w.special = d.special;
  w.equip = d.equip;
  w.wafer_ = d.id;
  w.operator_ = d.op;
  w.fab = d.fab;
  w.lot = d.lot;
  w.meq = d.meq;
  w.SetNop(static_cast<float>(d.sites.size()));
  Noise noise(seed);
  for (const Site& s : d.sites) {
    const double v = d.trend(s.x, s.y) + d.noise * noise.gaussian();
    // Keeps three decimals: 98.12345 becomes 98123.45, then 98123, then 98.123.
    w.SetGridValue(s.x, s.y, static_cast<float>(std::round(v * 1000.0) / 1000.0));
  }
  w.MaxMin();
  delvaris::SilentPrompter quiet;
  const std::string path = (folder / d.file).string();
  if (!delvaris::SaveMapFile(w, path, quiet)) {
    std::cerr << "cannot write " << path << '\n';
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
  std::error_code ec;
  // With the error code the call does not throw, and an existing folder is fine. The code is not
  // looked at; a missing folder shows when write() cannot save.
  std::filesystem::create_directories(folder, ec);

  const Demo demos[] = {
      {"demo_polar49.map", 200, 190, 1, polarSites({{31.7, 8}, {63.3, 16}, {95.0, 24}}),
       [](double x, double y) { return 98.0 + 0.0009 * (x * x + y * y) + 0.02 * x; }, 0.35,
       "Ohm/sq", "Implant anneal check", "Four-point probe 2", "W07", "MK", "Fab 3", "L2317-04", "RS probe"},
      {"demo_flat121.map", 150, 140, 0.98,
       polarSites({{11.7, 6}, {23.3, 12}, {35.0, 18}, {46.7, 24}, {58.3, 30}, {70.0, 30}}),
       [](double x, double y) { return 5200.0 - 0.035 * (x * x + y * y) + 0.8 * y; }, 6.0,
       "Angstrom", "Oxide after wet ox", "Furnace B", "W12", "TS", "Fab 1", "OX8812-12", "Ellipsometer 1"},
      {"demo_dense300.map", 300, 294, 1, cartesianSites(1.8, 147.0),
       [](double x, double y) {
         // The exponential makes a dip at the centre: 988 there, and about 1026 at a radius of 147
         // before the tilt in x and y.
         const double r2 = x * x + y * y;
         return 1000.0 + 0.0012 * r2 - 12.0 * std::exp(-r2 / 800.0) + 0.015 * (x - y);
       },
       1.5, "Angstrom", "Dense thickness map", "CVD chamber 4", "W01", "RB", "Fab 2", "PD4410-01", "Mapper 300"},
  };
  uint64_t seed = 20261215;
  // Seeds follow the order of the table, so a demo inserted in the middle changes the noise of
  // those after it.
  for (const Demo& d : demos)
    if (!write(d, folder, seed++)) return 1;
  return 0;
}
