/*
 * Computes the table of ring sites and the orders in which instruments list them. The table and
 * the order functions share one numbering: site 1 is the centre and ring b holds the 8b sites from
 * (2b - 1)^2 + 1 to (2b + 1)^2. The orders hold 1-based site numbers, so a caller finds the place
 * of value i at sites[order[i] - 1].
 */
#include "import/polar_sites.h"

#include <cmath>

#include "import/import_error.h"
#include "import/number_conversion.h"

namespace delvaris {

namespace {
const float kPi = 4.0f * std::atan(1.0f);

float snapTiny(double v) { return std::fabs(v) < 1e-7 ? 0.0f : static_cast<float>(v); }

double radians(float thetaDegrees) {
  const float t = thetaDegrees * kPi / 180.0f;  // single precision, so 180 degrees is not exact
  return t;
}
}  // namespace

PolarSites BuildPolarSites(float diameter, int16_t n) {
  if (n < 1) return {};
  PolarSites sites(static_cast<std::size_t>(n));
  const double root = std::sqrt(static_cast<double>(n));
  const int rings = ToInt16((root - 1.0) / 2.0);
  // n = 1 ends here with the centre alone, before root - 1 = 0 could become a divisor.
  if (rings < 1) return sites;
  const int last = (2 * rings + 1) * (2 * rings + 1);
  // For n = 8 the root 2.83 gives 0.91, rounded to 1 ring, which needs 9 sites.
  if (last > n) throw ImportReadError("Subscript out of range");
  for (int b = 1; b <= rings; ++b) {
    // With n = 49 and a diameter of 180 the rings lie at 180 / 6 * b = 30, 60 and 90.
    const double r = diameter / (root - 1.0) * b;
    const float step = kPi / static_cast<float>(4 * b);
    float angle = 0.0f;
    for (int k = (2 * b - 1) * (2 * b - 1) + 1; k <= (2 * b + 1) * (2 * b + 1); ++k) {
      sites[static_cast<std::size_t>(k - 1)] = {static_cast<float>(r * std::sin(angle)),
                                                static_cast<float>(-r * std::cos(angle))};
      angle += step;
    }
  }
  return sites;
}

bool IsPolarSiteCount(int n) {
  if (n < 1) return false;
  const int rings = ToInt16((std::sqrt(static_cast<double>(n)) - 1.0) / 2.0);
  return (2 * rings + 1) * (2 * rings + 1) == n;
}

std::vector<int> PolarValueOrder(int n) {
  std::vector<int> order;
  if (n < 1) return order;
  order.reserve(static_cast<std::size_t>(n));
  order.push_back(1);
  for (int b = 1; (2 * b + 1) * (2 * b + 1) <= n; ++b) {
    const int first = (2 * b - 1) * (2 * b - 1) + 1;
    // Half a ring further on than the table's start: ring 1 comes out as 6, 7, 8, 9, 2, 3, 4, 5.
    for (int k = 0; k < 8 * b; ++k) order.push_back(first + (k + 4 * b) % (8 * b));
  }
  return order;
}

namespace {
// Sites from first to last, stepping down or up, appended to order.
void appendRun(std::vector<int>& order, int first, int last) {
  const int step = first <= last ? 1 : -1;
  // The end test follows the append, so both ends are included and a run of one site works.
  for (int k = first;; k += step) {
    order.push_back(k);
    if (k == last) break;
  }
}
}  // namespace

std::vector<int> FourDimensionsRingOrder(int m) {
  std::vector<int> order;
  // The table runs counter-clockwise, so counting down turns clockwise. For m = 1 left is 8 and
  // the order is 8 down to 2, then 9; for m = 2 left is 22 and the order is 23 to 25, then 10 to
  // 22.
  const int first = (2 * m - 1) * (2 * m - 1) + 1, last = (2 * m + 1) * (2 * m + 1), left = 4 * m * m + 2 * m + 2;
  if (m % 2 == 1) {
    appendRun(order, left, first);
    appendRun(order, last, left + 1);
  } else {
    appendRun(order, left + 1, last);
    appendRun(order, first, left);
  }
  return order;
}

std::vector<int> OpusRingOrder(int m) {
  std::vector<int> order;
  const int first = (2 * m - 1) * (2 * m - 1) + 1, last = (2 * m + 1) * (2 * m + 1), top = 4 * m * m + 2;
  // For m = 1 top is 6, giving 6, 5, 4, 3, 2, 9, 8, 7.
  appendRun(order, top, first);
  appendRun(order, last, top + 1);
  return order;
}

float PolarX(float thetaDegrees, float radius) {
  return snapTiny(radius * std::sin(radians(thetaDegrees)));
}

float PolarY(float thetaDegrees, float radius) {
  return snapTiny(-radius * std::cos(radians(thetaDegrees)));
}

}  // namespace delvaris
