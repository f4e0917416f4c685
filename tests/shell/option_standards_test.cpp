/*
 * Checks that typed option values and the text fields of Standards convert into each other: SPC
 * settings and header and footer texts go there and back, and plot options are read out by plot
 * type. Limits are stored as text in the decimal notation of the locale, so storing and reading
 * need the same one.
 */
#include <gtest/gtest.h>

#include "shell/print_standards.h"
#include "shell/spc_standards.h"

namespace delvaris {
namespace {

TEST(SpcStandards, SettingsSurviveTheStoreInEitherLocale) {
  // The fractions are exact in binary, so the whole struct can be compared with == after its trip
  // through text.
  SpcSettings spc{140.5f, 120.25f, 2, -3.5f, 99};
  spc.rules = {false, true, false, true, true, false, false, true};
  spc.tolerance = {1.5f, std::nullopt};
  for (const NumberLocale& locale : {NumberLocale::point(), NumberLocale::comma()}) {
    Standards s;
    StoreSpcSettings(s, spc, locale);
    EXPECT_EQ(s.StdLSL, locale == NumberLocale::comma() ? "1,5" : "1.5");
    // An unset limit is stored as empty text and must come back unset, not as 0.
    EXPECT_EQ(s.StdUSL, "");
    EXPECT_EQ(SpcSettingsOf(s, locale), spc);
  }
}

TEST(SpcStandards, AStoredLimitThatIsNoNumberCountsAsNotSet) {
  Standards s;
  ApplyDefaults(s, SettingsSection::Spc);
  s.StdLSL = "abc";
  s.StdUSL = "  ";
  EXPECT_FALSE(SpcSettingsOf(s, NumberLocale::point()).tolerance.any());
  s.StdUSL = "2,5";
  EXPECT_EQ(SpcSettingsOf(s, NumberLocale::comma()).tolerance.usl, 2.5f);
  // Numbers beyond a Single would be endless limits.
  s.StdLSL = "-1e39";
  // The largest Single is about 3.4028e38, so 3.5e38 lies just beyond it.
  s.StdUSL = "3.5e38";
  EXPECT_FALSE(SpcSettingsOf(s, NumberLocale::point()).tolerance.any());
}

TEST(PrintStandards, HeaderAndFooterSurviveTheStore) {
  // The two line flags are always opposite, so mixing up header and footer would show.
  for (const bool lines : {true, false}) {
    HeaderFooter hf;
    hf.header = {"left", "", "File: <File-Name>"};
    hf.footer = {"", "Page - <#> -", "x"};
    hf.headerLine = lines;
    hf.footerLine = !lines;
    Standards s;
    StoreHeaderFooter(s, hf);
    EXPECT_EQ(s.StdHead3, lines ? "L" : "");
    const HeaderFooter back = StoredHeaderFooter(s);
    EXPECT_EQ(back.header, hf.header);
    EXPECT_EQ(back.footer, hf.footer);
    EXPECT_EQ(back.headerLine, lines);
    EXPECT_EQ(back.footerLine, !lines);
  }
}

TEST(PrintStandards, EachPlotTypeTakesItsOwnOptions) {
  Standards s;
  ApplyDefaults(s, SettingsSection::Plot);
  // Values differ between plot types, 3 for index 0 and 7 for index 3, so an option read from the
  // wrong type's field is noticed.
  s.StdResx2D = 3, s.StdResx3DS = 7, s.StdSigRange2DS = 1.5f, s.StdAngle = 90, s.StdStatResol = 0.25f;
  const auto all = StandardPrintOptions(s);
  EXPECT_EQ(all[0].resx, 3);
  EXPECT_EQ(all[3].resx, 7);
  EXPECT_EQ(all[2].sigrange, 1.5f);
  EXPECT_EQ(all[5].angle, 90);
  EXPECT_EQ(all[6].stat_resol, 0.25f);
}

}  // namespace
}  // namespace delvaris
