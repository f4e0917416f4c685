#pragma once

#include <array>
#include <string>

#include "model/number_locale.h"
#include "model/wafer.h"
#include "plots/palette.h"

namespace delvaris {

// The value scale of the coloured plots. With user limits that differ from the data the
// scale grows by an eighth of the user range at both ends, so the top class holds the
// values above the upper limit and the bottom class those below the lower limit.
struct ValueScale {
  bool clipped = false;
  float top = 0;
  float bottom = 0;
  float low = 0;  // floor: the height of points outside the measured area
};
ValueScale ComputeValueScale(const wafer& w);

// Palette index of class k (1 = highest .. 10 = lowest).
int ClassColours(int k);

// The marker of a cell that is not filled.
inline constexpr int kUnfilledCell = kWhite;

// Palette index of a height v (0..Z scale of the plot) in the ten classes; green
// everywhere when the scale is flat.
int ClassOfHeight(float v, float Z, const ValueScale& scale);

// ClassOfHeight for many heights of one plot, its class bounds worked out once.
class HeightClasses {
 public:
  HeightClasses(float Z, const ValueScale& scale);
  int of(float v) const {
    if (flat_) return kGreen;
    for (int k = 1; k <= 9; ++k)
      if (v >= bound_[k - 1]) return ClassColours(k);
    return ClassColours(10);
  }

 private:
  bool flat_;
  double bound_[9];  // the least height of classes 1 .. 9
};

// Palette index of a height in the three sigma classes around the mean: blue below
// mean − k·StdDev, red above mean + k·StdDev, green between or when the guard fails.
int SigmaClassOfHeight(float v, float Z, const ValueScale& scale, const wafer& w, float k, bool guard);

// One row of a plot window's legend: a colour swatch and its value label.
struct LegendRow {
  std::string caption;
  int paletteIndex = 0;
  bool visible = false;
};

struct Legend {
  std::array<LegendRow, 10> rows;
  // The sigma rows (1, 3 and 5) carry a σ after their caption.
  bool sigmaMarks = false;
};

// Ten classes: value bands from top to bottom; open-ended first and last rows when the
// scale is clipped to user limits.
Legend scale_colored(const wafer& w, const NumberLocale& locale);
// The three sigma rows for a sigma range factor.
Legend scale_sigma(float sigmarange, const NumberLocale& locale);

}  // namespace delvaris
