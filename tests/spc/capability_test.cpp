/*
 * Checks the capability figures cp, cpk, pp and ppk against hand-worked numbers, then the texts
 * shown for them and the options check that accepts tolerance limits. Site values pass through
 * Maps into SiteCapability, while SeriesCapability takes one number per file; both return a
 * Capability, which CapabilityPanelTexts turns into localized text. The within sigma feeds cp and
 * cpk, the overall sigma pp and ppk. An index that cannot be computed stays absent rather than
 * becoming zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "spc/capability.h"
#include "spc/spc_options.h"
#include "spc_fixtures.h"

namespace delvaris {
namespace {

using test::MapOf;

// One inner list becomes one file's map, so the grouping decides which values share a within-file
// sigma.
std::vector<std::unique_ptr<wafer>> Maps(const std::vector<std::vector<float>>& values) {
  std::vector<std::unique_ptr<wafer>> maps;
  for (const auto& v : values) maps.push_back(std::make_unique<wafer>(MapOf(v)));
  return maps;
}

TEST(Capability, SitesWithBothOneAndNoLimits) {
  // Two files, each with spread 1 around its own mean (sample sigma 1), means 10 and 12:
  // within sigma 1, overall sigma of {9,10,11,11,12,13} = sqrt(2).
  const auto maps = Maps({{9, 10, 11}, {11, 12, 13}});
  // The six values have mean 11 and squared deviations 4+1+0+0+1+4 = 10; dividing by n - 1 = 5
  // gives 2.
  const double overall = std::sqrt(2.0);
  const struct {
    ToleranceLimits limits;
    std::optional<double> cp, cpk, pp, ppk;
    int64_t outside;
  } cases[] = {
      {{5.0f, 17.0f}, 2.0, 2.0, 12.0 / (6 * overall), 6.0 / (3 * overall), 0},
      {{8.0f, 12.5f}, 0.75, 1.5 / 3, 4.5 / (6 * overall), 1.5 / (3 * overall), 1},  // 13 above
      {{10.5f, {}}, {}, 0.5 / 3, {}, 0.5 / (3 * overall), 2},                      // 9 and 10 below
      {{{}, 11.0f}, {}, 0.0, {}, 0.0, 2},                                          // 11 is not above
      {{}, {}, {}, {}, {}, 0},
  };
  for (const auto& c : cases) {
    const Capability cap = SiteCapability(maps, c.limits);
    EXPECT_DOUBLE_EQ(cap.sigmaWithin, 1.0);
    EXPECT_DOUBLE_EQ(cap.sigmaOverall, overall);
    // Presence is asserted first: once both sides agree, testing the expected optional below also
    // makes it valid to dereference the computed one. For limits 8 and 12.5 the nearer limit
    // decides cpk: min(3, 1.5) / 3 = 0.5.
    ASSERT_EQ(cap.cp.has_value(), c.cp.has_value());
    ASSERT_EQ(cap.cpk.has_value(), c.cpk.has_value());
    ASSERT_EQ(cap.pp.has_value(), c.pp.has_value());
    ASSERT_EQ(cap.ppk.has_value(), c.ppk.has_value());
    if (c.cp) {
      EXPECT_NEAR(*cap.cp, *c.cp, 1e-9);
    }
    if (c.cpk) {
      EXPECT_NEAR(*cap.cpk, *c.cpk, 1e-9);
    }
    if (c.pp) {
      EXPECT_NEAR(*cap.pp, *c.pp, 1e-9);
    }
    if (c.ppk) {
      EXPECT_NEAR(*cap.ppk, *c.ppk, 1e-9);
    }
    EXPECT_EQ(cap.outside, c.outside);
    EXPECT_EQ(cap.count, 6);
  }
}

TEST(Capability, SeriesUsesMovingRangesAndCountsFiles) {
  // Moving ranges 2, 2, 2: within sigma 2 / 1.128.
  const Capability c = SeriesCapability({10, 12, 10, 12}, {9.0f, 13.0f});
  EXPECT_NEAR(c.sigmaWithin, 2 / 1.128, 1e-12);
  EXPECT_NEAR(*c.cp, 4 / (6 * (2 / 1.128)), 1e-9);
  EXPECT_NEAR(*c.pp, 4 / (6 * std::sqrt(4.0 / 3.0)), 1e-9);
  EXPECT_EQ(c.outside, 0);
  EXPECT_EQ(c.count, 4);
  // 8 lies below 9 and 14 above 13, so both sides add to one count.
  EXPECT_EQ(SeriesCapability({8, 12, 14}, {9.0f, 13.0f}).outside, 2);
}

TEST(Capability, ZeroSigmaAndSingleSitesLeaveIndicesAbsent) {
  // One site per file: no within-file deviation; equal values: no deviation at all.
  const Capability single = SiteCapability(Maps({{10}, {12}}), {{5.0f}, {15.0f}});
  EXPECT_FALSE(single.cp);
  EXPECT_FALSE(single.cpk);
  EXPECT_TRUE(single.pp);
  const Capability flat = SeriesCapability({5, 5, 5}, {{4.0f}, {6.0f}});
  EXPECT_FALSE(flat.cp || flat.cpk || flat.pp || flat.ppk);
  const Capability none = SiteCapability({}, {{4.0f}, {6.0f}});
  EXPECT_EQ(none.count, 0);
}

TEST(Capability, PanelTexts) {
  // CapabilityOf gets no measured values, so the counts are filled in by hand. With mean 10,
  // within sigma 1 and overall sigma 2: cp = 6/6, cpk = 2/3, pp = 6/12, ppk = 2/6.
  Capability c = CapabilityOf(10, 1, 2, {8.0f, 14.0f});
  c.outside = 1;
  c.count = 8;
  const CapabilityTexts t = CapabilityPanelTexts(c, {8.0f, 14.0f}, NumberLocale::comma());
  EXPECT_EQ(t.lsl, "8,00");
  EXPECT_EQ(t.usl, "14,00");
  EXPECT_EQ(t.cp, "1,00");
  EXPECT_EQ(t.cpk, "0,67");
  EXPECT_EQ(t.pp, "0,50");
  EXPECT_EQ(t.ppk, "0,33");
  EXPECT_EQ(t.outside, "1 of 8 (12,50 %)");
  // With an upper limit alone, cpk is measured to that side: (14 - 10) / 3 = 1.33.
  const CapabilityTexts oneSided = CapabilityPanelTexts(CapabilityOf(10, 1, 2, {{}, 14.0f}), {{}, 14.0f},
                                                        NumberLocale::point());
  EXPECT_EQ(oneSided.lsl, "");
  EXPECT_EQ(oneSided.cp, "");
  EXPECT_EQ(oneSided.cpk, "1.33");
}

TEST(SpcOptions, ToleranceLimitsAndRules) {
  SpcSettings stored;
  stored.StdGlobalScale = 1;
  const NumberLocale comma = NumberLocale::comma();
  SpcOptionsInput in = SpcOptionsFrom(stored, comma);
  EXPECT_EQ(in.lsl, "");
  EXPECT_EQ(in.rules, kDefaultRules);
  // Input produced from the stored settings and checked unedited must not report a change,
  // otherwise closing the dialog would trigger a new analysis.
  SpcOptionsOutcome out = CheckSpcOptions(in, stored, comma);
  EXPECT_FALSE(out.analysis_changed);

  in.lsl = "1,5";
  in.usl = "  ";  // blank: not set
  // Rule switches are zero-based, so index 6 is rule 7.
  in.rules[6] = true;
  out = CheckSpcOptions(in, stored, comma);
  ASSERT_TRUE(out.accepted) << out.message;
  EXPECT_TRUE(out.analysis_changed);
  // Tolerance limits and rules affect the analysis but are kept apart from the control limits,
  // which have their own change flag.
  EXPECT_FALSE(out.cl_changed);
  EXPECT_EQ(out.settings.tolerance, (ToleranceLimits{1.5f, {}}));
  EXPECT_TRUE(out.settings.rules[6]);
  EXPECT_EQ(SpcOptionsFrom(out.settings, comma).lsl, "1,5");

  const struct {
    const char *lsl, *usl, *message;
  } refusals[] = {
      {"5", "5", "Upper Tolerance Limit must be greater than Lower Tolerance Limit"},
      {"6", "5", "Upper Tolerance Limit must be greater than Lower Tolerance Limit"},
      {"abc", "", "Lower Tolerance Limit must be numeric\n"},
      {"", "32000", "Upper Tolerance Limit not valid\n"},
  };
  // Equal tolerance limits are refused too, since they would leave a tolerance width of zero.
  for (const auto& r : refusals) {
    in.lsl = r.lsl;
    in.usl = r.usl;
    out = CheckSpcOptions(in, stored, comma);
    EXPECT_FALSE(out.accepted) << r.lsl << " " << r.usl;
    EXPECT_EQ(out.message, r.message);
  }
}

}  // namespace
}  // namespace delvaris
