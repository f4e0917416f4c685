/*
 * Lays out and draws a histogram window made of two nested pictures, the plot and a larger one
 * around it. layoutFor sizes the pictures and places the labels; drawStatistic then has Statistic
 * paint both pictures and carries the resulting texts and sigma positions over to the QLabels.
 * First drawing, redrawing, fitting and resizing all go through these two, layout first, because
 * layoutFor may start the pictures over. No histogram is drawn while map() is null.
 */
#include "plots/ui/frm_histo.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <cstdlib>

#include "model/rounding.h"
#include "plots/histogram.h"
#include "plots/ui/picture_view.h"
#include "plots/ui/plot_option_dialogs.h"
#include "plots/ui/screen_picture.h"
#include "shell/shell_model.h"

namespace delvaris {

namespace {

constexpr int kMargin = 40;  // room for the count labels left of histPic
constexpr int kX0 = 24;      // PLOT inside histPic
constexpr int kY0 = 10;
constexpr int kWidth = 440;
constexpr int kHeight = 250;
constexpr int kTick = 4;
constexpr int kLabelHeight = 16;
constexpr int kValueLabelGap = 10;  // the value labels under the class ticks
constexpr int kValueLabelWidth = 200;
constexpr int kHistRight = 24;  // histPic beyond PLOT
// Comes to 50 pixels: the gap of 10, two label rows of 16 for the values and the sigma captions,
// and 8 to spare. The fixed plot of 440 by 250 thus sits in a picture of 488 by 310.
constexpr int kHistBelow = kValueLabelGap + 2 * kLabelHeight + 8;
constexpr int kButtonGap = 6;
constexpr int kButtonHeight = 26;
constexpr int kWindowBelow = 10;

Rgb rgbOf(const QColor& c) {
  return rgb(static_cast<unsigned>(c.red()), static_cast<unsigned>(c.green()), static_cast<unsigned>(c.blue()));
}

// Index 3 is the mean and the others count away from it, so 0 gives "-3σ", 2 gives "-1σ" and 6
// gives "+3σ".
QString sigmaCaption(int k) {
  if (k == 3) return QStringLiteral("Mean");
  const int l = k - 3;
  return QStringLiteral("%1%2").arg(l < 0 ? QStringLiteral("-") : QStringLiteral("+")).arg(std::abs(l)) +
         QChar(0x03C3);
}

QLabel* makeLabel(QWidget* parent, const QString& name, Qt::Alignment alignment, const QRect& geometry) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(alignment);
  label->setGeometry(geometry);
  return label;
}

}  // namespace

frmHisto::frmHisto(PlotWindowHost& host, int16_t slot, QWidget* parent)
    : PlotWindow(host, slot, kPlotHistogram, parent) {
  setObjectName(QStringLiteral("frmHisto"));
  // One pixel is a placeholder; layoutFor at the end of the constructor gives both pictures their
  // real size.
  histPicture_ = std::make_unique<ScreenPicture>(QSize(1, 1));
  histPicture_->BackColor = rgbOf(palette().color(QPalette::Window));
  histPic_ = new PictureView(this);
  histPic_->setObjectName(QStringLiteral("histPic"));
  histPicture_->setRefreshHook([this] { showProgress(histPic_); });

  plotPicture_ = std::make_unique<ScreenPicture>(QSize(1, 1));
  plot_ = new PictureView(histPic_);
  plot_->setObjectName(QStringLiteral("PLOT"));
  plotPicture_->setRefreshHook([this] { showProgress(plot_); });

  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  lblXY_[0] = makeLabel(this, QStringLiteral("lblXY0"), right, {});
  lblXY_[0]->setText(QStringLiteral("0"));
  lblXY_[1] = makeLabel(this, QStringLiteral("lblXY1"), right, {});
  lblXY_[2] = makeLabel(histPic_, QStringLiteral("lblXY2"), Qt::AlignLeft | Qt::AlignTop, {});
  lblXY_[3] = makeLabel(histPic_, QStringLiteral("lblXY3"), Qt::AlignRight | Qt::AlignTop, {});
  for (int k = 0; k < 7; ++k) {
    lblX_[k] = makeLabel(histPic_, QStringLiteral("lblX%1").arg(k), Qt::AlignLeft | Qt::AlignTop, {});
    lblX_[k]->setText(sigmaCaption(k));
    lblX_[k]->hide();
  }

  command1_ = new QPushButton(QStringLiteral("Plot-Options"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  connect(command1_, &QPushButton::clicked, this,
          [this] { ShowPlotOptions(*this, host_.prompter(), host_.numberLocale()); });
  // Has to come before the resize below, which takes the window's size from the geometry set here:
  // 535 by 350 for the fixed plot.
  layoutFor(QSize(kWidth, kHeight));
  resize(histPic_->geometry().right() + 8, command1_->geometry().bottom() + kWindowBelow);
}

// Places the pictures and labels around a plot picture of the given size; the pictures
// start over, cleared, when their size or pixel ratio changes.
void frmHisto::layoutFor(QSize plot) {
  const QSize histSize(kX0 + plot.width() + kHistRight, kY0 + plot.height() + kHistBelow);
  // A new pixel ratio alone also starts the pictures over, so a drawing has to follow this call.
  const qreal ratio = pictureRatio();
  if (histPicture_->image().deviceIndependentSize().toSize() != histSize || histPicture_->ratio() != ratio) {
    histPicture_->resize(histSize, ratio);
    histPic_->setImage(&histPicture_->image());
  }
  if (plotPicture_->image().deviceIndependentSize().toSize() != plot || plotPicture_->ratio() != ratio) {
    plotPicture_->resize(plot, ratio);
    plot_->setImage(&plotPicture_->image());
  }
  histPic_->setGeometry(QRect(QPoint(kMargin, 0), histSize));
  plot_->setGeometry(QRect(QPoint(kX0, kY0), plot));

  // The count labels stand left of the axis ticks, centred on the bottom and top tick.
  const int countRight = kMargin + kX0 - kTick - 3;
  const int valueTop = kY0 + plot.height() + kValueLabelGap;
  // The two count labels are children of the window, hence kMargin in countRight; the others are
  // placed in histPic_ coordinates. Taking off half a label height centres the text: with the
  // fixed plot it runs from 252 to 268 around the tick at 260.
  lblXY_[0]->setGeometry(0, kY0 + plot.height() - kLabelHeight / 2, countRight, kLabelHeight);
  lblXY_[1]->setGeometry(0, kY0 - kLabelHeight / 2, countRight, kLabelHeight);
  lblXY_[2]->setGeometry(kX0, valueTop, kValueLabelWidth, kLabelHeight);
  // Ends at the plot's right edge. At 200 pixels each, the two value labels need a plot at least
  // 400 wide to stay apart; the minimum of 440 leaves 40 between them.
  lblXY_[3]->setGeometry(kX0 + plot.width() - kValueLabelWidth, valueTop, kValueLabelWidth, kLabelHeight);
  for (QLabel* label : lblX_) label->setGeometry(kX0, valueTop + kLabelHeight, 40, kLabelHeight);  // placed when drawn
  command1_->setGeometry(kMargin + kX0, histPic_->geometry().bottom() + kButtonGap, 110, kButtonHeight);
}

// With "Fit plots to the window" the plot takes the room the window has, never less
// than the fixed picture.
QSize frmHisto::fittedPlotSize() const {
  // Takes off the same margins that layoutFor and the constructor add. A window of 535 by 350
  // leaves 439 by 247, so the minimum takes over and 440 by 250 is returned.
  const int w = width() - kMargin - 8 - kX0 - kHistRight;
  const int h = height() - kWindowBelow - kButtonHeight - kButtonGap - 1 - kY0 - kHistBelow;
  return {std::max(w, kWidth), std::max(h, kHeight)};
}

void frmHisto::setFitToWindow(bool fit) {
  fitToWindow = fit;
  // The flag is kept without a map too, but draw_plot later replaces it with the program-wide
  // option.
  if (map() == nullptr) return;
  if (fit) {
    layoutFor(fittedPlotSize());
    redraw_plot();
    return;
  }
  // Back to the fixed picture, drawn as the window first drew it.
  layoutFor(QSize(kWidth, kHeight));
  // Cleared by hand because layoutFor leaves the pictures alone when size and ratio are unchanged.
  // redraw_plot is not used here, as it passes a width and height one pixel smaller.
  plotPicture_->Cls();
  histPicture_->Cls();
  drawStatistic(kX0, kY0, kWidth, kHeight);
}

void frmHisto::resizeEvent(QResizeEvent* event) {
  PlotWindow::resizeEvent(event);
  if (!fitToWindow || map() == nullptr) return;
  const QSize plot = fittedPlotSize();
  // Different window sizes can give the same plot, for instance all those below the minimum; these
  // need no new drawing.
  if (plot == plot_->size()) return;
  layoutFor(plot);
  redraw_plot();
}

// Defined here because the header only forward-declares ScreenPicture, and unique_ptr needs the
// complete type to delete it.
frmHisto::~frmHisto() = default;

void frmHisto::draw_plot() {
  if (map() == nullptr) return;
  stat_resol = host_.plotDefaults().StdStatResol;
  fitToWindow = host_.plotDefaults().StdFitPlots;
  updateCaption();
  if (fitToWindow) {
    setFitToWindow(true);
    return;
  }
  layoutFor(QSize(kWidth, kHeight));
  drawStatistic(kX0, kY0, kWidth, kHeight);
}

void frmHisto::redraw_plot() {
  if (map() == nullptr) return;
  layoutFor(plot_->size());  // at the screen's pixel ratio of the moment
  plotPicture_->Cls();
  histPicture_->Cls();
  const QRect r = plot_->geometry();
  // The geometry is relative to histPic_, so left and top are kX0 and kY0 again. The fixed plot is
  // redrawn with 439 by 249, where the first drawing passes 440 by 250.
  drawStatistic(r.left(), r.top(), r.width() - 1, r.height() - 1);
}

const QImage& frmHisto::plotImage() const { return plotPicture_->image(); }

void frmHisto::setWhiteBackground(bool white) {
  whiteBackground = white;
  // Asks the application's palette, since the window's own holds white after an earlier call.
  const QColor colour = white ? QColor(Qt::white) : QApplication::palette().color(QPalette::Window);
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
  setAutoFillBackground(true);
  histPicture_->BackColor = rgbOf(colour);  // taken by the next drawing
}

void frmHisto::drawStatistic(int x0, int y0, int breite, int hoehe) {
  // Labels that are not drawn anew keep their texts, as the ticks of an earlier
  // drawing may still stand; the sigma markers are gone with the cleared picture.
  HistogramLabels labels;
  for (std::size_t k = 0; k < lblXY_.size(); ++k) labels.lblXY[k] = lblXY_[k]->text().toLatin1().toStdString();
  for (QLabel* label : lblX_) label->hide();
  Statistic(*map(), *plotPicture_, *histPicture_, &labels, static_cast<int16_t>(x0), static_cast<int16_t>(y0),
            static_cast<int16_t>(breite), static_cast<int16_t>(hoehe), stat_resol, kTick, 0, 0, host_.numberLocale());
  for (std::size_t k = 0; k < lblXY_.size(); ++k) {
    const std::string& text = labels.lblXY[k];
    lblXY_[k]->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  }
  for (std::size_t k = 0; k < lblX_.size(); ++k) {
    if (!labels.sigmaLeft[k]) continue;
    // The position counts from the plot's left edge while the label lives in histPic_, so the
    // plot's x is added. Halves round to the even number: 12.5 becomes 12 and the label goes to x
    // 36.
    lblX_[k]->move(plot_->x() + static_cast<int>(roundHalfEven(*labels.sigmaLeft[k])), lblX_[k]->y());
    lblX_[k]->show();
  }
  histPic_->update();
  plot_->update();
}

void frmHisto::setOptionsButtonVisible(bool visible) { command1_->setVisible(visible); }

}  // namespace delvaris
