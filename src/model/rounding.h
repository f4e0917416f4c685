#pragma once

#include <cmath>
#include <cstdint>

namespace delvaris {

// Wherever a real number becomes a whole number the program rounds to nearest,
// halves to even (banker's rounding), as the default FP rounding mode does.
inline double roundHalfEven(double v) { return std::nearbyint(v); }

// The same, clamped into a 16-bit count or index so no caller can overflow.
inline int16_t roundToInt16(double v) {
  const double r = roundHalfEven(v);
  if (!(r >= -32768.0)) return -32768;  // also NaN
  if (r > 32767.0) return 32767;
  return static_cast<int16_t>(r);
}

}  // namespace delvaris
