/*
 * Checks how GeneralWaferData carries wafer defaults from storage to editable text and back. The
 * constructor turns a WaferDefaults into strings in the given locale, the tests overwrite those
 * strings as a user would, and check() answers with the faults, one per line. accept() writes the
 * strings back as numbers when they pass; otherwise it shows the faults through the prompter and
 * leaves its target alone.
 */
#include "edit/wafer_defaults.h"

#include <gtest/gtest.h>

#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

TEST(GeneralWaferData, OpensOnTheStoredValues) {
  WaferDefaults stored;
  stored.StdOp = "op";
  stored.StdFlat = "0,98";
  stored.StdWafScale = 2;
  stored.StdWafLCL = 1.5f;
  const GeneralWaferData d(stored, NumberLocale::comma());
  EXPECT_EQ(d.op, "op");
  EXPECT_EQ(d.wafDiam, "200");
  EXPECT_TRUE(d.flat);
  EXPECT_TRUE(d.userLimits);
  EXPECT_EQ(d.minimum, "1,5");
  EXPECT_EQ(d.nop, "5");
  // 1e2 is answered with the replacement 190, whereas a lone minus sign, with the flag off, gets
  // an empty result.
  EXPECT_EQ(d.diameterRule(true, "1e2"), "190");
  EXPECT_FALSE(d.diameterRule(false, "-"));
  EXPECT_EQ(GeneralWaferData::limitRule("x", NumberLocale::comma()), "");
}

TEST(GeneralWaferData, ChecksOnOk) {
  struct Case {
    const char* waf;
    const char* test;
    bool user;
    const char* minimum;
    const char* maximum;
    const char* lines;
  };
  // 20 passes and 19 does not, and equal diameters pass. A test diameter of 1000 earns just its
  // own line, not the greater-than one as well. In the last row the limits differ by 1.005 - 1 =
  // 0.005, less than the required 0.01.
  const Case cases[] = {
      {"20", "20", false, "", "", ""},
      {"19", "190", false, "", "", "Wafer diameter not valid\n"},
      {"200", "1000", false, "", "", "Test diameter not valid\n"},
      {"150", "190", false, "", "", "Test diameter can not be greater than wafer diameter\n"},
      {"200", "190", true, "", "32000", "Minimum can not be empty\nMaximum not valid\n"},
      {"200", "190", true, "3", "1", "Lower Limit can not be equal or greater than Upper Limit\n"},
      {"200", "190", true, "1", "1,005", "Difference of Lower Limit and Upper Limit must be greater than 0.01.\n"},
  };
  for (const Case& c : cases) {
    GeneralWaferData d(WaferDefaults{}, NumberLocale::comma());
    d.wafDiam = c.waf;
    d.testDiam = c.test;
    d.userLimits = c.user;
    d.minimum = c.minimum;
    d.maximum = c.maximum;
    EXPECT_EQ(d.check(), c.lines) << c.waf << " " << c.test;
  }
  GeneralWaferData bad(WaferDefaults{}, NumberLocale::comma());
  bad.nop = "5000";
  EXPECT_EQ(bad.check(), "Number of sites not valid\n");
}

TEST(GeneralWaferData, OkStoresTheValues) {
  test::ScriptedPrompter prompter;
  WaferDefaults stored;
  stored.StdWafLCL = 4.0f;
  GeneralWaferData d(stored, NumberLocale::comma());
  d.wafDiam = "150";
  d.testDiam = "140,5";
  d.flat = true;
  d.unit = "Ohm";
  d.minimum = "1";  // "Automatic": the stored limits stay
  WaferDefaults out = stored;
  ASSERT_TRUE(d.accept(out, prompter));
  EXPECT_EQ(out.StdWafDia, 150.0f);
  EXPECT_EQ(out.StdTestDia, 140.5f);
  EXPECT_EQ(out.StdFlat, "0,98");
  EXPECT_EQ(out.StdUnit, "Ohm");
  EXPECT_EQ(out.StdWafScale, 1);
  EXPECT_EQ(out.StdWafLCL, 4.0f);

  d.userLimits = true;
  // minimum is still "1" from above, so the stored limits become 1 and 2 now that userLimits is
  // on.
  d.maximum = "2";
  ASSERT_TRUE(d.accept(out, prompter));
  EXPECT_EQ(out.StdWafScale, 2);
  EXPECT_EQ(out.StdWafLCL, 1.0f);
  EXPECT_EQ(out.StdWafUCL, 2.0f);

  d.wafDiam = "19";
  // A copy takes the refused input, so the 150 left in it shows that nothing was written.
  WaferDefaults untouched = out;
  EXPECT_FALSE(d.accept(untouched, prompter));
  EXPECT_EQ(prompter.shown.back().text, "Wafer diameter not valid\n");
  EXPECT_EQ(prompter.shown.back().title, "Input Error");
  EXPECT_EQ(untouched.StdWafDia, 150.0f);
}

}  // namespace
}  // namespace delvaris
