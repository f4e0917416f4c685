/*
 * Shows one wafer map as a 2D, 3D, sigma or contour plot, beside a panel with a flat sketch, a
 * legend or contour interval, and the options button. draw_plot only loads the default options for
 * the plot type; redraw_plot checks them, refreshes the panel and draws the picture. Resizing
 * leads to a drawing either at once or, for a plot that can be stretched meanwhile, when the
 * settle timer fires. PlotValid tells these paths whether a drawing exists.
 */
#include "plots/ui/fplot2.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include "model/decimal_text.h"
#include "model/rounding.h"
#include "plots/d2_contour.h"
#include "plots/d2_plot.h"
#include "plots/d3_plot.h"
#include "plots/flat_notch.h"
#include "plots/ui/picture_view.h"
#include "plots/ui/plot_option_dialogs.h"
#include "plots/ui/screen_picture.h"
#include "plots/value_scale.h"
#include "shell/shell_model.h"

namespace delvaris {

namespace {

constexpr int kPanelWidth = 200;     // frmove
constexpr int kPanelHeight = 390;
constexpr int kPictureLeft = 8;      // PLOT inside the " Wafer " frame
constexpr int kPictureTop = 18;
// At 15 twips a pixel 460 twips are 30.7, hence 31; resizeEvent does no layout at this height or
// below.
constexpr int kNoRelayoutHeight = 31;  // 460 twips
constexpr int kSketch = 68;
constexpr int kSettleMs = 150;  // a resize counts as finished after this pause

QColor qcolour(Rgb c) { return QColor(static_cast<int>(red(c)), static_cast<int>(green(c)), static_cast<int>(blue(c))); }
Rgb rgbOf(const QColor& c) { return rgb(static_cast<unsigned>(c.red()), static_cast<unsigned>(c.green()), static_cast<unsigned>(c.blue())); }

bool isThreeD(int type) { return type == kPlot3D || type == kPlot3DSigma; }
bool isSigma(int type) { return type == kPlot2DSigma || type == kPlot3DSigma; }

}  // namespace

FPlot2::FPlot2(PlotWindowHost& host, int16_t slot, int plotType, QWidget* parent)
    : PlotWindow(host, slot, plotType, parent) {
  setObjectName(QStringLiteral("FPlot2"));
  frplot_ = new QGroupBox(QStringLiteral(" Wafer "), this);
  frplot_->setObjectName(QStringLiteral("Frplot"));
  plotView_ = new PictureView(frplot_);
  plotView_->setObjectName(QStringLiteral("PLOT"));
  plotView_->move(kPictureLeft, kPictureTop);
  buildPanel();
  // While the size changes the stretched picture stands; once it has settled the plot is
  // drawn anew at the size shown, so a window opened maximised or resized is never blurred.
  settled_ = new QTimer(this);
  // Each start() begins the wait again, so a long drag gives one timeout, 150 ms after the last
  // size change.
  settled_->setSingleShot(true);
  settled_->setInterval(kSettleMs);
  connect(settled_, &QTimer::timeout, this, [this] {
    // A picture already drawn at the view's size is left alone, which spares a second drawing
    // after resizeEvent has drawn at once.
    if (PlotValid && picture_ && picture_->image().deviceIndependentSize().toSize() != plotView_->size()) redraw_plot();
  });
  setMinimumSize(2 * kPanelWidth, kPanelHeight);
  resize(2 * kPanelWidth + 200, kPanelHeight + 100);
}

FPlot2::~FPlot2() = default;

void FPlot2::buildPanel() {
  frmove_ = new QWidget(this);
  frmove_->setObjectName(QStringLiteral("frmove"));
  frmove_->resize(kPanelWidth, kPanelHeight);

  fnLabel_ = new QGroupBox(QStringLiteral("Flat"), frmove_);
  fnLabel_->setObjectName(QStringLiteral("FNLabel"));
  fnLabel_->setGeometry(8, 4, 90, 96);
  fnView_ = new PictureView(fnLabel_);
  fnView_->setObjectName(QStringLiteral("FNPic"));
  fnView_->setGeometry(11, 20, kSketch, kSketch);

  frleg_ = new QGroupBox(QStringLiteral("Legend"), frmove_);
  frleg_->setObjectName(QStringLiteral("frleg"));
  frleg_->setGeometry(8, 106, 184, 238);
  for (int k = 0; k < 10; ++k) {
    // Rows are 21 pixels apart: the first starts at 24, the tenth at 213.
    const int y = 24 + k * 21;
    scalCol_[k] = new QLabel(frleg_);
    scalCol_[k]->setObjectName(QStringLiteral("scalCol%1").arg(k + 1));
    scalCol_[k]->setGeometry(10, y, 24, 15);
    scalCol_[k]->setAutoFillBackground(true);
    scalCol_[k]->setFrameShape(QFrame::Box);
    scaleValue_[k] = new QLabel(frleg_);
    scaleValue_[k]->setObjectName(QStringLiteral("ScaleValue%1").arg(k + 1));
    scaleValue_[k]->setGeometry(40, y, 110, 16);
  }
  // The σ stands after the captions of rows 3, 1 and 5.
  const int rows[3] = {2, 0, 4};
  for (int i = 0; i < 3; ++i) {
    sigma_[i] = new QLabel(QString::fromUtf8("\xCF\x83"), frleg_);
    sigma_[i]->setObjectName(QStringLiteral("sigma%1").arg(i));
    sigma_[i]->setGeometry(150, 24 + rows[i] * 21, 20, 16);
    // The plot type is read while the panel is built, so these marks do not follow a later change
    // of type.
    sigma_[i]->setVisible(isSigma(GetPlottype()));
  }

  frInt_ = new QGroupBox(QStringLiteral("Interval:"), frmove_);
  frInt_->setObjectName(QStringLiteral("frInt"));
  // The interval frame takes the same place as the legend; the visibility set below shows one of
  // the two.
  frInt_->setGeometry(8, 106, 184, 52);
  lbldist_ = new QLabel(frInt_);
  lbldist_->setObjectName(QStringLiteral("lbldist"));
  lbldist_->setGeometry(10, 24, 80, 18);
  auto* percent = new QLabel(QStringLiteral("%"), frInt_);
  percent->setGeometry(92, 24, 20, 18);
  const bool contour = GetPlottype() == kPlotContour;
  frInt_->setVisible(contour);
  frleg_->setVisible(!contour);

  command1_ = new QPushButton(QStringLiteral("Plot- Options"), frmove_);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(8, 352, 120, 28);
  connect(command1_, &QPushButton::clicked, this, [this] {
    // Without a map the button does nothing, as the dialog needs a wafer.
    if (const wafer* w = map()) ShowPlotOptions(*this, *w, host_.prompter(), host_.numberLocale());
  });
}

// Each case fills only the options of its own type. The 3D sigma case leaves plotopt alone because
// drawPlot passes k3DSigma instead. No picture is made here; resizeEvent calls redraw_plot while
// PlotValid is false.
void FPlot2::draw_plot() {
  const Standards& s = host_.plotDefaults();
  switch (GetPlottype()) {
    case kPlot2D: resx = s.StdResx2D, resy = s.StdResy2D, markSites = s.StdMark2D; break;
    case kPlot3D:
      alp = s.StdAlp3D, phi = s.StdPhi3D, thet = s.StdThet3D, resx = s.StdResx3D, resy = s.StdResy3D;
      D3Scale = s.StdD3Scale3D, plotopt = s.StdD3PlotType;
      break;
    case kPlot2DSigma:
      resx = s.StdResx2DS, resy = s.StdResy2DS, sigrange = s.StdSigRange2DS, markSites = s.StdMark2DS;
      break;
    case kPlot3DSigma:
      alp = s.StdAlp3DS, phi = s.StdPhi3DS, thet = s.StdThet3DS, resx = s.StdResx3DS, resy = s.StdResy3DS;
      D3Scale = s.StdD3Scale3DS, sigrange = s.StdSigRange3DS;
      break;
    case kPlotContour: Dist = s.StdDist, ExCon = s.StdExCon, reso = s.StdReso, colored = s.StdColor; break;
    default: break;
  }
  updateCaption();
}

const QImage& FPlot2::plotImage() const {
  // An empty image stands in before the first drawing, static so that the returned reference stays
  // valid. A reference to a real picture ends when drawPlot replaces picture_, so fetch it again
  // after each drawing.
  static const QImage none;
  return picture_ ? picture_->image() : none;
}

void FPlot2::setWhiteBackground(bool white) {
  whiteBackground = white;
  QPalette p = palette();
  // Switching back reads the application's palette, since this window's own may already be white.
  // The plot itself takes the new background at the next drawPlot.
  p.setColor(QPalette::Window, white ? Qt::white : QApplication::palette().color(QPalette::Window));
  setPalette(p);
  setAutoFillBackground(true);
}

void FPlot2::setOptionsButtonVisible(bool visible) { command1_->setVisible(visible); }

void FPlot2::resizeEvent(QResizeEvent* e) {
  PlotWindow::resizeEvent(e);
  if (isMinimized() || map() == nullptr) return;
  host_.KeepMainSize();
  // An event that repeats the size already laid out ends here, without another layout or timer
  // start.
  if (height() <= kNoRelayoutHeight || size() == lastSize_) return;
  lastSize_ = size();
  layoutPicture();
  // A contour plot, or a window with no valid drawing yet, is drawn at once; the others show the
  // old picture stretched until the timer fires.
  if (GetPlottype() == kPlotContour || !PlotValid) {
    redraw_plot();
  } else {
    plotView_->setStretched(true);  // the old picture until the next drawing
  }
  settled_->start();
}

// Puts the panel at the right edge and makes the plot a square in the remaining room. For a 600 by
// 490 window 400 pixels remain beside the panel, so m is 400 and the frame 388 by 400; less the
// margins of 27 and 12 that leaves 373 and 376, and the view becomes 373 by 373.
void FPlot2::layoutPicture() {
  const int F = frmove_->width();
  frmove_->move(width() - F, 0);
  const int m = width() - F >= height() ? height() : static_cast<int>(roundHalfEven(width() - F));
  frplot_->setGeometry(0, 0, static_cast<int>(roundHalfEven(0.97 * m)), m);
  const double byHeight = frplot_->height() - 1.5 * kPictureTop;
  const double byWidth = frplot_->width() - 1.5 * kPictureLeft;
  const int w = static_cast<int>(roundHalfEven(byHeight <= byWidth ? byHeight : byWidth));
  // At least one pixel, so that a tiny window never asks for an empty or negative picture.
  plotView_->resize(std::max(w, 1), std::max(w, 1));
}

// Limits the grid step to a quarter of test_diam: with a diameter of 200 a step of 60 becomes 50.
// The option itself is changed, so the message does not return at the next redraw unless a larger
// step is set again. Contour plots are not checked.
void FPlot2::checkResolution() {
  const wafer* w = map();
  if (w == nullptr) return;
  const float quarter = w->test_diam / 4.0f;
  std::string text;
  if (isThreeD(GetPlottype())) {
    if (resx > quarter) {
      resx = quarter;
      text = "Maximal possible resolution X is " + StrText(resx) + " mm";
    }
    if (resy > quarter) {
      resy = quarter;
      if (!text.empty()) text += "\n";
      text += "Maximal possible resolution Y is " + StrText(resy) + " mm";
    }
  } else if (GetPlottype() == kPlot2D || GetPlottype() == kPlot2DSigma) {
    // Only resx is checked, as D2Plot is given no Y step.
    if (resx > quarter) {
      resx = quarter;
      text = "Maximal possible resolution is " + StrText(resx) + " mm";
    }
  }
  if (!text.empty())
    host_.prompter().message({text, "Standard resolution to high ", MessageButtons::Ok, MessageIcon::Critical, true});
}

void FPlot2::drawSketch(float phiDeg, float thetDeg) {
  sketch_ = std::make_unique<ScreenPicture>(QSize(kSketch, kSketch), pictureRatio());
  sketch_->BackColor = rgbOf(palette().color(QPalette::Window));
  // The caption goes in by pointer and is written back as the frame's title afterwards, so
  // FlatNotchShow can change it.
  std::string caption = fnLabel_->title().toStdString();
  FlatNotchShow(*map(), &caption, *sketch_, 34, 34, 30, phiDeg, thetDeg);
  sketch_->finish();
  fnLabel_->setTitle(QString::fromStdString(caption));
  fnView_->setImage(&sketch_->image());
}

void FPlot2::showLegend(bool visible, bool sigma) {
  frleg_->setVisible(visible);
  if (!visible) return;
  // The sigma legend depends on sigrange alone; the coloured one reads the map, which must
  // therefore exist.
  const Legend legend = sigma ? scale_sigma(sigrange, host_.numberLocale()) : scale_colored(*map(), host_.numberLocale());
  for (int k = 0; k < 10; ++k) {
    const LegendRow& row = legend.rows[k];
    QPalette p = scalCol_[k]->palette();
    p.setColor(QPalette::Window, qcolour(PaletteColour(row.paletteIndex)));
    scalCol_[k]->setPalette(p);
    // Rows the legend does not use are hidden, so nothing remains from an earlier, longer legend.
    scalCol_[k]->setVisible(row.visible);
    scaleValue_[k]->setText(QString::fromLatin1(row.caption.c_str()));
    scaleValue_[k]->setVisible(row.visible);
  }
}

void FPlot2::redraw_plot() {
  wafer* w = map();
  if (w == nullptr) return;
  plotView_->setStretched(false);
  // Comes before the caption, sketch and drawing, so that they work with the limited steps.
  checkResolution();
  updateCaption();
  const int type = GetPlottype();
  switch (type) {
    case kPlot2D: drawSketch(0, 90); showLegend(true, false); break;
    // The sketch is turned by the same angles as the plot, while the flat types use a fixed 0 and
    // 90. The colour legend appears only for the polygon style.
    case kPlot3D: drawSketch(phi, thet); showLegend(plotopt == k3DPolygons, false); break;
    case kPlot2DSigma: drawSketch(0, 90); showLegend(true, true); break;
    case kPlot3DSigma: drawSketch(phi, thet); showLegend(true, true); break;
    case kPlotContour:
      drawSketch(0, 90);
      lbldist_->setText(QString::fromStdString(StrText(Dist)));
      break;
    default: break;
  }
  drawPlot();
  // Set last; from now on resizeEvent may stretch this picture and the settle timer may redraw it.
  PlotValid = true;
}

// Needs a map, which redraw_plot has checked. The picture is made anew at the view's present size
// and pixel ratio.
void FPlot2::drawPlot() {
  wafer& w = *map();
  const QSize size = plotView_->size();
  picture_ = std::make_unique<ScreenPicture>(size, pictureRatio());
  picture_->BackColor = whiteBackground ? PaletteColour(kWhite) : rgbOf(palette().color(QPalette::Window));
  picture_->FillStyle = 0;  // the picture fills solidly
  // The view is given the address of the new image before drawing starts, so the refresh hook can
  // show the plot as it grows.
  plotView_->setImage(&picture_->image());
  picture_->setRefreshHook([this] { showProgress(plotView_); });
  switch (GetPlottype()) {
    case kPlot2D: D2Plot(w, *picture_, resx, kColouredStyle, 0, markSites); break;
    case kPlot2DSigma: D2Plot(w, *picture_, resx, 1, sigrange, markSites); break;
    case kPlot3D: D3Plot(w, *picture_, resx, resy, D3Scale, alp, phi, thet, plotopt, 0, 0); break;
    case kPlot3DSigma: D3Plot(w, *picture_, resx, resy, D3Scale, alp, phi, thet, k3DSigma, sigrange, 0); break;
    case kPlotContour: {
      const int s = std::min(size.width(), size.height());
      // Half the shorter side less 5 pixels, with ties going to the even number: 373 gives 181.5
      // and so 182, 371 gives 180.5 and so 180.
      const auto radius = static_cast<float>(roundHalfEven(s / 2.0 - 5));
      D2Contour(w, *picture_, radius, Dist, ExCon, reso, colored, 0, host_.prompter());
      break;
    }
    default: break;
  }
  // Progress is shown only while the plot is being drawn; the finished picture reaches the screen
  // through the update below.
  picture_->setRefreshHook({});
  picture_->finish();
  plotView_->update();
}

}  // namespace delvaris
