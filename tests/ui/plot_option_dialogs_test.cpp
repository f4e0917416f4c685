/*
 * Drives the option dialogs of the 2D, 3D, contour, sigma and histogram plot windows through their
 * widgets and checks what reaches the window behind them. A fixture draws a window on a fake host,
 * a dialog is opened on it, text goes in as key events and buttons are clicked by object name.
 * Results are read from the dialog, from the window's fields and picture, and from the host's
 * prompter, which window and dialog share, so a recorded message can come from either.
 */
#include "plots/ui/plot_option_dialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "plots/palette.h"
#include "plots/plot_fixtures.h"
#include "plots/ui/fplot2.h"
#include "plots/ui/frm_histo.h"
#include "plots/ui/picture_view.h"
#include "shell/shell_model.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

constexpr int16_t kSlot = 2;

class FakeHost final : public PlotWindowHost {
 public:
  // Many checks below rest on these values: a refused or cancelled dialog leaves resolution 5, and
  // a refused angle goes back to 40 or 35.
  FakeHost() {
    standards.StdResx2D = standards.StdResy2D = 5;
    standards.StdResx2DS = standards.StdResy2DS = 5, standards.StdSigRange2DS = 0.5f;
    standards.StdAlp3D = standards.StdAlp3DS = 40, standards.StdPhi3D = standards.StdPhi3DS = 40;
    standards.StdThet3D = standards.StdThet3DS = 35;
    standards.StdResx3D = standards.StdResy3D = standards.StdResx3DS = standards.StdResy3DS = 5;
    standards.StdD3Scale3D = standards.StdD3Scale3DS = 40, standards.StdD3PlotType = 2;
    standards.StdSigRange3DS = 0.5f;
    standards.StdDist = 1, standards.StdExCon = 2, standards.StdColor = 1, standards.StdReso = 0;
    standards.StdStatResol = 0.1f;
  }
  // A 190 mm test diameter: the resolution limit is round(190/4 + 1) = 48.
  wafer map = test::polarMap(4, 200, 190, 1, [](float x, float y) { return 100 + 0.1f * x + 0.05f * y; });
  Standards standards;
  test::ScriptedPrompter prompts;
  NumberLocale locale = NumberLocale::point();

  wafer* mapOf(int16_t slot) override { return slot == kSlot ? &map : nullptr; }
  const Standards& plotDefaults() const override { return standards; }
  Prompter& prompter() override { return prompts; }
  NumberLocale numberLocale() const override { return locale; }
  void plotWindowActivated(PlotWindow&) override {}
  void plotWindowCaptionChanged(PlotWindow&, const QString&) override {}
  void KeepMainSize() override {}
};

template <typename T>
T* child(const QObject& parent, const QString& name) {
  // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
  // function that returns a pointer.
  T* w = parent.findChild<T*>(name);
  EXPECT_NE(w, nullptr) << name.toStdString();
  return w;
}

// Replaces the box's text as typing would, so its rule runs.
void type(QLineEdit* box, const QString& text) {
  // Selecting first makes the new text replace the old. It arrives in one event, so "47.9" is one
  // edit and not four; empty text becomes a Backspace that deletes the selection.
  box->selectAll();
  QKeyEvent press(QEvent::KeyPress, text.isEmpty() ? Qt::Key_Backspace : 0, Qt::NoModifier, text);
  QCoreApplication::sendEvent(box, &press);
}

// click() runs the connected slots before it returns, so a test can check the result on its next
// line.
void click(const QObject& dialog, const QString& name) { child<QAbstractButton>(dialog, name)->click(); }

bool isWhite(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 255, 255); }

// An FPlot2 window drawn once with the host's options.
struct PlotWindowFixture {
  explicit PlotWindowFixture(int type) : window(host, kSlot, type) {
    window.draw_plot();
    window.redraw_plot();
    // Drops whatever drawing reported, so that a test counts messages from zero.
    host.prompts.shown.clear();
  }
  // Declared before window: members are built in this order and destroyed in reverse, so the
  // window never outlives its host.
  FakeHost host;
  FPlot2 window;
};

template <typename Dialog>
struct Opened {
  explicit Opened(PlotWindowFixture& f) : dialog(f.host.prompts, f.host.locale) {
    dialog.show_frmopt(f.window, f.host.map);
  }
  Dialog dialog;
};

// The limit itself is refused: 47.9 is below 48 and passes, 48 and 0 do not.
TEST(PlotOptionDialogs, TwoDResolutionLimitFollowsTestDiameter) {
  struct Case {
    NumberLocale locale;
    const char* typed;
    bool accepted;
  };
  const Case cases[] = {{NumberLocale::point(), "47.9", true},
                        {NumberLocale::comma(), "47,9", true},
                        {NumberLocale::point(), "48", false},
                        {NumberLocale::point(), "0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    PlotWindowFixture f(kPlot2D);
    f.host.locale = c.locale;
    Opened<frmPlotOpt2d> o(f);
    type(child<QLineEdit>(o.dialog, "tresx"), c.typed);
    click(o.dialog, "cmdOK");
    // Either way one message is due: from the window's redraw after an accepted value, from the
    // dialog after a refused one.
    ASSERT_EQ(f.host.prompts.shown.size(), 1u);
    const MessageRequest& m = f.host.prompts.shown[0];
    if (c.accepted) {
      EXPECT_EQ(o.dialog.result(), QDialog::Accepted);
      // 47.9 reached the window; its own check on redraw lowered it to a quarter of 190.
      EXPECT_EQ(m.text, "Maximal possible resolution is  47.5 mm");
      EXPECT_FLOAT_EQ(f.window.resx, 47.5f);
    } else {
      EXPECT_NE(o.dialog.result(), QDialog::Accepted);
      EXPECT_EQ(m.title, "Input Error");
      EXPECT_EQ(m.text, "Resolution not valid\n");
      EXPECT_TRUE(m.systemModal);
      EXPECT_FLOAT_EQ(f.window.resx, 5);
    }
  }
}

// One bad field stops the whole write, so both values stay as they were. The message has a line
// for each bad field, worded differently for an empty box and a value out of range.
TEST(PlotOptionDialogs, ThreeDCollectsEveryFailingFieldInOneMessage) {
  PlotWindowFixture f(kPlot3D);
  Opened<frmPlotOpt3d> o(f);
  type(child<QLineEdit>(o.dialog, "tresx"), "");
  type(child<QLineEdit>(o.dialog, "tscale"), "1000");
  click(o.dialog, "cmdOK");
  ASSERT_EQ(f.host.prompts.shown.size(), 1u);
  EXPECT_EQ(f.host.prompts.shown[0].title, "Input Error");
  EXPECT_EQ(f.host.prompts.shown[0].text, "X Resolution can not be empty\nScale Factor not valid\n");
  EXPECT_NE(o.dialog.result(), QDialog::Accepted);
  EXPECT_FLOAT_EQ(f.window.resx, 5);
  EXPECT_EQ(f.window.D3Scale, 40);
}

// 0.05 lies between the two lower limits: plain 3D takes it, the sigma kind refuses it.
TEST(PlotOptionDialogs, ScaleLowerLimitDiffersBetweenThreeDKinds) {
  {
    PlotWindowFixture f(kPlot3D);
    Opened<frmPlotOpt3d> o(f);
    type(child<QLineEdit>(o.dialog, "tscale"), "0.05");
    click(o.dialog, "cmdOK");
    EXPECT_EQ(o.dialog.result(), QDialog::Accepted);
  }
  {
    PlotWindowFixture f(kPlot3DSigma);
    Opened<frmPlotOpt3ds> o(f);
    type(child<QLineEdit>(o.dialog, "tscale"), "0.05");
    click(o.dialog, "cmdOK");
    ASSERT_EQ(f.host.prompts.shown.size(), 1u);
    EXPECT_EQ(f.host.prompts.shown[0].text, "Scale Factor not valid\n");
  }
}

// Rules run on each edit, before OK. In talph 95 is cut to 90 but 400 goes back to the stored 40;
// in tphi 360 wraps to 0. Other refused text brings back the stored value, while an empty tphi and
// a lone minus in tresx are left standing.
TEST(PlotOptionDialogs, TypingIsCheckedAtOnce) {
  struct Case {
    const char* box;
    const char* typed;
    const char* shown;
  };
  // Stored: phi 40, alp 40, thet 35, resx 5.
  const Case cases[] = {
      {"talph", "95", "90"},  {"talph", "400", "40"}, {"tthet", "-1", "35"}, {"tthet", "2.5", "35"},
      {"tphi", "360", "0"},   {"tphi", "359", "359"}, {"tphi", "", ""},      {"tresx", "1e3", "5"},
      {"tresx", "x", "5"},    {"tresx", "-", "-"},    {"tresx", "7.25", "7.25"},
  };
  // One window serves all cases because none presses OK, so each new dialog starts from the stored
  // values.
  PlotWindowFixture f(kPlot3D);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed);
    Opened<frmPlotOpt3d> o(f);
    auto* box = child<QLineEdit>(o.dialog, c.box);
    type(box, c.typed);
    EXPECT_EQ(box->text().toStdString(), c.shown);
  }
}

// Typing in tphi changes the sketch and not the grid; talph changes the grid. grab() renders at
// once, so no event loop is needed in between.
TEST(PlotOptionDialogs, PreviewsFollowTheTypedAngles) {
  PlotWindowFixture f(kPlot3D);
  Opened<frmPlotOpt3d> o(f);
  auto* sketch = child<PictureView>(o.dialog, "FNPlot");
  auto* grid = child<PictureView>(o.dialog, "Plot");
  const QImage sketchBefore = sketch->grab().toImage(), gridBefore = grid->grab().toImage();
  type(child<QLineEdit>(o.dialog, "tphi"), "90");
  EXPECT_NE(sketch->grab().toImage(), sketchBefore);
  EXPECT_EQ(grid->grab().toImage(), gridBefore);
  type(child<QLineEdit>(o.dialog, "talph"), "10");
  EXPECT_NE(grid->grab().toImage(), gridBefore);
}

TEST(PlotOptionDialogs, OkWritesTheWindowsFields) {
  {
    PlotWindowFixture f(kPlot3D);
    Opened<frmPlotOpt3d> o(f);
    type(child<QLineEdit>(o.dialog, "tphi"), "90");
    type(child<QLineEdit>(o.dialog, "talph"), "");
    type(child<QLineEdit>(o.dialog, "tthet"), "60");
    type(child<QLineEdit>(o.dialog, "tresy"), "8");
    type(child<QLineEdit>(o.dialog, "tscale"), "120");
    click(o.dialog, "optPlot2");
    click(o.dialog, "cmdOK");
    EXPECT_EQ(f.window.phi, 90);
    EXPECT_EQ(f.window.alp, 0);  // an empty angle counts as 0
    EXPECT_EQ(f.window.thet, 60);
    EXPECT_FLOAT_EQ(f.window.resy, 8);
    EXPECT_EQ(f.window.D3Scale, 120);
    EXPECT_EQ(f.window.plotopt, 4);  // Wireframe
  }
  {
    PlotWindowFixture f(kPlotContour);
    // Stored values are not button numbers: reso 2 ticks optReso0, optReso2 stores 1, and
    // optColor1 stores 2.
    f.window.reso = 2;
    Opened<frmPlotOpt2DC> o(f);
    EXPECT_TRUE(child<QRadioButton>(o.dialog, "optReso0")->isChecked());  // Auto
    EXPECT_TRUE(child<QRadioButton>(o.dialog, "optExCon0")->isChecked());  // exact
    type(child<QLineEdit>(o.dialog, "tdist"), "2.5");
    click(o.dialog, "optReso2");   // High
    click(o.dialog, "optExCon1");  // converted
    click(o.dialog, "optColor1");  // black/white
    click(o.dialog, "cmdOK");
    EXPECT_FLOAT_EQ(f.window.Dist, 2.5f);
    EXPECT_EQ(f.window.reso, 1);
    EXPECT_EQ(f.window.ExCon, 1);
    EXPECT_EQ(f.window.colored, 2);
  }
  {
    PlotWindowFixture f(kPlot2DSigma);
    Opened<frmPlotOpt2ds> o(f);
    type(child<QLineEdit>(o.dialog, "SSigma"), "1.5");
    click(o.dialog, "optSites1");
    click(o.dialog, "cmdOK");
    EXPECT_FLOAT_EQ(f.window.sigrange, 1.5f);
    EXPECT_TRUE(f.window.markSites);
  }
}

TEST(PlotOptionDialogs, CancelChangesNothing) {
  PlotWindowFixture f(kPlot3DSigma);
  // A copy by value: QImage shares pixels only until one side is painted on, so a redraw of the
  // window would not alter it.
  const QImage before = f.window.plotImage();
  Opened<frmPlotOpt3ds> o(f);
  type(child<QLineEdit>(o.dialog, "tresx"), "9");
  type(child<QLineEdit>(o.dialog, "SSigma"), "2");
  child<QCheckBox>(o.dialog, "chkWhite")->setChecked(true);
  click(o.dialog, "cmdCancel");
  EXPECT_EQ(o.dialog.result(), QDialog::Rejected);
  EXPECT_FLOAT_EQ(f.window.resx, 5);
  EXPECT_FLOAT_EQ(f.window.sigrange, 0.5f);
  EXPECT_FALSE(f.window.whiteBackground);
  EXPECT_EQ(f.window.plotImage(), before);
}

TEST(PlotOptionDialogs, WhiteBackgroundReachesThePictureAndTicksTheNextDialog) {
  PlotWindowFixture f(kPlot2D);
  const QImage& picture = f.window.plotImage();
  // The corner must be coloured at first, or the white check after OK would prove nothing.
  ASSERT_FALSE(isWhite(picture, 0, 0));
  {
    Opened<frmPlotOpt2d> o(f);
    EXPECT_FALSE(child<QCheckBox>(o.dialog, "chkWhite")->isChecked());
    child<QCheckBox>(o.dialog, "chkWhite")->setChecked(true);
    click(o.dialog, "cmdOK");
  }
  EXPECT_TRUE(isWhite(f.window.plotImage(), 0, 0));
  Opened<frmPlotOpt2d> again(f);
  EXPECT_TRUE(child<QCheckBox>(again.dialog, "chkWhite")->isChecked());
}

// A redraw must not read the default again: StdResx2D becomes 9, yet the window and a dialog
// opened later still have 5.
TEST(PlotOptionDialogs, WindowKeepsItsOptionsWhenTheProgramWideOnesChange) {
  PlotWindowFixture f(kPlot2D);
  f.host.standards.StdResx2D = 9;
  f.window.redraw_plot();
  EXPECT_FLOAT_EQ(f.window.resx, 5);
  Opened<frmPlotOpt2d> o(f);
  EXPECT_EQ(child<QLineEdit>(o.dialog, "tresx")->text(), "5");
}

// The histogram dialog's show_frmopt takes no map, so it does not fit Opened and the test opens it
// by hand.
struct HistoFixture {
  HistoFixture() { window.draw_plot(); }
  FakeHost host;
  frmHisto window{host, kSlot};
};

TEST(PlotOptionDialogs, HistogramChecksAndRedrawsOnlyOnChange) {
  HistoFixture h;
  frmPlotHist dialog(h.host.prompts, h.host.locale);
  dialog.show_frmopt(h.window);
  auto* resolution = child<QLineEdit>(dialog, "tresx");
  EXPECT_EQ(resolution->text(), "0.1");
  type(resolution, "70");
  click(dialog, "cmdOK");
  ASSERT_EQ(h.host.prompts.shown.size(), 1u);
  EXPECT_EQ(h.host.prompts.shown[0].title, "Inpur Error");
  EXPECT_EQ(h.host.prompts.shown[0].text, "Resolution not valid\n");
  EXPECT_FLOAT_EQ(h.window.stat_resol, 0.1f);

  // The refused dialog is still open, so the correction goes into the same box.
  const QImage before = h.window.plotImage();
  type(resolution, "0.5");
  click(dialog, "cmdOK");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FLOAT_EQ(h.window.stat_resol, 0.5f);
  EXPECT_NE(h.window.plotImage(), before);

  frmPlotHist white(h.host.prompts, h.host.locale);
  white.show_frmopt(h.window);
  child<QCheckBox>(white, "chkWhite")->setChecked(true);
  click(white, "cmdOK");
  EXPECT_TRUE(h.window.whiteBackground);
  // Grabbed from the widget, so this checks what is displayed and not just the window's field.
  EXPECT_TRUE(isWhite(child<PictureView>(h.window, "histPic")->grab().toImage(), 1, 1));
}

TEST(PlotOptionDialogs, OptionsButtonsAreEnabled) {
  PlotWindowFixture f(kPlot2D);
  HistoFixture h;
  EXPECT_TRUE(child<QPushButton>(f.window, "Command1")->isEnabled());
  EXPECT_TRUE(child<QPushButton>(h.window, "Command1")->isEnabled());
}

}  // namespace
}  // namespace delvaris
