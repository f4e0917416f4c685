#include "model/wafer.h"

#include <algorithm>
#include <cmath>

#include "model/rounding.h"

namespace delvaris {

namespace {

std::size_t tableSize(float n) {
  const double r = roundHalfEven(n);
  if (!(r > 0.0)) return 1;  // index 0 always exists
  return static_cast<std::size_t>(std::min(r, static_cast<double>(wafer::kMaxSites))) + 1;
}

// Floor of the value scale when upper and lower limit coincide.
float flatScaleFloor(float limit) {
  const double factor = limit >= 0.0f ? 0.9 : 1.1;
  return static_cast<float>(limit * factor - 0.001);
}

HiLoValue hiLoOf(float upper, float lower) {
  const float sum = upper + lower;
  if (sum == 0.0f) return HiLoValue::integerZero();
  const float diff = upper - lower;
  return HiLoValue::single(std::fabs(diff / sum) * 100.0f);
}

}  // namespace

void wafer::reset() {
  FW_Negativ = false;
  FW_NUll = false;
  NextPoint = 1.0f;
  Nop = 0.0f;
  sites_ = 0;
  gridValue_.assign(2, 0.0f);
  ContourMsgPending = true;
  mini = maxi = mean = StdDev = range = maximal = minimal = 0.0f;
  HiLo = HiLoValue::integerZero();
  low = -0.001f;
}

void wafer::SetNop(float n) {
  Nop = n;
  const std::size_t size = tableSize(n);
  gridX_.assign(size, 0.0f);
  gridY_.assign(size, 0.0f);
  gridValue_.assign(size, 0.0f);
  sites_ = static_cast<int>(size) - 1;
}

void wafer::storeSite(std::size_t i, float x, float y, float z) {
  // The tables may be shorter than Nop says (reset keeps no positions): never write past them.
  if (i >= gridValue_.size() || i >= gridX_.size() || i >= gridY_.size()) return;
  gridX_[i] = x;
  gridY_[i] = y;
  if (IsZeroValue(z)) {
    z = 0.0f;
    FW_NUll = true;
  } else if (z < 0.0f) {
    FW_Negativ = true;
  }
  gridValue_[i] = z;
}

void wafer::SetGridValue(float x, float y, float z) {
  if (NextPoint > Nop) return;
  // NextPoint only ever holds whole numbers (from 1, in steps of 1): no rounding needed.
  storeSite(static_cast<std::size_t>(NextPoint), x, y, z);
  NextPoint += 1.0f;
}

void wafer::SetGridValueD(int16_t i, float x, float y, float z) {
  if (i > Nop || i < 0) return;
  storeSite(static_cast<std::size_t>(i), x, y, z);
}

void wafer::OverwriteGridValue(int16_t i, float x, float y, float z) {
  if (i < 0) return;
  storeSite(static_cast<std::size_t>(i), x, y, z);
}

float wafer::GetGridValue(int16_t i, std::array<float, 3>& xy) const {
  const auto k = static_cast<std::size_t>(i);
  if (i < 0 || k >= gridValue_.size()) {
    xy[1] = xy[2] = 0.0f;
    return 0.0f;
  }
  xy[1] = k < gridX_.size() ? gridX_[k] : 0.0f;
  xy[2] = k < gridY_.size() ? gridY_[k] : 0.0f;
  return gridValue_[k];
}

void wafer::MaxMin() {
  const float n = Nop;
  const float first = gridValue_.size() > 1 ? gridValue_[1] : 0.0f;
  mini = maxi = first;
  HiLo = HiLoValue::integerZero();
  range = mean = StdDev = 0.0f;
  low = -0.001f;

  // Only sites that exist in the tables take part.
  const std::size_t last = std::min(tableSize(n), gridValue_.size()) - 1;
  double sum = 0.0;
  for (float i = 1.0f; i <= n; i += 1.0f) {
    const auto k = static_cast<std::size_t>(roundHalfEven(i));
    if (k > last) break;
    const float v = gridValue_[k];
    sum += v;
    if (v > maxi) maxi = v;
    if (v < mini) mini = v;
  }
  maximal = maxi;
  minimal = mini;
  if (n > 0.0f) {
    mean = static_cast<float>(sum / n);
    range = maxi - mini;
    HiLo = hiLoOf(maxi, mini);
    low = maxi != mini ? mini : flatScaleFloor(mini);
  }
  if (n >= 2.0f) {
    double q = 0.0;
    for (std::size_t k = 1; k <= last && static_cast<float>(k) <= n; ++k) {
      const double d = static_cast<double>(gridValue_[k]) - static_cast<double>(mean);
      q += d * d;
    }
    StdDev = static_cast<float>(std::sqrt(q / (static_cast<double>(n) - 1.0)));
  }
}

void wafer::setMaximalMinial(float upper, float lower) {
  maximal = upper;
  range = upper - lower;
  minimal = lower;
  HiLo = hiLoOf(upper, lower);
  low = upper != lower ? lower : flatScaleFloor(lower);
}

void wafer::rotate(float angle) {
  const float twoPi = 2.0f * Pi;
  const float turn = angle * Pi / 180.0f;
  for (int k = 1; k <= sites_; ++k) {
    const float x = gridX_[k], y = gridY_[k];
    const float r = std::sqrt(x * x + y * y);
    float phi = 0.0f;  // a site at the centre stays there whatever its angle
    if (x > 0.0f) {
      phi = std::atan(y / x);
    } else if (x < 0.0f) {
      phi = std::atan(y / x) + Pi;
    } else if (y > 0.0f) {
      phi = Pi / 2.0f;
    } else if (y < 0.0f) {
      phi = 3.0f * Pi / 2.0f;
    }
    float theta = phi - turn;
    // Whole turns only while they change theta: a huge angle must not loop for ever.
    while (theta > twoPi && theta - twoPi != theta) theta -= twoPi;
    while (theta < 0.0f && theta + twoPi != theta) theta += twoPi;
    gridX_[k] = r * std::cos(theta);
    gridY_[k] = r * std::sin(theta);
  }
}

bool wafer::MoveGrid(float dx, float dy) {
  const float limit = test_diam / 2.0f;
  for (int k = 1; k <= sites_; ++k) {
    const float x = gridX_[k] + dx, y = gridY_[k] + dy;
    if (!(std::sqrt(x * x + y * y) <= limit)) return false;
  }
  for (int k = 1; k <= sites_; ++k) {
    gridX_[k] += dx;
    gridY_[k] += dy;
  }
  return true;
}

// 0 - v rather than -v: a site on the axis keeps +0, so no "-0" reaches a file.
void wafer::mirror_X() {
  for (int k = 1; k <= sites_; ++k) gridY_[k] = 0.0f - gridY_[k];
}

void wafer::mirror_Y() {
  for (int k = 1; k <= sites_; ++k) gridX_[k] = 0.0f - gridX_[k];
}

void wafer::radial_zone_average() {
  if (!(Nop > 3.0f)) return;
  const int n = sites_;
  const int zones = static_cast<int>(roundHalfEven((std::sqrt(Nop) + 1.0f) / 2.0f + 0.4999f));
  if (zones < 1) return;
  const float width = test_diam / static_cast<float>(2 * zones - 1);
  // Zone z holds (z - 0.5)·w < r <= (z + 0.5)·w, the last zone everything beyond. Bound z's
  // outer edge is bound z + 1's inner one, so a site's zone is the first whose outer bound
  // it does not pass; a guess from r / w and a step or two to the exact bounds find it.
  auto outer = [width](int z) { return (static_cast<float>(z) + 0.5f) * width; };
  std::vector<int> zoneOf(static_cast<std::size_t>(n) + 1, -1);
  std::vector<float> sum(static_cast<std::size_t>(zones), 0.0f);
  std::vector<int> count(static_cast<std::size_t>(zones), 0);
  for (int k = 1; k <= n; ++k) {
    const float r = std::sqrt(gridX_[k] * gridX_[k] + gridY_[k] * gridY_[k]);
    if (!(r > -0.5f * width)) continue;  // NaN: in no zone
    const float guess = r / width - 0.5f;
    int z = guess > 0.0f && guess < static_cast<float>(zones) ? static_cast<int>(std::ceil(guess)) : 0;
    if (guess >= static_cast<float>(zones)) z = zones - 1;
    z = std::min(z, zones - 1);
    while (z > 0 && r <= outer(z - 1)) --z;
    while (z < zones - 1 && r > outer(z)) ++z;
    zoneOf[k] = z;
    // Summed in index order within each zone, as a pass per zone would.
    sum[z] += gridValue_[k];
    ++count[z];
  }
  for (int k = 1; k <= n; ++k) {
    const int z = zoneOf[k];
    if (z < 0) continue;
    storeSite(static_cast<std::size_t>(k), gridX_[k], gridY_[k], sum[z] / static_cast<float>(count[z]));
  }
}

}  // namespace delvaris
