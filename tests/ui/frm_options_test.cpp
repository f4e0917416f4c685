/*
 * Opens the plot options dialog on a set of Standards and works it through its named child
 * widgets, as a user would. Values go into the Standards before the dialog is built, because it
 * fills its controls from them at that point. Typing and clicks then change the controls, and the
 * tests check what reaches the Standards and the PLOT section after OK, and that nothing does
 * after a failed check or Cancel. Messages go to a scripted prompter, where a test can read them.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QCheckBox>
#include <gtest/gtest.h>

#include "plots/ui/frm_options.h"
#include "plots/ui/number_box.h"
#include "plots/ui/option_fields.h"
#include "shell/memory_settings_store.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

class frmOptionsTest : public ::testing::Test {
 protected:
  // StdFlat is set after ApplyDefaults, so "0" holds whatever the defaults put there.
  frmOptionsTest() {
    ApplyDefaults(standards, SettingsSection::Plot);
    standards.StdFlat = "0";
  }

  // The check does not stop the test, since gtest's ASSERT macros need a void function; the name
  // in the message tells which box was not found.
  NumberBox* box(frmOptions& d, const char* name) {
    auto* b = d.findChild<NumberBox*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  // Looks for a QAbstractButton, so one helper serves push buttons, radio buttons and check boxes.
  // ASSERT_NE leaves this helper, not the calling test.
  void click(frmOptions& d, const char* name) {
    auto* b = d.findChild<QAbstractButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
  }
  // What typing does: the box's text changes, then textEdited runs its rule.
  static void type(NumberBox* b, const QString& text) {
    // Qt does not raise textEdited for text set from code, hence the explicit emit after it.
    b->setText(text);
    emit b->textEdited(text);
  }
  bool sectionWritten() { return store.hasSection(settings.pathOf("PLOT")); }

  MemorySettingsStore store;
  // Built from store, which therefore has to be declared above it.
  CRegSettings settings{store};
  Standards standards;
  // With the comma form 0.25 is shown as "0,25", and a typed "2,5" means 2.5.
  NumberLocale locale = NumberLocale::comma();
  test::ScriptedPrompter prompter;
};

TEST_F(frmOptionsTest, ShowsCurrentValuesInLocaleForm) {
  standards.StdSigRange2DS = 0.25f;
  standards.StdReso = 2;
  standards.StdMark2DS = true;
  frmOptions d(standards, settings, locale, prompter);
  EXPECT_EQ(d.windowTitle(), "General Plot Options");
  EXPECT_EQ(box(d, "SSigma3")->text(), "0,25");
  EXPECT_EQ(box(d, "talph2")->text(), "40");
  EXPECT_TRUE(d.findChild<QRadioButton*>("optResoAuto")->isChecked());
  EXPECT_TRUE(d.findChild<QRadioButton*>("optShow2DS")->isChecked());
  EXPECT_TRUE(d.findChild<QRadioButton*>("optHide2D")->isChecked());
  EXPECT_TRUE(d.findChild<QRadioButton*>("optPlot0")->isChecked());
  auto* tabs = d.findChild<QTabWidget*>();
  // Fatal on a wrong count, because the check below reads the tab at index 4.
  ASSERT_EQ(tabs->count(), 5);
  EXPECT_EQ(tabs->tabText(4), "Histogram");
  EXPECT_EQ(tabs->tabToolTip(0), "Plot options for 1D Plot and 2D Contour Plot");
}

// Two boxes fail and the third, talph2 with "10", is valid. All failures come in one message, and
// the valid angle must not be stored either: OK stores all or nothing.
TEST_F(frmOptionsTest, FailingChecksGiveOneMessageAndStoreNothing) {
  frmOptions d(standards, settings, locale, prompter);
  type(box(d, "tresx0"), "0");
  type(box(d, "tdist5"), "150");
  type(box(d, "talph2"), "10");
  const Standards before = standards;
  click(d, "cmdOK");
  ASSERT_EQ(prompter.shown.size(), 1u);
  const MessageRequest& m = prompter.shown[0];
  EXPECT_EQ(m.title, "Input Error");
  EXPECT_TRUE(m.systemModal);
  EXPECT_NE(m.text.find("Resolution for 2D Plot "), std::string::npos) << m.text;
  EXPECT_NE(m.text.find("Interval for 2D Contour Plot "), std::string::npos) << m.text;
  // The 3D angle passed its check, so the message may not mention it.
  EXPECT_EQ(m.text.find("3D"), std::string::npos) << m.text;
  EXPECT_EQ(standards.StdAlp3D, before.StdAlp3D);
  EXPECT_EQ(standards.StdResx2D, before.StdResx2D);
  EXPECT_FALSE(sectionWritten());
  EXPECT_NE(d.result(), QDialog::Accepted);
}

TEST_F(frmOptionsTest, OkStoresEveryControlAndSavesPlot) {
  frmOptions d(standards, settings, locale, prompter);
  type(box(d, "tresx0"), "2,5");
  type(box(d, "tresx3"), "7");
  type(box(d, "SSigma0"), "1,5");
  type(box(d, "tscale1"), "120");
  // An empty angle passes the check on OK and is stored as 0.
  type(box(d, "tphi0"), "");
  type(box(d, "talph0"), "270");
  type(box(d, "tthet1"), "60");
  type(box(d, "tresx5"), "0,5");
  // The five options set five different fields, so no click undoes another. The number in a name
  // is not the stored value: optPlot2 stores 4 in StdD3PlotType.
  for (const char* option : {"optConverted", "optBlackWhite", "optResoHigh", "optShow2D", "optPlot2"}) click(d, option);
  click(d, "cmdOK");
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_FLOAT_EQ(standards.StdResx2D, 2.5f);
  EXPECT_FLOAT_EQ(standards.StdResx2DS, 7.0f);
  EXPECT_FLOAT_EQ(standards.StdSigRange3DS, 1.5f);
  EXPECT_EQ(standards.StdD3Scale3DS, 120);
  EXPECT_EQ(standards.StdPhi3DS, 0);  // empty angle
  EXPECT_EQ(standards.StdAngle, 270);
  EXPECT_EQ(standards.StdThet3D, 60);
  EXPECT_FLOAT_EQ(standards.StdStatResol, 0.5f);
  EXPECT_EQ(standards.StdExCon, 1);
  EXPECT_EQ(standards.StdColor, 2);
  EXPECT_EQ(standards.StdReso, 1);
  EXPECT_TRUE(standards.StdMark2D);
  EXPECT_FALSE(standards.StdMark2DS);
  EXPECT_EQ(standards.StdD3PlotType, 4);
  // The store holds numbers in locale form too. The empty default makes a key that was never
  // written fail here.
  EXPECT_EQ(settings.GetSetting("PLOT", "StdResx2D", ""), "2,5");
  EXPECT_EQ(settings.GetSetting("PLOT", "StdD3PlotType", ""), "4");
}

// Standard changes the controls alone: tresx2 goes from 9 to "5", while StdResx3D stays 9 until
// OK. Cancel then drops the reset, and the PLOT section is not written.
TEST_F(frmOptionsTest, StandardResetsControlsButCancelKeepsEverything) {
  standards.StdResx3D = 9;
  standards.StdColor = 2;
  standards.StdD3PlotType = 3;
  const Standards before = standards;
  frmOptions d(standards, settings, locale, prompter);
  click(d, "cmdStandard");
  EXPECT_EQ(box(d, "tresx2")->text(), "5");
  EXPECT_TRUE(d.findChild<QRadioButton*>("optColored")->isChecked());
  EXPECT_TRUE(d.findChild<QRadioButton*>("optPlot0")->isChecked());
  EXPECT_TRUE(d.findChild<QRadioButton*>("optResoLow")->isChecked());
  click(d, "cmdCancel");
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(standards.StdResx3D, before.StdResx3D);
  EXPECT_EQ(standards.StdColor, before.StdColor);
  EXPECT_EQ(standards.StdD3PlotType, before.StdD3PlotType);
  EXPECT_FALSE(sectionWritten());
}

// "Fit plots to the window" is off at first run, stored in PLOT on OK, off again by Standard.
TEST_F(frmOptionsTest, FitPlotsOptionIsOffAtFirstAndStoredOnOk) {
  EXPECT_FALSE(standards.StdFitPlots);
  {
    frmOptions d(standards, settings, locale, prompter);
    auto* fit = d.findChild<QCheckBox*>("chkFitPlots");
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(fit->text(), "Fit plots to the window");
    EXPECT_FALSE(fit->isChecked());
    fit->click();
    click(d, "cmdOK");
  }
  EXPECT_TRUE(standards.StdFitPlots);
  EXPECT_EQ(settings.GetSetting("PLOT", "StdFitPlots", ""), "True");
  // A second dialog on the same Standards has to start ticked, which shows that the control is
  // filled from the stored value.
  frmOptions d(standards, settings, locale, prompter);
  auto* fit = d.findChild<QCheckBox*>("chkFitPlots");
  EXPECT_TRUE(fit->isChecked());
  click(d, "cmdStandard");
  EXPECT_FALSE(fit->isChecked());
}

TEST_F(frmOptionsTest, TypingIsLimitedOrReverted) {
  // Known values for rejected text to fall back on: "abc" in tresx0 gives "2,5" and "400" in
  // talph1 gives "30".
  standards.StdResx2D = 2.5f;
  standards.StdAlp3DS = 30;
  struct Case {
    const char* box;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"talph2", "95", "90"},     // grid rotation clamped
      {"tthet0", "45", "45"},     // within the limits
      {"talph1", "400", "30"},    // outside (-1, 361): the stored angle
      {"talph1", "1,5", "30"},    // not whole
      {"tphi1", "360", "0"},      // wafer rotation outside 0..359
      {"talph0", "360", "0"},     // 1D angle likewise
      {"talph0", "", ""},         // empty is allowed while typing
      {"tresx0", "abc", "2,5"},   // the program-wide value
      {"tresx0", "1e3", "2,5"},   // no exponent form
      {"tresx0", "3,25", "3,25"},
      {"tdist5", "x", "1"},       // the interval's own fallback
      {"tscale2", "-", "-"},      // a lone minus while typing
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so no case starts from text left by the one before.
    frmOptions d(standards, settings, locale, prompter);
    NumberBox* b = box(d, c.box);
    type(b, c.typed);
    EXPECT_EQ(b->text(), c.shown) << c.box << " " << c.typed;
  }
}

TEST_F(frmOptionsTest, AcceptedAnglesRedrawTheirPreview) {
  frmOptions d(standards, settings, locale, prompter);
  // The first pair is spelled out to give the list its element type; the plain braces after it
  // convert to that type.
  for (auto [boxName, pictureName] : {std::pair{"tphi1", "FNPlot1"}, {"talph1", "Plot0"}, {"talph0", "FNPic"}}) {
    auto* picture = d.findChild<PreviewPicture*>(pictureName);
    ASSERT_NE(picture, nullptr) << pictureName;
    // A deep copy, which later drawing into the preview cannot change.
    const QImage before = picture->picture().image().copy();
    type(box(d, boxName), "75");
    EXPECT_NE(picture->picture().image(), before) << boxName;
  }
}

// Starting at index 3 of five tabs, the first press gives 4 and the second wraps round to 0. The
// key goes to the OK button, so the shortcut must work with the focus outside the tab bar.
TEST_F(frmOptionsTest, CtrlTabCyclesTheTabs) {
  frmOptions d(standards, settings, locale, prompter);
  auto* tabs = d.findChild<QTabWidget*>();
  tabs->setCurrentIndex(3);
  auto* ok = d.findChild<QPushButton*>("cmdOK");
  for (int expected : {4, 0}) {
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QApplication::sendEvent(ok, &press);
    EXPECT_EQ(tabs->currentIndex(), expected);
  }
}

}  // namespace
}  // namespace delvaris
