/*
 * Writes settings through one QtSettingsStore and reads them back through another, so the values
 * have to come from the files and not from memory. The fixture sends Qt's user INI files to a
 * temporary folder, separate for each test, which keeps the real settings of the user out of play.
 */
#include "shell/ui/qt_settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "shell/reg_settings.h"
#include "shell/standards.h"

namespace delvaris {
namespace {

// The real backing, pointed at a temporary config folder.
class QtSettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Applies only to QSettings objects made afterwards, so the tests build their stores in the
    // body.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
  }
  QTemporaryDir dir_;
};

TEST_F(QtSettingsStoreTest, OneFilePerCompanyAndApplication) {
  QtSettingsStore store;
  CRegSettings settings(store);
  settings.setCompany("Ilvo GmbH");
  settings.setAppName("DELVARIS");
  ASSERT_TRUE(settings.SaveSetting("PLOT", "StdAngle", "30"));
  const QString file = QtSettingsStore::fileNameFor(settings.pathOf("PLOT"));
  EXPECT_TRUE(file.startsWith(dir_.path()));
  EXPECT_TRUE(QFileInfo::exists(file));
  EXPECT_TRUE(file.contains("Ilvo GmbH"));
  EXPECT_TRUE(file.contains("DELVARIS"));
}

// The inner block ends the first store's life before the second one opens.
TEST_F(QtSettingsStoreTest, ValuesSurviveANewStore) {
  {
    QtSettingsStore store;
    CRegSettings settings(store);
    // A single byte above 127 has to come back as the same byte, not as a UTF-8 pair.
    ASSERT_TRUE(settings.SaveSetting("Wafer", "StdFab", "Fab \xe9"));
    ASSERT_TRUE(settings.SaveSetting("Wafer", "StdOp", ""));
    ASSERT_TRUE(settings.SaveSetting("Wafer", "*", "dflt"));
  }
  QtSettingsStore store;
  CRegSettings settings(store);
  EXPECT_EQ(settings.GetSetting("Wafer", "StdFab", "x"), "Fab \xe9");
  // A value stored empty is still a value: the default "x" is for missing entries.
  EXPECT_EQ(settings.GetSetting("Wafer", "StdOp", "x"), "");
  EXPECT_EQ(settings.GetSetting("Wafer", "*", "x"), "dflt");
  EXPECT_EQ(settings.GetSetting("Wafer", "StdNop", "x"), "x");
  EXPECT_EQ(settings.GetSetting("Nothing", "StdNop", "x"), "x");
  EXPECT_TRUE(settings.DeleteSetting("Wafer", "StdFab"));
  EXPECT_EQ(settings.GetSetting("Wafer", "StdFab", "x"), "x");
  // An empty key deletes the whole section, so StdOp goes too.
  EXPECT_TRUE(settings.DeleteSetting("Wafer", ""));
  EXPECT_EQ(settings.GetSetting("Wafer", "StdOp", "x"), "x");
}

TEST_F(QtSettingsStoreTest, StartUpSequenceThroughTheRealBacking) {
  const NumberLocale comma = NumberLocale::comma();
  {
    QtSettingsStore store;
    CRegSettings settings(store);
    Standards s;
    InitSettings(s, settings, comma);
    s.StdResx2D = 7.5f;
    // Written and read with the decimal comma, so 7.5 has to survive both conversions.
    ASSERT_TRUE(SaveSection(s, SettingsSection::Plot, settings, comma));
  }
  QtSettingsStore store;
  CRegSettings settings(store);
  EXPECT_FALSE(IsFirstRun(settings, comma));
  Standards s;
  InitSettings(s, settings, comma);
  EXPECT_FLOAT_EQ(s.StdResx2D, 7.5f);
  EXPECT_FLOAT_EQ(s.StdSigRange3DS, 0.5f);
  EXPECT_EQ(s.StdFooter2, "Page - <#> -");
}

}  // namespace
}  // namespace delvaris
