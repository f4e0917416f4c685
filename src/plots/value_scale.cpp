/*
 * Divides a map's value range into ten coloured classes and words the legend to match.
 * ComputeValueScale fixes the ends in values. Plot heights run from 0 at low to Z at top, so
 * HeightClasses converts the class bounds to heights, while scale_colored labels the same bands in
 * values. The sigma functions do the like for three classes around the mean.
 */
#include "plots/value_scale.h"

#include "model/decimal_text.h"

namespace delvaris {

ValueScale ComputeValueScale(const wafer& w) {
  ValueScale s;
  s.clipped = w.maximal != w.maxi || w.minimal != w.mini;
  // An eighth makes each added end exactly one class: limits 100 and 180 give r = 10, a scale of
  // 90 to 190 and ten classes of 10.
  const float r = (w.maximal - w.minimal) / 8.0f;
  s.top = s.clipped ? w.maximal + r : w.maximal;
  s.bottom = s.clipped ? w.minimal - r : w.minimal;
  if (s.top != s.bottom) {
    s.low = static_cast<float>(s.bottom - (s.top - s.bottom) * 0.1);
  } else {
    // low must stay below top even on a flat scale, since heights are divided by top - low. The
    // 0.001 covers a value of 0; 10 gives 8.999 and -10 gives -11.001.
    s.low = static_cast<float>(s.bottom >= 0 ? s.bottom * 0.9 - 0.001 : s.bottom * 1.1 - 0.001);
  }
  return s;
}

int ClassColours(int k) {
  static constexpr int kColours[10] = {kRed, kLightRed, kYellow, kLightGreen, kBrown,
                                       kGreen, kCyan, kLightBlue, kBlue, kMagenta};
  return k >= 1 && k <= 10 ? kColours[k - 1] : kUnfilledCell;
}

HeightClasses::HeightClasses(float Z, const ValueScale& scale) : flat_(scale.top == scale.bottom), bound_{} {
  if (flat_) return;
  // The share of Z above bottom, in tenths. With top 190, bottom 90, low 80 and Z = 110 the step
  // is 10, so class 1 starts at height 100, which is value 180.
  const double step = (1.0 - (scale.top - scale.bottom) * 0.1 / (scale.top - scale.low)) * Z / 10.0;
  for (int k = 1; k <= 9; ++k) bound_[k - 1] = Z - k * step;
}

int ClassOfHeight(float v, float Z, const ValueScale& scale) { return HeightClasses(Z, scale).of(v); }

int SigmaClassOfHeight(float v, float Z, const ValueScale& scale, const wafer& w, float k, bool guard) {
  const float span = scale.top - scale.low;
  const float tLow = (w.mean - k * w.StdDev - scale.low) * Z / span;
  const float tHigh = (w.mean + k * w.StdDev - scale.low) * Z / span;
  if (guard && v < tLow) return kBlue;
  if (guard && v > tHigh) return kRed;
  return kGreen;
}

Legend scale_colored(const wafer& w, const NumberLocale& locale) {
  const ValueScale scale = ComputeValueScale(w);
  const float s = (scale.top - scale.bottom) / 10.0f;
  const char* pattern = s >= 0.1f ? "0.0" : s >= 0.01f ? "0.00" : "0.000";
  Legend legend;
  for (int k = 1; k <= 10; ++k) {
    const float lo = scale.top - static_cast<float>(k) * s;
    const float hi = scale.top - static_cast<float>(k - 1) * s;
    LegendRow& row = legend.rows[k - 1];
    if (scale.clipped && k == 1) {
      row.caption = FormatPattern(lo, pattern, locale) + " > ";
    } else if (scale.clipped && k == 10) {
      row.caption = " < " + FormatPattern(hi, pattern, locale);
    } else {
      row.caption = FormatPattern(lo, pattern, locale) + " - " + FormatPattern(hi, pattern, locale);
    }
    row.paletteIndex = ClassColours(k);
    row.visible = true;
  }
  return legend;
}

Legend scale_sigma(float sigmarange, const NumberLocale& locale) {
  Legend legend;
  const std::string k = FormatPattern(sigmarange, "0.0", locale);
  // The rows between keep visible = false.
  legend.rows[0] = {">   " + k, kRed, true};
  legend.rows[2] = {"+-  " + k, kGreen, true};
  legend.rows[4] = {"< - " + k, kBlue, true};
  legend.sigmaMarks = true;
  return legend;
}

}  // namespace delvaris
