/*
 * Generates the site coordinates of new circular, cartesian and user grids, and holds the rules
 * for the number boxes that size them. The cartesian list and its count run through one shared
 * loop, so a count can be had without building the list. Nothing here keeps state between calls.
 */
#include "edit/grid_generation.h"

#include <cmath>

#include "model/number_text.h"
#include "model/rounding.h"

namespace delvaris {

namespace {

// The cartesian loops, shared by the generator and the count so the two never differ.
template <typename Visit>
void walkCartesian(int resX, int resY, float testDiam, Visit&& visit) {
  // The boxes never hand over 0; a zero here would only divide by zero.
  float c = static_cast<float>(resX == 0 ? 1 : resX);
  const float b = static_cast<float>(resY == 0 ? 1 : resY);
  const float t = testDiam;
  // Two extra steps let the loops start outside the circle; the radius test drops the surplus. For
  // t = 300 and c = 10, nx is 17 and x runs from 175 down to -155.
  int nx = static_cast<int>(roundHalfEven(t / (2.0f * c) + 2.0f));
  const int ny = static_cast<int>(roundHalfEven(t / (2.0f * b) + 2.0f));
  // Caps the columns at 200 and widens the x pitch to match: t = 300 with resX 1 would give nx =
  // 152, so nx becomes 100 and c becomes 2.
  if (nx > 100) {
    nx = 100;
    c = static_cast<float>(roundHalfEven(t / 196.0f));
  }
  const double limit = 1.01 * (static_cast<double>(t) / 2.0) * (static_cast<double>(t) / 2.0);
  for (int i = 0; i <= 2 * ny - 1; ++i) {
    const float y = b / 2.0f + static_cast<float>(ny - i) * b;
    for (int j = 0; j <= 2 * nx - 1; ++j) {
      const float x = c / 2.0f + static_cast<float>(nx - j) * c;
      const double r2 = static_cast<double>(x) * x + static_cast<double>(y) * y;
      if (r2 < limit) visit(x, y);
    }
  }
}

}  // namespace

// A point exactly on the limit counts as inside here, while walkCartesian leaves it out.
bool InsideTestCircle(float x, float y, float testDiam) {
  const double r = static_cast<double>(testDiam) / 2.0;
  return static_cast<double>(x) * x + static_cast<double>(y) * y <= 1.01 * r * r;
}

std::vector<GridPoint> MakeCircularGrid(int n, float testDiam) {
  std::vector<GridPoint> points;
  if (n < 1) return points;
  points.reserve(static_cast<std::size_t>(n));
  const float root = std::sqrt(static_cast<float>(n));
  // Ring d holds 8d sites, so n = 25 gives root 5 and 2 rings: 1 + 8 + 16. For n = 1 there are no
  // rings, and the division by root - 1 is never reached.
  const int rings = static_cast<int>(roundHalfEven((root - 1.0f) / 2.0f));
  points.push_back({0.0f, 0.0f});
  const float pi = 4.0f * std::atan(1.0f);
  std::vector<GridPoint> ring;
  for (int d = 1; d <= rings; ++d) {
    const float r = testDiam / (root - 1.0f) * static_cast<float>(d);
    const float step = pi / (4.0f * static_cast<float>(d));
    ring.clear();
    float theta = 0.0f;
    for (int k = 0; k < 8 * d; ++k) {
      ring.push_back({r * std::sin(theta), -r * std::cos(theta)});
      // The angle is summed in float; computing it as k * step could change the last bits of the
      // coordinates.
      theta += step;
    }
    // From the top point round counter-clockwise: k = 4d … 8d − 1, then 0 … 4d − 1.
    for (int k = 4 * d; k < 8 * d; ++k) points.push_back(ring[static_cast<std::size_t>(k)]);
    for (int k = 0; k < 4 * d; ++k) points.push_back(ring[static_cast<std::size_t>(k)]);
  }
  return points;
}

std::vector<GridPoint> MakeCartesianGrid(int resX, int resY, float testDiam) {
  std::vector<GridPoint> points;
  walkCartesian(resX, resY, testDiam, [&](float x, float y) { points.push_back({x, y}); });
  return points;
}

int CountCartesianSites(int resX, int resY, float testDiam) {
  int count = 0;
  walkCartesian(resX, resY, testDiam, [&](float, float) { ++count; });
  return count;
}

// All n sites start at (0, 0); a negative n gives an empty list.
std::vector<GridPoint> MakeUserGrid(int n) { return std::vector<GridPoint>(static_cast<std::size_t>(n < 0 ? 0 : n)); }

ResolutionEntry ResolutionBoxRule(std::string_view text, const NumberLocale& locale) {
  if (text.empty()) return {std::nullopt, 1};
  if (!IsWholeNumberText(text, locale)) return {std::string("1"), 1};
  // The dereference relies on the whole-number check above having passed.
  const double v = *locale.toNumber(text);
  if (v == 0.0) return {std::string("1"), 1};
  return {std::nullopt, static_cast<int>(v)};
}

std::optional<std::string> UserBoxRule(std::string_view text, const NumberLocale& locale) {
  // Unlike the resolution boxes, a 0 is left standing here.
  if (!text.empty() && !IsWholeNumberText(text, locale)) return std::string("1");
  return std::nullopt;
}

}  // namespace delvaris
