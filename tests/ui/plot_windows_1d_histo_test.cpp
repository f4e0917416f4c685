/*
 * Tests the 1D profile window and the histogram window by drawing them on a fake host and then
 * reading their pictures and widgets. Wrapper structs put the map and defaults into the host and
 * draw; the pictures are then scanned for the red of profile and markers and the green of bars. In
 * the profile window the angle box, spin button, cross and curve show one angle, and the tests
 * change it from different sides to see the rest follow. The last tests take both windows
 * together.
 */
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <functional>

#include "model/decimal_text.h"
#include "plots/d1_plot.h"
#include "plots/interpolation.h"
#include "plots/plot_fixtures.h"
#include "plots/ui/fplot1.h"
#include "plots/ui/frm_histo.h"
#include "support/scripted_prompter.h"

namespace delvaris {
namespace {

constexpr int16_t kSlot = 3;
constexpr int kAreaHeight = 250;

class FakeHost final : public PlotWindowHost {
 public:
  // mapOf returns a pointer to this member, so a test that assigns a new map changes what the next
  // redraw shows.
  wafer map;
  Standards standards;
  test::ScriptedPrompter prompts;
  NumberLocale locale = NumberLocale::point();
  int activations = 0;
  QStringList captions;

  wafer* mapOf(int16_t slot) override { return slot == kSlot ? &map : nullptr; }
  const Standards& plotDefaults() const override { return standards; }
  Prompter& prompter() override { return prompts; }
  NumberLocale numberLocale() const override { return locale; }
  void plotWindowActivated(PlotWindow& window) override {
    EXPECT_EQ(window.GetIndex(), kSlot);
    ++activations;
  }
  // Records the title the window has at the moment of the call and not the text passed in, so the
  // title must be set before the host is told.
  void plotWindowCaptionChanged(PlotWindow& window, const QString&) override { captions << window.windowTitle(); }
  void KeepMainSize() override {}
};

// Values rise towards the top of the wafer (+y), so a profile at angle 0 climbs from
// left to right and one at 90 runs level.
wafer risingMap() {
  wafer w = test::polarMap(6, 200, 190, 1, [](float, float y) { return 100 + 0.1f * y; });
  w.filename = "lot7\xE9.map";  // Latin-1
  return w;
}

// All values alike give a spread of zero, the case in which the histogram has no sigma labels.
wafer equalMap() { return test::polarMap(3, 200, 190, 1, [](float, float) { return 5.0f; }); }

template <typename T>
T* child(const QWidget& parent, const QString& name) {
  T* w = parent.findChild<T*>(name);
  EXPECT_NE(w, nullptr) << name.toStdString();
  return w;
}

bool hasColour(const QImage& image, int x, int y, Rgb colour) {
  // Points outside count as no match, so callers may probe past the edge, as a search around a
  // marker in column 0 does with column -1.
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
  return image.pixel(x, y) == qRgb(static_cast<int>(red(colour)), static_cast<int>(green(colour)),
                                    static_cast<int>(blue(colour)));
}

// The rows of the red pixels in columns [from, to), or {-1, -1} when there are none.
std::pair<int, int> redRows(const QImage& image, int from, int to) {
  int top = -1, bottom = -1;
  for (int x = from; x < to; ++x)
    for (int y = 0; y < image.height(); ++y)
      if (hasColour(image, x, y, PaletteColour(kRed))) {
        // The scan goes column by column, so the first hit need not be the highest: red at row 120
        // in one column and 80 in the next gives top 80. Rows count downwards, so top is the
        // smaller number.
        if (top < 0 || y < top) top = y;
        bottom = std::max(bottom, y);
      }
  return {top, bottom};
}

void pressKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
}

// --- 1D plot ------------------------------------------------------------------------------

struct ProfileWindow {
  FakeHost host;
  // Built while the host still has its default map, since member initialisers run before the
  // constructor's body; map and angle therefore have to be in place before draw_plot. Host comes
  // first so that it outlives the window.
  FPlot1 window{host, kSlot};
  QLineEdit* angle = nullptr;

  explicit ProfileWindow(wafer map = risingMap(), int16_t defaultAngle = 0) {
    host.map = std::move(map);
    host.standards.StdAngle = defaultAngle;
    window.draw_plot();
    angle = child<QLineEdit>(window, QStringLiteral("AngleValue"));
  }
  QPoint cross() const { return child<QLabel>(window, QStringLiteral("picplus"))->pos(); }
  int spin() const { return child<QSpinBox>(window, QStringLiteral("UpDown1"))->value(); }
};

TEST(FPlot1, DrawsTheRedProfileAtTheDefaultAngle) {
  ProfileWindow p;
  const QImage& image = p.window.plotImage();
  ASSERT_EQ(image.size(), QSize(440, kAreaHeight));
  EXPECT_EQ(p.angle->text(), QStringLiteral("0"));
  EXPECT_EQ(p.window.GetPlottype(), 6);

  // Angle 0 starts at the bottom of the wafer: low on the left, high on the right.
  const auto left = redRows(image, 0, 40);
  const auto right = redRows(image, 400, 440);
  ASSERT_GE(left.first, 0);
  ASSERT_GE(right.first, 0);
  // Rows grow downwards, so even the highest red pixel on the left is more than 50 rows below the
  // lowest one on the right.
  EXPECT_GT(left.first, right.second + 50);
  // Half-way along lies the wafer centre.
  const wafer& w = p.host.map;
  // The scale runs from low at row 250 to maximal at row 0, so a value midway between them lands
  // on row 125.
  const auto centreY = static_cast<int>(kAreaHeight - (Interpolation(w, 0, 0) - w.low) * kAreaHeight / (w.maximal - w.low));
  const auto middle = redRows(image, 219, 222);
  EXPECT_NEAR(middle.first, centreY, 2);

  EXPECT_EQ(p.window.windowTitle(), QString::fromLatin1("1D-Plot  lot7\xE9.map"));
  EXPECT_EQ(p.host.captions.value(0), p.window.windowTitle());
  EXPECT_EQ(child<QGroupBox>(p.window, QStringLiteral("FNLabel"))->title(), QStringLiteral("Angle :"));
  EXPECT_EQ(p.cross(), QPoint(29, 58));  // below the centre, where the profile starts
}

TEST(FPlot1, AcceptedAngleMovesIndicatorAndRedraws) {
  ProfileWindow p;
  p.host.locale = NumberLocale::comma();
  p.host.map.low = 90.5f;  // a decimal in the labels shows the locale
  // setText runs the box's handler before it returns, so spin button, cross and picture have
  // followed by the next line.
  p.angle->setText(QStringLiteral("90"));

  EXPECT_EQ(p.spin(), 90);
  EXPECT_EQ(p.cross(), QPoint(58, 29));  // right of the centre
  const auto rows = redRows(p.window.plotImage(), 0, 440);
  ASSERT_GE(rows.first, 0);
  EXPECT_LE(rows.second - rows.first, 3);  // across the slope: level

  p.window.redraw_plot();
  // These labels are compared with the function's own output, which checks that each text lands in
  // the right label; the literal 90,50 further down pins the format itself.
  const AxisLabels1D expected = Show_lblXY(p.host.map, NumberLocale::comma());
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(child<QLabel>(p.window, QStringLiteral("lblY%1").arg(k))->text().toStdString(), expected.lblY[k]) << k;
    EXPECT_EQ(child<QLabel>(p.window, QStringLiteral("LblX%1").arg(k))->text().toStdString(), expected.lblX[k]) << k;
  }
  EXPECT_EQ(child<QLabel>(p.window, QStringLiteral("lblY0"))->text(), QStringLiteral("90,50"));

  // An empty box stands for 0.
  p.angle->clear();
  EXPECT_EQ(p.spin(), 0);
  EXPECT_EQ(p.cross(), QPoint(29, 58));
}

// A refused text is never drawn: the box goes back to the default angle, and the window
// shows that angle throughout (box, spin, cross and profile agree).
TEST(FPlot1, RefusedAngleFallsBackToTheDefault) {
  ProfileWindow reference(risingMap(), 30);
  const QImage atDefault = reference.window.plotImage().copy();
  const QPoint crossAtDefault = reference.cross();
  for (const char* typed : {"360", "-5", "12.5", "1.5", "abc", "-"}) {
    ProfileWindow p(risingMap(), 30);
    // An accepted 90 comes first, so the test can tell a return to the default 30 from a return to
    // the last good angle.
    p.angle->setText(QStringLiteral("90"));
    p.angle->setText(QString::fromLatin1(typed));
    EXPECT_EQ(p.angle->text(), QStringLiteral("30")) << typed;
    EXPECT_EQ(p.spin(), 30) << typed;
    EXPECT_EQ(p.cross(), crossAtDefault) << typed;
    EXPECT_EQ(p.window.plotImage(), atDefault) << typed;
  }
}

TEST(FPlot1, ArrowKeysTurnTheAngleRoundTheCircle) {
  struct Case {
    const char* start;
    int key;
    const char* expected;
  };
  // The ends of the range join: up from 359 gives 0 and down from 0 gives 359, so neither key
  // press leads to the refused 360 or -1.
  for (const Case& c : {Case{"359", Qt::Key_Up, "0"}, Case{"0", Qt::Key_Down, "359"}, Case{"10", Qt::Key_Up, "11"},
                        Case{"10", Qt::Key_Down, "9"}}) {
    ProfileWindow p;
    p.angle->setText(QString::fromLatin1(c.start));
    pressKey(p.angle, c.key);
    EXPECT_EQ(p.angle->text(), QString::fromLatin1(c.expected)) << c.start;
    EXPECT_EQ(p.spin(), p.angle->text().toInt()) << c.start;
  }
}

TEST(FPlot1, SpinButtonWritesTheBoxAndPaintRedrawsFromIt) {
  ProfileWindow p;
  child<QSpinBox>(p.window, QStringLiteral("UpDown1"))->setValue(90);
  EXPECT_EQ(p.angle->text(), QStringLiteral("90"));
  EXPECT_EQ(p.cross(), QPoint(58, 29));
  const auto level = redRows(p.window.plotImage(), 0, 440);
  ASSERT_LE(level.second - level.first, 3);

  // A repaint draws the profile of the box's angle again, from the map as it is now.
  p.host.map = test::polarMap(6, 200, 190, 1, [](float x, float) { return 100 + 0.1f * x; });
  // grab() forces a paint, with no change to the angle and no call to redraw_plot. The new map
  // rises with x, so the profile at 90 that was level before now climbs.
  p.window.findChild<QWidget*>(QStringLiteral("PLOTA"))->grab();
  const auto sloped = redRows(p.window.plotImage(), 0, 440);
  EXPECT_GT(sloped.second - sloped.first, 100);
}

// Three sites give no profile, so redRows finds nothing and returns -1.
TEST(FPlot1, FewSitesLeaveThePlotAreaEmpty) {
  ProfileWindow p(test::threeSiteMap());
  EXPECT_EQ(redRows(p.window.plotImage(), 0, 440).first, -1);
}

// --- Histogram ----------------------------------------------------------------------------

struct HistogramWindow {
  FakeHost host;
  frmHisto window{host, kSlot};

  explicit HistogramWindow(wafer map = risingMap()) {
    host.map = std::move(map);
    host.standards.StdStatResol = 0.1f;
    window.draw_plot();
  }
  QLabel* label(const QString& name) const { return child<QLabel>(window, name); }
  // Uses isHidden because isVisible is false for every child of a window that was not shown,
  // whatever the label's own state is.
  QStringList shownSigmaLabels() const {
    QStringList shown;
    for (int k = 0; k < 7; ++k)
      if (!label(QStringLiteral("lblX%1").arg(k))->isHidden()) shown << label(QStringLiteral("lblX%1").arg(k))->text();
    return shown;
  }
  // One row near the bottom is enough, since the bars rise from there.
  bool anyGreen() const {
    const QImage& image = window.plotImage();
    for (int x = 0; x < image.width(); ++x)
      if (hasColour(image, x, image.height() - 2, PaletteColour(kGreen))) return true;
    return false;
  }
};

TEST(FrmHisto, DrawsBarsLabelsAndSigmaLabelsAtTheirMarkers) {
  HistogramWindow h;
  const wafer& w = h.host.map;
  EXPECT_EQ(h.window.GetPlottype(), 7);
  EXPECT_FLOAT_EQ(h.window.stat_resol, 0.1f);
  EXPECT_EQ(h.window.windowTitle(), QString::fromLatin1("Histogram  lot7\xE9.map"));
  EXPECT_EQ(h.window.plotImage().size(), QSize(440, 250));
  EXPECT_TRUE(h.anyGreen());
  EXPECT_TRUE(child<QPushButton>(h.window, QStringLiteral("Command1"))->isEnabled());

  EXPECT_EQ(h.label(QStringLiteral("lblXY0"))->text(), QStringLiteral("0"));
  EXPECT_EQ(h.label(QStringLiteral("lblXY1"))->text(), QString::number(w.maxHauf));
  // Without this the comparison above would also pass on a count of 0.
  EXPECT_GT(w.maxHauf, 0);
  EXPECT_EQ(h.label(QStringLiteral("lblXY2"))->text().toStdString(), FormatPattern(w.mini, "0.0", NumberLocale::point()));
  EXPECT_EQ(h.label(QStringLiteral("lblXY3"))->text().toStdString(), FormatPattern(w.maxi, "0.0", NumberLocale::point()));

  EXPECT_TRUE(h.shownSigmaLabels().contains(QStringLiteral("Mean")));
  const QWidget* plot = child<QWidget>(h.window, QStringLiteral("PLOT"));
  const QImage& image = h.window.plotImage();
  for (int k = 0; k < 7; ++k) {
    const QLabel* sigma = h.label(QStringLiteral("lblX%1").arg(k));
    if (sigma->isHidden()) continue;
    // The label starts one pixel right of its red marker, which runs down to the bottom.
    const int marker = sigma->x() - plot->x() - 1;
    bool red = false;
    for (int x = marker - 1; x <= marker + 1; ++x) red = red || hasColour(image, x, image.height() - 2, PaletteColour(kRed));
    EXPECT_TRUE(red) << sigma->text().toStdString();
  }
}

TEST(FrmHisto, EqualValuesShowBarsWithoutSigmaLabels) {
  HistogramWindow h(equalMap());
  EXPECT_TRUE(h.anyGreen());
  EXPECT_TRUE(h.shownSigmaLabels().isEmpty());
}

TEST(FrmHisto, RedrawAfterTheDataChangedHidesStaleSigmaLabels) {
  HistogramWindow h;
  ASSERT_FALSE(h.shownSigmaLabels().isEmpty());
  h.host.map = equalMap();
  // The labels are widgets that outlast a redraw, so redraw_plot has to hide those which the new
  // data does not set.
  h.window.redraw_plot();
  EXPECT_TRUE(h.shownSigmaLabels().isEmpty());
  EXPECT_TRUE(h.anyGreen());
  EXPECT_EQ(h.label(QStringLiteral("lblXY3"))->text(), QStringLiteral("5.0"));
}

// --- Both windows ------------------------------------------------------------------------

// The share of the ratio-1 picture's pixels whose colour is nowhere in the 2 x 2 block that
// stands for it in the ratio-2 picture.
double misplacedShare(const QImage& one, const QImage& two) {
  int misplaced = 0;
  for (int y = 0; y < one.height(); ++y)
    for (int x = 0; x < one.width(); ++x) {
      // Asks only for the same colour somewhere in the block, so a line drawn finer at ratio 2 can
      // still match. The second image must be at least twice as large each way, as the loop reads
      // up to column 2x + 1.
      bool found = false;
      for (int dy = 0; dy < 2 && !found; ++dy)
        for (int dx = 0; dx < 2 && !found; ++dx) found = two.pixel(2 * x + dx, 2 * y + dy) == one.pixel(x, y);
      if (!found) ++misplaced;
    }
  return static_cast<double>(misplaced) / (one.width() * one.height());
}

// Fitting draws at the window's size; turned off, the window is back to its fixed picture.
TEST(FPlot1, FitToWindowDrawsBothWindowsAtTheWindowsSize) {
  ProfileWindow p;
  HistogramWindow h;
  struct Case {
    PlotWindow* window;
    std::function<const QImage&()> image;
    std::function<void(bool)> fit;
    QSize fixed;
  };
  // The lambdas spell out the reference return type: without it they would return a QImage by
  // value, and the std::function would refer to a temporary that is gone.
  const Case cases[] = {
      {&p.window, [&]() -> const QImage& { return p.window.plotImage(); }, [&](bool on) { p.window.setFitToWindow(on); },
       {440, 250}},
      {&h.window, [&]() -> const QImage& { return h.window.plotImage(); }, [&](bool on) { h.window.setFitToWindow(on); },
       {440, 250}},
  };
  for (const Case& c : cases) {
    const std::string name = c.window->objectName().toStdString();
    const QImage fixed = c.image().copy();
    ASSERT_EQ(fixed.size(), c.fixed) << name;
    // Qt holds back the resize event of a hidden widget until it is shown, so the window is shown
    // before resizing.
    c.window->show();
    c.window->resize(1000, 700);
    EXPECT_EQ(c.image().size(), c.fixed) << name << ": off, a resize keeps the fixed picture";
    c.fit(true);
    const QImage fitted = c.image().copy();
    const QWidget* plot = c.window->findChild<QWidget*>(c.window == &p.window ? "PLOTA" : "PLOT");
    EXPECT_EQ(fitted.size(), plot->size()) << name;
    EXPECT_GT(fitted.width(), 700) << name;
    EXPECT_GT(fitted.height(), 450) << name;
    EXPECT_LT(plot->geometry().right(), c.window->width()) << name;
    c.window->resize(1100, 700);
    // The space beside the plot stays the same, so 100 pixels more of window give 100 more of
    // picture.
    EXPECT_EQ(c.image().width(), fitted.width() + 100) << name << ": follows the window";
    c.fit(false);
    EXPECT_EQ(c.image(), fixed) << name << ": the first picture again";
  }
  // The 1D profile spans the fitted width; the histogram has its bars.
  p.window.setFitToWindow(true);
  EXPECT_NE(redRows(p.window.plotImage(), p.window.plotImage().width() - 20, p.window.plotImage().width()).first, -1);
  h.window.setFitToWindow(true);
  EXPECT_TRUE(h.anyGreen());
}

TEST(FPlot1, FirstRunDrawsTheFixedPictureAndTheOptionFitsFromTheStart) {
  FakeHost host;
  host.map = risingMap();
  host.standards.StdStatResol = 0.1f;
  EXPECT_FALSE(host.standards.StdFitPlots);
  host.standards.StdFitPlots = true;
  frmHisto histo(host, kSlot);
  // Sized before the first draw, which is the only draw here: the option alone must make that
  // picture fit.
  histo.resize(1000, 700);
  histo.draw_plot();
  EXPECT_TRUE(histo.fitToWindow);
  EXPECT_GT(histo.plotImage().width(), 440);
}

// At device pixel ratio 2 a window's picture has twice the pixels each way and the same
// colours at the same places as at ratio 1.
TEST(FPlot1, PicturesFollowTheDevicePixelRatio) {
  ProfileWindow p1, p2;
  HistogramWindow h1, h2;
  p2.window.setPictureRatio(2);
  h2.window.setPictureRatio(2);
  for (PlotWindow* w : std::initializer_list<PlotWindow*>{&p1.window, &p2.window, &h1.window, &h2.window}) w->redraw_plot();
  const std::pair<const QImage*, const QImage*> pairs[] = {{&p1.window.plotImage(), &p2.window.plotImage()},
                                                           {&h1.window.plotImage(), &h2.window.plotImage()}};
  for (const auto& [one, two] : pairs) {
    EXPECT_EQ(one->devicePixelRatio(), 1.0);
    EXPECT_EQ(two->devicePixelRatio(), 2.0);
    // misplacedShare reads at doubled coordinates, so the sizes, 440 x 250 and 880 x 500, must be
    // right before it runs.
    ASSERT_EQ(two->size(), one->size() * 2);
    EXPECT_EQ(two->deviceIndependentSize(), QSizeF(one->size()));
    // Of 110000 pixels fewer than 1100 may lack their colour.
    EXPECT_LT(misplacedShare(*one, *two), 0.01);
  }
  // The red profile stands at the same rows.
  const auto rows1 = redRows(p1.window.plotImage(), 0, 440);
  const auto rows2 = redRows(p2.window.plotImage(), 0, 880);
  // Whole-number halving brings the rows back to ratio 1: 201 / 2 is 100, hence the tolerance of
  // one row.
  EXPECT_NEAR(rows2.first / 2, rows1.first, 1);
  EXPECT_NEAR(rows2.second / 2, rows1.second, 1);
}

TEST(FPlot1, ActivationMakesTheSlotActiveForBothWindowKinds) {
  ProfileWindow p;
  HistogramWindow h;
  for (auto [window, host] : {std::pair<PlotWindow*, FakeHost*>{&p.window, &p.host}, {&h.window, &h.host}}) {
    // Sent by hand, so the test does not depend on a window system giving focus. The host itself
    // checks the slot, which leaves only the count to compare.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activate);
    EXPECT_EQ(host->activations, 1) << window->objectName().toStdString();
  }
}

}  // namespace
}  // namespace delvaris
