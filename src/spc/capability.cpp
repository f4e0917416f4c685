/*
 * Computes process capability indices against tolerance limits and formats them for display.
 * SiteCapability() and SeriesCapability() each derive a mean, two σ and the count outside from
 * their own kind of data, then share CapabilityOf() for the indices. A σ of 0 is the signal
 * between them that no estimate exists, and it leaves the matching indices absent.
 */
#include "spc/capability.h"

#include <algorithm>
#include <cmath>

#include "model/decimal_text.h"

namespace delvaris {

// The member pointers let a caller loop over the rows instead of naming each text. A new text in
// CapabilityTexts needs a row here and a larger array size.
const std::array<CapabilityField, 7> kCapabilityFields = {{
    {"lsl", "LSL:", "LSL", &CapabilityTexts::lsl},
    {"usl", "USL:", "USL", &CapabilityTexts::usl},
    {"cp", "Cp:", "Cp", &CapabilityTexts::cp},
    {"cpk", "Cpk:", "Cpk", &CapabilityTexts::cpk},
    {"pp", "Pp:", "Pp", &CapabilityTexts::pp},
    {"ppk", "Ppk:", "Ppk", &CapabilityTexts::ppk},
    {"outside", "Outside tolerance:", "Outside", &CapabilityTexts::outside},
}};

namespace {

// The two-sided and the worse-side index for one σ.
void indices(double mean, double sigma, const ToleranceLimits& l, std::optional<double>& p, std::optional<double>& pk) {
  // Written as a negation so that a NaN σ is refused too. The check for a limit also protects the
  // last line, which reads `lower` whenever `upper` is absent.
  if (!(sigma > 0.0) || !l.any()) return;
  if (l.lsl && l.usl) p = (static_cast<double>(*l.usl) - *l.lsl) / (6.0 * sigma);
  std::optional<double> upper, lower;
  if (l.usl) upper = (static_cast<double>(*l.usl) - mean) / (3.0 * sigma);
  if (l.lsl) lower = (mean - static_cast<double>(*l.lsl)) / (3.0 * sigma);
  // Limits 90 and 110, mean 104 and σ 2 give p = 20 / 12 = 1.67, upper = 1 and lower = 2.33, so pk
  // = 1. A mean beyond a limit makes it negative.
  pk = upper && lower ? std::min(*upper, *lower) : upper ? *upper : *lower;
}

bool outsideOf(double v, const ToleranceLimits& l) { return (l.lsl && v < *l.lsl) || (l.usl && v > *l.usl); }

}  // namespace

// Leaves outside and count at 0; the callers fill them in.
Capability CapabilityOf(double mean, double sigmaWithin, double sigmaOverall, const ToleranceLimits& limits) {
  Capability c;
  c.mean = mean;
  c.sigmaWithin = sigmaWithin;
  c.sigmaOverall = sigmaOverall;
  indices(mean, sigmaWithin, limits, c.cp, c.cpk);
  indices(mean, sigmaOverall, limits, c.pp, c.ppk);
  return c;
}

Capability SiteCapability(const std::vector<std::unique_ptr<wafer>>& maps, const ToleranceLimits& limits) {
  double sum = 0.0;
  int64_t n = 0, outside = 0;
  for (const auto& m : maps)
    for (int i = 1; i <= m->siteCount(); ++i) {
      // Sites are numbered from 1.
      sum += m->siteValue(i);
      outside += outsideOf(m->siteValue(i), limits);
      ++n;
    }
  if (n == 0) return {};
  const double mean = sum / static_cast<double>(n);
  // The deviations need the overall mean, so the maps are walked a second time.
  double total = 0.0, within = 0.0;
  int64_t withinDf = 0;
  for (const auto& m : maps) {
    const int k = m->siteCount();
    double fileSum = 0.0;
    for (int i = 1; i <= k; ++i) fileSum += m->siteValue(i);
    const double fileMean = k > 0 ? fileSum / k : 0.0;
    for (int i = 1; i <= k; ++i) {
      const double v = m->siteValue(i);
      total += (v - mean) * (v - mean);
      within += (v - fileMean) * (v - fileMean);
    }
    // A file with one site says nothing about spread: it adds 0 to `within` and no degree of
    // freedom.
    if (k > 1) withinDf += k - 1;
  }
  // Files {1, 3} and {10, 14} give within = 2 + 8 over 2 degrees of freedom, σ 2.24, but total =
  // 110 over 3, σ 6.06: the offset between files counts only in the second.
  Capability c = CapabilityOf(mean, withinDf > 0 ? std::sqrt(within / static_cast<double>(withinDf)) : 0.0,
                              n > 1 ? std::sqrt(total / static_cast<double>(n - 1)) : 0.0, limits);
  c.outside = outside;
  c.count = n;
  return c;
}

Capability SeriesCapability(const std::vector<double>& values, const ToleranceLimits& limits) {
  const std::size_t n = values.size();
  if (n == 0) return {};
  double sum = 0.0, ranges = 0.0;
  int64_t outside = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sum += values[i];
    outside += outsideOf(values[i], limits);
    // The first value has no predecessor, so n values give n - 1 ranges, and their order matters.
    if (i > 0) ranges += std::fabs(values[i] - values[i - 1]);
  }
  const double mean = sum / static_cast<double>(n);
  double q = 0.0;
  for (double v : values) q += (v - mean) * (v - mean);
  // d2 for moving ranges of two points.
  constexpr double kD2 = 1.128;
  // The series 10, 12, 11 has ranges 2 and 1, mean 1.5, so σ within is 1.33; its overall σ is 1.
  Capability c = CapabilityOf(mean, n > 1 ? ranges / static_cast<double>(n - 1) / kD2 : 0.0,
                              n > 1 ? std::sqrt(q / static_cast<double>(n - 1)) : 0.0, limits);
  c.outside = outside;
  c.count = static_cast<int64_t>(n);
  return c;
}

// The limits must be those the capability was computed with, since it does not carry them itself.
CapabilityTexts CapabilityPanelTexts(const Capability& c, const ToleranceLimits& limits, const NumberLocale& locale) {
  CapabilityTexts t;
  const auto index = [&](const std::optional<double>& v) {
    return v ? FormatPattern(static_cast<float>(*v), "0.00", locale) : std::string();
  };
  if (limits.lsl) t.lsl = FormatPattern(*limits.lsl, "0.00", locale);
  if (limits.usl) t.usl = FormatPattern(*limits.usl, "0.00", locale);
  t.cp = index(c.cp);
  t.cpk = index(c.cpk);
  t.pp = index(c.pp);
  t.ppk = index(c.ppk);
  t.outside = std::to_string(c.outside) + " of " + std::to_string(c.count) + " (" +
              FormatPattern(static_cast<float>(c.shareOutside()), "0.00", locale) + " %)";
  return t;
}

}  // namespace delvaris
