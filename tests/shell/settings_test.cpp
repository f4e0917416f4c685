/*
 * Checks the settings layer against an in-memory store, first the key paths and the get, save and
 * delete calls, then the loading and saving of a Standards struct on top of them. A test builds
 * its own store, wraps it in a CRegSettings and hands that to the free functions, so no state
 * carries over between tests. InitSettings has two paths: without a usable first-run mark it fills
 * in defaults and writes them, with the mark set it loads what is stored. A test of the second
 * path must therefore set the mark first, by MarkFirstRunDone or by an earlier InitSettings.
 */
#include <gtest/gtest.h>

#include "shell/memory_settings_store.h"
#include "shell/reg_settings.h"
#include "shell/standards.h"

namespace delvaris {
namespace {

// The two number forms used below; one half is stored as "0,5" with kComma. They live at namespace
// scope, so the case table further down can hold references to them.
const NumberLocale kPoint = NumberLocale::point();
const NumberLocale kComma = NumberLocale::comma();

// Blanks around a name are cut before it goes into the path, and an empty section adds no trailing
// backslash.
TEST(CRegSettings, CompanyAndAppNameAreTrimmedOrDefaulted) {
  MemorySettingsStore store;
  CRegSettings settings(store);
  EXPECT_EQ(settings.Company(), CRegSettings::kDefaultCompany);
  EXPECT_EQ(settings.AppName(), "Delvaris");
  settings.setCompany("  Ilvo GmbH  ");
  settings.setAppName(" DELVARIS ");
  EXPECT_EQ(settings.keyPath("PLOT"), "Software\\Ilvo GmbH\\DELVARIS\\PLOT");
  EXPECT_EQ(settings.keyPath(""), "Software\\Ilvo GmbH\\DELVARIS");
  // Empty names bring the defaults back. Used as they are, they would leave two backslashes in a
  // row in the path.
  settings.setCompany("");
  settings.setAppName("");
  EXPECT_EQ(settings.keyPath("SPC"), "Software\\" + std::string(CRegSettings::kDefaultCompany) + "\\Delvaris\\SPC");
}

// The steps build on each other in one store, so their order matters.
TEST(CRegSettings, GetSaveDelete) {
  MemorySettingsStore store;
  CRegSettings settings(store);
  EXPECT_EQ(settings.GetSetting("PLOT", "StdAngle", "dflt"), "dflt");
  EXPECT_TRUE(settings.SaveSetting("PLOT", "StdAngle", "30"));
  // A stored empty text must stay different from a missing key, which is why the fallback below is
  // "dflt" and not "".
  EXPECT_TRUE(settings.SaveSetting("PLOT", "Empty", ""));
  EXPECT_TRUE(settings.SaveSetting("PLOT", "*", "default value"));
  EXPECT_EQ(settings.GetSetting("PLOT", "StdAngle", "dflt"), "30");
  EXPECT_EQ(settings.GetSetting("PLOT", "Empty", "dflt"), "");  // empty text, not the default
  EXPECT_EQ(settings.GetSetting("PLOT", "*", ""), "default value");
  EXPECT_TRUE(settings.DeleteSetting("PLOT", "StdAngle"));
  // The first call removed the key, so the second finds nothing and returns false.
  EXPECT_FALSE(settings.DeleteSetting("PLOT", "StdAngle"));
  EXPECT_EQ(settings.GetSetting("PLOT", "StdAngle", "dflt"), "dflt");
  // With an empty key name the delete covers the section: "Empty" is not named here, yet it is
  // gone afterwards.
  EXPECT_TRUE(settings.DeleteSetting("PLOT", ""));
  EXPECT_EQ(settings.GetSetting("PLOT", "Empty", "dflt"), "dflt");
  store.setReadOnly(true);
  EXPECT_FALSE(settings.SaveSetting("PLOT", "StdAngle", "1"));
}

// An empty store has no mark, so InitSettings takes the first-run path. Both results are checked:
// the texts written to the store and the values left in the struct.
TEST(Standards, FirstRunWritesEverySectionAndRunsWithIt) {
  MemorySettingsStore store;
  CRegSettings settings(store);
  Standards s;
  InitSettings(s, settings, kComma);
  EXPECT_EQ(settings.GetSetting("Startup", "First", ""), "0");
  EXPECT_EQ(settings.GetSetting("PLOT", "StdSigRange2DS", ""), "0,5");
  EXPECT_EQ(settings.GetSetting("PLOT", "StdMark2D", ""), "False");
  EXPECT_EQ(settings.GetSetting("PLOT", "StdAlp3D", ""), "40");
  EXPECT_EQ(settings.GetSetting("SPC", "StdUCL", ""), "135");
  // The fallback "x" differs from the expected text, so a key that was never written would fail
  // here.
  EXPECT_EQ(settings.GetSetting("Wafer", "StdFlat", "x"), "1");
  EXPECT_EQ(settings.GetSetting("Print", "StdFooter1", ""), "File: <File-Name>");
  EXPECT_EQ(settings.GetSetting("Print", "StdHead0", ""), programTitle());
  EXPECT_EQ(settings.GetSetting("IMP", "StdImpTestDiam", ""), "194");
  EXPECT_FLOAT_EQ(s.StdStatResol, 0.1f);
  EXPECT_EQ(s.StdD3PlotType, 2);
  EXPECT_EQ(s.StdWafScale, 1);
  EXPECT_EQ(s.StdHead2, "Date: <MM/DD/YY> Time: <hh:mm>");
  EXPECT_EQ(s.StdFooter0, "Ilvo GmbH");
  EXPECT_FALSE(IsFirstRun(settings, kComma));

  // The next start loads what the first one wrote.
  Standards again;
  // The mark is now "0", so this call loads. The locale has to match the one used for writing: 0.5
  // went out as "0,5" and comes back as 0.5.
  InitSettings(again, settings, kComma);
  EXPECT_FLOAT_EQ(again.StdSigRange2DS, 0.5f);
  EXPECT_EQ(again.StdAlp3D, 40);
  EXPECT_EQ(again.StdHead3, "L");
}

// A missing key does not always get its first-run value: StdAlp3D is 40 after a first run but 0
// here.
TEST(Standards, MissingKeysTakeTheirMissingValues) {
  MemorySettingsStore store;
  CRegSettings settings(store);
  // Sets the mark without writing the sections. Without this line InitSettings would take the
  // first-run path and StdAlp3D would be 40.
  MarkFirstRunDone(settings);
  settings.SaveSetting("Wafer", "StdWafDia", "150");
  Standards s;
  InitSettings(s, settings, kPoint);
  EXPECT_FLOAT_EQ(s.StdWafDia, 150);
  EXPECT_EQ(s.StdNop, 5);
  EXPECT_FLOAT_EQ(s.StdWafUCL, 1);
  EXPECT_EQ(s.StdWafScale, 1);
  EXPECT_FLOAT_EQ(s.StdTestDia, 0);
  EXPECT_EQ(s.StdAlp3D, 0);
  EXPECT_EQ(s.StdImpFlat, "0");
  EXPECT_EQ(s.StdHead0, "");  // Print has no defaults
  EXPECT_FLOAT_EQ(s.StdResy2D, 5);  // always 5 at start
}

// The run-rule and tolerance keys came later: a store without them gets rules 1-4 on
// and no limits, and a first run writes them.
TEST(Standards, RuleAndToleranceKeys) {
  MemorySettingsStore store;
  CRegSettings settings(store);
  MarkFirstRunDone(settings);
  settings.SaveSetting("SPC", "StdUCL", "140");
  Standards s;
  InitSettings(s, settings, kPoint);
  EXPECT_TRUE(s.StdRule1 && s.StdRule2 && s.StdRule3 && s.StdRule4);
  EXPECT_FALSE(s.StdRule5 || s.StdRule6 || s.StdRule7 || s.StdRule8);
  EXPECT_EQ(s.StdLSL, "");
  // The limits are kept as text, so "1,5" is stored as entered. The unset StdLSL is stored as
  // empty text, which the fallback "x" tells apart from a missing key.
  s.StdRule8 = true;
  s.StdUSL = "1,5";
  ASSERT_TRUE(SaveSection(s, SettingsSection::Spc, settings, kComma));
  EXPECT_EQ(settings.GetSetting("SPC", "StdRule8", ""), "True");
  EXPECT_EQ(settings.GetSetting("SPC", "StdUSL", "x"), "1,5");
  EXPECT_EQ(settings.GetSetting("SPC", "StdLSL", "x"), "");

  // A second store without the mark shows the first-run path: rules that are off are written as
  // "False", not left out.
  MemorySettingsStore fresh;
  CRegSettings first(fresh);
  Standards f;
  InitSettings(f, first, kPoint);
  EXPECT_EQ(first.GetSetting("SPC", "StdRule4", ""), "True");
  EXPECT_EQ(first.GetSetting("SPC", "StdRule5", ""), "False");
}

TEST(Standards, StoredTextsConvertOrKeepTheDefault) {
  // One row is one stored text and the value expected after loading. Halves go to the even
  // neighbour: "12,5" gives 12 and "13.5" gives 14. "99999" and "1e99" are numbers too, but they
  // do not fit, so 40 and 1 stay.
  struct Case {
    const char* key;
    const char* stored;
    const NumberLocale& locale;
    float expected;
  };
  // Numbers read back in the locale; anything that does not convert keeps the first-run value.
  const Case cases[] = {
      {"StdAlp3D", "abc", kPoint, 40},     {"StdAlp3D", "12,5", kComma, 12}, {"StdAlp3D", "13.5", kPoint, 14},
      {"StdAlp3D", "99999", kPoint, 40},   {"StdAlp3D", "1.5", kComma, 40},  {"StdDist", "2,25", kComma, 2.25f},
      {"StdDist", "2.25", kComma, 1},      {"StdDist", " 3 ", kPoint, 3},    {"StdDist", "1e99", kPoint, 1},
      {"StdMark2D", "True", kPoint, 1},    {"StdMark2D", "-1", kPoint, 1},   {"StdMark2D", "false", kPoint, 0},
      {"StdMark2D", "0", kPoint, 0},       {"StdMark2D", "maybe", kPoint, 0},
  };
  for (const Case& c : cases) {
    MemorySettingsStore store;
    CRegSettings settings(store);
    // LoadSection is called directly, so the missing first-run mark plays no part.
    settings.SaveSetting("PLOT", c.key, c.stored);
    // A good second key in the same section shows that one unreadable text does not stop the rest
    // from loading.
    settings.SaveSetting("PLOT", "StdThet3D", "20");
    Standards s;
    LoadSection(s, SettingsSection::Plot, settings, c.locale);
    // The key picks the field. The values are compared as float, so a true flag counts as 1.
    const float got = std::string(c.key) == "StdAlp3D"  ? s.StdAlp3D
                      : std::string(c.key) == "StdDist" ? s.StdDist
                                                        : static_cast<float>(s.StdMark2D);
    EXPECT_FLOAT_EQ(got, c.expected) << c.key << "=" << c.stored;
    EXPECT_EQ(s.StdThet3D, 20) << "the other keys still load";
  }
}

TEST(Standards, SaveSectionWritesTheLocaleForm) {
  MemorySettingsStore store;
  CRegSettings settings(store);
  Standards s;
  // Fills the struct only; the store stays empty until SaveSection runs.
  ApplyDefaults(s, SettingsSection::Plot);
  s.StdResx2D = 2.5f;
  s.StdMark2DS = true;
  EXPECT_TRUE(SaveSection(s, SettingsSection::Plot, settings, kComma));
  EXPECT_EQ(settings.GetSetting("PLOT", "StdResx2D", ""), "2,5");
  EXPECT_EQ(settings.GetSetting("PLOT", "StdMark2DS", ""), "True");
  store.setReadOnly(true);
  EXPECT_FALSE(SaveSection(s, SettingsSection::Plot, settings, kComma));
  EXPECT_FLOAT_EQ(s.StdResx2D, 2.5f);  // the in-memory value stays
}

// A missing mark and an unreadable one both count as a first run. "False" ends it, as does the "0"
// that InitSettings writes.
TEST(Standards, FirstRunMarkThatDoesNotConvertMeansFirstRun) {
  MemorySettingsStore store;
  CRegSettings settings(store);
  EXPECT_TRUE(IsFirstRun(settings, kPoint));
  settings.SaveSetting("Startup", "First", "nonsense");
  EXPECT_TRUE(IsFirstRun(settings, kPoint));
  settings.SaveSetting("Startup", "First", "False");
  EXPECT_FALSE(IsFirstRun(settings, kPoint));
}

}  // namespace
}  // namespace delvaris
