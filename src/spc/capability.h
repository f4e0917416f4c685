#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/number_locale.h"
#include "model/wafer.h"

namespace delvaris {

// Tolerance limits; an absent one is not set.
struct ToleranceLimits {
  std::optional<float> lsl, usl;
  bool any() const { return lsl.has_value() || usl.has_value(); }
  bool operator==(const ToleranceLimits&) const = default;
};

// Capability of one population against the tolerance limits. Cp/Cpk use the
// short-term σ (within files for the sites, moving ranges for a per-file series), Pp/Ppk
// the overall sample σ. With one limit only the one-sided Cpk/Ppk exist; an index whose σ
// is 0 or cannot be estimated is absent.
struct Capability {
  std::optional<double> cp, cpk, pp, ppk;
  double sigmaWithin = 0, sigmaOverall = 0, mean = 0;
  int64_t outside = 0;  // values below LSL or above USL (strictly)
  int64_t count = 0;
  // outside / count in percent; 0 for an empty population.
  double shareOutside() const {
    return count > 0 ? static_cast<double>(outside) / static_cast<double>(count) * 100.0 : 0.0;
  }
};

// The indices from mean and the two σ (helper for both populations).
Capability CapabilityOf(double mean, double sigmaWithin, double sigmaOverall, const ToleranceLimits& limits);

// Every site of every file: σ within is the pooled sample σ of the files (each file's
// squared deviation weighted by its sites − 1), σ overall the sample σ of all sites.
Capability SiteCapability(const std::vector<std::unique_ptr<wafer>>& maps, const ToleranceLimits& limits);

// A per-file series (values in chart order): σ within is the mean moving range / 1.128,
// σ overall the series' sample σ; outside counts files.
Capability SeriesCapability(const std::vector<double>& values, const ToleranceLimits& limits);

// The rows of the "Capability" frame as shown: an index in "0.00" (empty when absent), the
// share outside as "count of total (0.00 %)".
struct CapabilityTexts {
  std::string lsl, usl, cp, cpk, pp, ppk, outside;
};
struct CapabilityField {
  const char* key;
  const char* caption;
  const char* labelSuffix;  // of the panel's labels lblCGLSL, lblCLCpk, …
  std::string CapabilityTexts::*text;
};
extern const std::array<CapabilityField, 7> kCapabilityFields;
CapabilityTexts CapabilityPanelTexts(const Capability& c, const ToleranceLimits& limits, const NumberLocale& locale);

}  // namespace delvaris
