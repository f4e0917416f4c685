#include "plots/ui/fplot1.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <functional>

#include "model/number_prefix.h"
#include "model/number_text.h"
#include "model/rounding.h"
#include "plots/d1_plot.h"
#include "plots/flat_notch.h"
#include "plots/palette.h"
#include "plots/ui/picture_view.h"
#include "plots/ui/screen_picture.h"
#include "shell/shell_model.h"

namespace delvaris {

namespace {

constexpr int kAreaWidth = 440;  // PLOTA, 6600 × 3750 twips
constexpr int kAreaHeight = 250;
constexpr int kAreaLeft = 64;  // PLOTA inside Plot
constexpr int kAreaTop = 28;
constexpr int kPanelGap = 32;  // between the plot and the panel
constexpr int kPanelWidth = 110;
constexpr int kBelow = 50;     // the window under the plot area
constexpr int kSketch = 66;
constexpr int kCross = 9;
constexpr int kLabelHeight = 16;

QColor qcolour(Rgb c) { return QColor(static_cast<int>(red(c)), static_cast<int>(green(c)), static_cast<int>(blue(c))); }
Rgb rgbOf(const QColor& c) {
  return rgb(static_cast<unsigned>(c.red()), static_cast<unsigned>(c.green()), static_cast<unsigned>(c.blue()));
}

QString latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The angle a box text stands for: its leading number, rounded; 0 when empty.
int16_t angleOf(const QString& text) { return roundToInt16(NumberPrefix(text.toLatin1().toStdString())); }

QFont largeFont(QFont f) {
  f.setPointSize(14);
  return f;
}

// The start end of the profile: a small black cross on a transparent picture.
QPixmap crossPixmap() {
  QPixmap cross(kCross, kCross);
  cross.fill(Qt::transparent);
  QPainter p(&cross);
  p.setPen(Qt::black);
  p.drawLine(kCross / 2, 0, kCross / 2, kCross - 1);
  p.drawLine(0, kCross / 2, kCross - 1, kCross / 2);
  return cross;
}

}  // namespace

// The plot area: redraws the profile before every paint, as its picture keeps no image
// of its own while the window is in use, and lays the fixed grid over it.
class FPlot1::ProfileArea final : public PictureView {
 public:
  ProfileArea(QWidget* parent, std::function<void()> redraw) : PictureView(parent), redraw_(std::move(redraw)) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    // A refresh while the profile is drawn repaints this widget again.
    if (!redrawing_) {
      redrawing_ = true;
      redraw_();
      redrawing_ = false;
    }
    PictureView::paintEvent(event);
    QPainter p(this);
    p.setPen(qcolour(PaletteColour(kLightGrey)));
    for (int k = 1; k <= 3; ++k) {
      p.drawLine(k * width() / 4, 0, k * width() / 4, height() - 1);
      p.drawLine(0, k * height() / 4, width() - 1, k * height() / 4);
    }
  }

 private:
  std::function<void()> redraw_;
  bool redrawing_ = false;
};

// The chosen diameter on the sketch.
class FPlot1::DiameterLine final : public QWidget {
 public:
  explicit DiameterLine(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
  void setLine(const QLineF& line) {
    line_ = line;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (line_.isNull()) return;
    QPainter p(this);
    p.setPen(Qt::black);
    p.drawLine(line_);
  }

 private:
  QLineF line_;
};

FPlot1::FPlot1(PlotWindowHost& host, int16_t slot, QWidget* parent) : PlotWindow(host, slot, kPlot1D, parent) {
  setObjectName(QStringLiteral("FPlot1"));
  buildPlot();
  buildPanel();
  layoutFor(QSize(kAreaWidth, kAreaHeight));
  resize(kAreaLeft + kAreaWidth + kPanelGap + kPanelWidth, kAreaTop + kAreaHeight + kBelow);
}

// Places the plot area, its grid labels and the panel for an area of the given size; the
// profile's picture starts over when its size or pixel ratio changes.
void FPlot1::layoutFor(QSize area) {
  const qreal ratio = pictureRatio();
  if (profile_->image().deviceIndependentSize().toSize() != area || profile_->ratio() != ratio) {
    profile_->resize(area, ratio);
    plotA_->setImage(&profile_->image());
  }
  plot_->setGeometry(0, 0, kAreaLeft + area.width() + 24, kAreaTop + area.height() + 28);
  border_->setGeometry(kAreaLeft - 1, kAreaTop - 1, area.width() + 2, area.height() + 2);
  plotA_->setGeometry(QRect(QPoint(kAreaLeft, kAreaTop), area));
  for (int k = 0; k < 5; ++k) {
    lblY_[k]->setGeometry(0, kAreaTop + area.height() - k * area.height() / 4 - kLabelHeight / 2, kAreaLeft - 6,
                          kLabelHeight);
    lblX_[k]->setGeometry(kAreaLeft + k * area.width() / 4 - 40, kAreaTop + area.height() + 4, 80, kLabelHeight);
  }
  const int panelLeft = kAreaLeft + area.width() + kPanelGap;
  fnLabel_->setGeometry(panelLeft, kAreaTop - 8, kSketch + 24, kSketch + 34);
  const int boxTop = fnLabel_->geometry().bottom() + 16;
  angleValue_->setGeometry(panelLeft, boxTop, 52, 32);
  upDown1_->setGeometry(panelLeft + 52, boxTop, 18, 32);
  degree_->setGeometry(panelLeft + 74, boxTop, 16, 32);
}

// With "Fit plots to the window" the plot area takes the room the window has, never
// less than the fixed area.
QSize FPlot1::fittedAreaSize() const {
  return {std::max(width() - kAreaLeft - kPanelGap - kPanelWidth, kAreaWidth),
          std::max(height() - kAreaTop - kBelow, kAreaHeight)};
}

void FPlot1::setFitToWindow(bool fit) {
  fitToWindow = fit;
  layoutFor(fit ? fittedAreaSize() : QSize(kAreaWidth, kAreaHeight));
  if (map() != nullptr) angleChanged();
}

void FPlot1::resizeEvent(QResizeEvent* event) {
  PlotWindow::resizeEvent(event);
  if (fitToWindow && fittedAreaSize() != plotA_->size()) setFitToWindow(true);
}

FPlot1::~FPlot1() = default;

void FPlot1::buildPlot() {
  plot_ = new QWidget(this);
  plot_->setObjectName(QStringLiteral("Plot"));
  plot_->setGeometry(0, 0, kAreaLeft + kAreaWidth + 24, kAreaTop + kAreaHeight + 28);
  QPalette white = plot_->palette();
  white.setColor(QPalette::Window, Qt::white);
  plot_->setPalette(white);
  plot_->setAutoFillBackground(true);

  border_ = new QFrame(plot_);
  border_->setFrameShape(QFrame::Box);

  profile_ = std::make_unique<ScreenPicture>(QSize(kAreaWidth, kAreaHeight), pictureRatio());
  plotA_ = new ProfileArea(plot_, [this] { repaintProfile(); });
  plotA_->setObjectName(QStringLiteral("PLOTA"));
  plotA_->setImage(&profile_->image());
  profile_->setRefreshHook([this] { showProgress(plotA_); });

  for (int k = 0; k < 5; ++k) {
    lblY_[k] = new QLabel(plot_);
    lblY_[k]->setObjectName(QStringLiteral("lblY%1").arg(k));
    lblY_[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblX_[k] = new QLabel(plot_);
    lblX_[k]->setObjectName(QStringLiteral("LblX%1").arg(k));
    lblX_[k]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  }
  QFont bold = lblX_[2]->font();
  bold.setBold(true);
  lblX_[2]->setFont(bold);
  lblX_[2]->setText(QStringLiteral("0"));

  auto* plus = new QLabel(QStringLiteral("+"), plot_);
  plus->setObjectName(QStringLiteral("plus"));
  plus->setGeometry(kAreaLeft - 4, kAreaTop - 18, 12, kLabelHeight);
}

void FPlot1::buildPanel() {
  fnLabel_ = new QGroupBox(this);
  fnLabel_->setObjectName(QStringLiteral("FNLabel"));
  fnPic_ = new PictureView(fnLabel_);
  fnPic_->setObjectName(QStringLiteral("FNPic"));
  fnPic_->setGeometry(12, 22, kSketch, kSketch);
  line1_ = new DiameterLine(fnPic_);
  line1_->setObjectName(QStringLiteral("Line1"));
  line1_->setGeometry(0, 0, kSketch, kSketch);
  picplus_ = new QLabel(fnPic_);
  picplus_->setObjectName(QStringLiteral("picplus"));
  picplus_->setPixmap(crossPixmap());
  picplus_->resize(kCross, kCross);
  picplus_->hide();

  angleValue_ = new QLineEdit(this);
  angleValue_->setObjectName(QStringLiteral("AngleValue"));
  angleValue_->setMaxLength(3);
  angleValue_->setFont(largeFont(angleValue_->font()));
  angleValue_->installEventFilter(this);
  connect(angleValue_, &QLineEdit::textChanged, this, [this] { angleChanged(); });

  // Only the spin buttons show; the box beside it holds the number.
  upDown1_ = new QSpinBox(this);
  upDown1_->setObjectName(QStringLiteral("UpDown1"));
  upDown1_->setRange(0, 359);
  upDown1_->setSingleStep(1);
  upDown1_->setWrapping(true);
  upDown1_->setFocusPolicy(Qt::NoFocus);
  connect(upDown1_, &QSpinBox::valueChanged, this, [this](int v) { angleValue_->setText(QString::number(v)); });

  degree_ = new QLabel(QString::fromLatin1("\xB0"), this);
  degree_->setFont(largeFont(degree_->font()));
}

void FPlot1::draw_plot() {
  wafer* w = map();
  if (w == nullptr) return;
  updateCaption();
  fitToWindow = host_.plotDefaults().StdFitPlots;
  layoutFor(fitToWindow ? fittedAreaSize() : QSize(kAreaWidth, kAreaHeight));
  sketch_ = std::make_unique<ScreenPicture>(QSize(kSketch, kSketch), pictureRatio());
  sketch_->BackColor = rgbOf(fnLabel_->palette().color(QPalette::Window));
  FlatNotchShow(*w, nullptr, *sketch_, 33, 33, 20, 0, 90);
  sketch_->finish();
  fnPic_->setImage(&sketch_->image());
  fnLabel_->setTitle(QStringLiteral("Angle :"));
  const int16_t angle = host_.plotDefaults().StdAngle;
  showIndicator(angle);
  showLabels();
  {
    const QSignalBlocker quiet(angleValue_);
    angleValue_->setText(QString::number(angle));
  }
  angleChanged();  // also when the box already held that text
}

void FPlot1::redraw_plot() {
  if (map() == nullptr) return;
  layoutFor(plotA_->size());  // at the screen's pixel ratio of the moment
  angleChanged();
  showLabels();
}

const QImage& FPlot1::plotImage() const { return profile_->image(); }

QString FPlot1::angleText() const { return angleValue_->text(); }

void FPlot1::showLabels() {
  const AxisLabels1D labels = Show_lblXY(*map(), host_.numberLocale());
  for (std::size_t k = 0; k < 5; ++k) {
    lblX_[k]->setText(latin1(labels.lblX[k]));
    lblY_[k]->setText(latin1(labels.lblY[k]));
  }
}

void FPlot1::angleChanged() {
  if (map() == nullptr) return;
  const std::string text = angleValue_->text().toLatin1().toStdString();
  const NumberLocale locale = host_.numberLocale();
  if (!InRangeText(text, -1, 360, locale) || !IsWholeNumberText(text, locale)) {
    // Back to the default angle, which this handler then draws; a default that is itself
    // refused stops here.
    const QString fallback = QString::number(host_.plotDefaults().StdAngle);
    if (angleValue_->text() != fallback) angleValue_->setText(fallback);
    return;
  }
  const int16_t angle = angleOf(angleValue_->text());
  {
    const QSignalBlocker quiet(upDown1_);
    upDown1_->setValue(angle);
  }
  showIndicator(angle);
  drawProfile(angle);
  plotA_->update();
}

// The arrow keys turn the angle round the circle instead of stopping at 0 or 359.
void FPlot1::stepAngle(bool up) {
  const int v = upDown1_->value();
  const int inc = upDown1_->singleStep();
  if (up) {
    upDown1_->setValue(v + inc >= 360 ? v + inc - 360 : v + inc);
  } else {
    upDown1_->setValue(v - inc < 0 ? v + 360 - inc : v - inc);
  }
}

void FPlot1::showIndicator(int16_t angle) {
  const Indicator at = draw_indicator(*map(), angle, 33, 33, 25, 29);
  line1_->setLine(QLineF(at.x1, at.y1, at.x2, at.y2));
  picplus_->move(static_cast<int>(roundHalfEven(at.crossLeft)), static_cast<int>(roundHalfEven(at.crossTop)));
  picplus_->show();
}

void FPlot1::drawProfile(int16_t angle) {
  float deltaX = 0;
  D1Plot(*map(), *profile_, angle, 0, static_cast<int16_t>(plotA_->height()), deltaX, 0);
}

void FPlot1::repaintProfile() {
  if (!angleValue_->text().isEmpty() && map() != nullptr) drawProfile(angleOf(angleValue_->text()));
}

bool FPlot1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == angleValue_ && e->type() == QEvent::FocusIn) host_.plotWindowActivated(*this);
  if (watched == angleValue_ && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      stepAngle(key == Qt::Key_Up);
      return true;
    }
  }
  return PlotWindow::eventFilter(watched, e);
}

// The 1D window's copy leaves off 23 twips of width and 350 of height.
QSize FPlot1::copyMargins() const { return QSize(2, 23); }

}  // namespace delvaris
