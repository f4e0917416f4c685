/*
 * Builds the tile from a group box, a picture label and a caption label, and keeps property values
 * in members that the apply methods push to these widgets. A setter stores, applies and then emits
 * changed(), while ReadProperties() loads a whole bag without that signal. Mouse events of the
 * children arrive through an event filter and those of the tile through its own handlers; both end
 * in handleMouse(), which turns them into Click and DblClick.
 */
#include "tile/vistile.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

namespace tessal {
namespace {

// The layout is fixed, in pixels.
constexpr QSize kControlSize(110, 135);
constexpr QRect kFrameRect(8, 0, 95, 128);
// Relative to the frame, as is the caption's rectangle: the picture starts 8 + 11 = 19 pixels from
// the tile's left edge.
constexpr QRect kPlotRect(11, 16, 74, 74);
constexpr QRect kCaptionRect(8, 96, 81, 25);

// These defaults match the member initialisers in the header. If the two disagreed, an untouched
// tile would write the property into its bag.
const QString kDefaultFileName = QStringLiteral("FileName");
const QString kDefaultCaption = QStringLiteral("Caption");
constexpr qint16 kDefaultBorderStyle = 1;
// The smallest face a long caption shrinks to before it is elided.
constexpr qreal kMinCaptionPoints = 6.0;
constexpr qreal kCaptionPointStep = 0.5;
constexpr qreal kMinCaptionPixels = 8.0;

// Asked for at each call, not cached: a tile stored with default colours takes the palette of the
// application that loads it.
QColor defaultBackColor() { return QApplication::palette().color(QPalette::Button); }
QColor defaultForeColor() { return QApplication::palette().color(QPalette::ButtonText); }
QFont defaultFont() { return QApplication::font(); }

// Numbers outside the table get the arrow, and so does kCustomPointer when no icon is set. 0 does
// not arrive here, as applyCursor() unsets the cursor for it.
Qt::CursorShape cursorShape(qint16 pointer) {
  switch (pointer) {
    case 1: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
  }
}

struct FittedCaption {
  QFont font;
  QString text;
};

// The caption line is narrow: a text that does not fit takes a smaller face, and only
// when the smallest is still too wide is it elided in the middle, so that both its start
// and its end (the time of a file date) stay in view.
FittedCaption fitCaption(const QString& text, const QFont& font, int width, const QPaintDevice* device) {
  QFont f = font;
  // Captures f by reference, so each call measures the face at its current size.
  const auto fits = [&] { return QFontMetrics(f, device).horizontalAdvance(text) <= width; };
  // A face given in pixels steps by pixels.
  const bool points = f.pointSizeF() > 0;
  // pointSizeF() gives -1 for a font sized in pixels, which is how points comes out false.
  const qreal step = points ? kCaptionPointStep : 1.0, floor = points ? kMinCaptionPoints : kMinCaptionPixels;
  // The next size is tested before it is taken, so no step goes below the floor: 9 points may
  // shrink through 8.5 and 8 down to 6, while a face given at 5 points stays at 5 and a wide text
  // is elided at once.
  for (qreal size = points ? f.pointSizeF() : f.pixelSize(); !fits() && size - step >= floor;) {
    size -= step;
    if (points)
      f.setPointSizeF(size);
    else
      f.setPixelSize(static_cast<int>(size));
  }
  if (fits()) return {f, text};
  return {f, QFontMetrics(f, device).elidedText(text, Qt::ElideMiddle, width)};
}

// An entry whose type cannot become T counts as missing and gives the fallback.
template <typename T>
T readOr(const QVariantMap& bag, const char* name, const T& fallback) {
  const auto it = bag.constFind(QLatin1String(name));
  if (it == bag.constEnd() || !it->canConvert<T>()) return fallback;
  return it->value<T>();
}

}  // namespace

// The frame is the tile's child and the labels are the frame's, so Qt deletes them all with the
// tile.
Vistile::Vistile(QWidget* parent)
    : QWidget(parent),
      frame_(new QGroupBox(this)),
      plot_(new QLabel(frame_)),
      captionLabel_(new QLabel(frame_)),
      backColor_(defaultBackColor()),
      foreColor_(defaultForeColor()),
      font_(defaultFont()) {
  setFixedSize(kControlSize);
  frame_->setObjectName(QStringLiteral("File"));
  frame_->setGeometry(kFrameRect);
  frame_->setAutoFillBackground(true);
  plot_->setObjectName(QStringLiteral("plot"));
  plot_->setGeometry(kPlotRect);
  // Stretches the pixmap over the label without keeping its proportions; a square picture stays
  // undistorted because the area is square.
  plot_->setScaledContents(true);
  plot_->setAutoFillBackground(true);  // the frame's own line must not show through
  captionLabel_->setObjectName(QStringLiteral("lblCaption"));
  captionLabel_->setGeometry(kCaptionRect);
  captionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  captionLabel_->setAutoFillBackground(false);  // the frame shows through
  // Children report to us; consuming their mouse events keeps each click from also
  // bubbling up to the frame and the tile.
  for (QWidget* part : {static_cast<QWidget*>(frame_), static_cast<QWidget*>(plot_),
                        static_cast<QWidget*>(captionLabel_)})
    part->installEventFilter(this);
  // The apply methods are called directly, not through the setters, so building a tile emits
  // nothing. The cursor needs no step, since pointer 0 leaves the inherited one.
  applyBackColor();
  applyForeColor();
  applyBorderStyle();
  applyTexts();
  applyPicture();
}

void Vistile::SetBackColor(const QColor& color) {
  backColor_ = color;
  applyBackColor();
  emit changed(QStringLiteral("BackColor"));
}

void Vistile::SetForeColor(const QColor& color) {
  foreColor_ = color;
  applyForeColor();
  emit changed(QStringLiteral("ForeColor"));
}

void Vistile::SetEnabled(bool enabled) {
  setEnabled(enabled);
  emit changed(QStringLiteral("Enabled"));
}

void Vistile::SetFont(const QFont& font) {
  font_ = font;
  applyCaption();
  emit changed(QStringLiteral("Font"));
}

void Vistile::SetBorderStyle(qint16 style) {
  borderStyle_ = style;
  applyBorderStyle();
  emit changed(QStringLiteral("BorderStyle"));
}

void Vistile::SetFileName(const QString& text) {
  fileName_ = text;
  applyTexts();
  emit changed(QStringLiteral("FileName"));
  Refresh();
}

void Vistile::SetCaption(const QString& text) {
  caption_ = text;
  applyTexts();
  emit changed(QStringLiteral("Caption"));
  Refresh();
}

void Vistile::SetMousePointer(qint16 pointer) {
  mousePointer_ = pointer;
  applyCursor();
  emit changed(QStringLiteral("MousePointer"));
}

void Vistile::SetMouseIcon(const QPixmap& icon) {
  mouseIcon_ = icon;
  applyCursor();
  emit changed(QStringLiteral("MouseIcon"));
}

void Vistile::SetDelvaris(const QImage& picture) {
  picture_ = picture;
  applyPicture();
  emit changed(QStringLiteral("Delvaris"));
  Refresh();
}

void Vistile::Refresh() {
  update();
  frame_->update();
  plot_->update();
  captionLabel_->update();
}

// Members are set before the apply calls, so the caption is fitted once, with its new font and
// text both in place. An empty bag brings the tile back to its defaults.
void Vistile::ReadProperties(const QVariantMap& bag) {
  backColor_ = readOr(bag, "BackColor", defaultBackColor());
  foreColor_ = readOr(bag, "ForeColor", defaultForeColor());
  setEnabled(readOr(bag, "Enabled", true));
  font_ = readOr(bag, "Font", defaultFont());
  borderStyle_ = readOr(bag, "BorderStyle", kDefaultBorderStyle);
  fileName_ = readOr(bag, "FileName", kDefaultFileName);
  caption_ = readOr(bag, "Caption", kDefaultCaption);
  mousePointer_ = readOr(bag, "MousePointer", qint16{0});
  mouseIcon_ = readOr(bag, "MouseIcon", QPixmap());
  picture_ = readOr(bag, "Delvaris", QImage());
  applyBackColor();
  applyForeColor();
  applyBorderStyle();
  applyCursor();
  applyTexts();
  applyPicture();
  Refresh();
}

// Leaves out what ReadProperties() would fill in by itself, so both must use the same defaults;
// otherwise an omitted value would come back changed.
QVariantMap Vistile::WriteProperties() const {
  QVariantMap bag;
  if (backColor_ != defaultBackColor()) bag.insert(QStringLiteral("BackColor"), backColor_);
  if (foreColor_ != defaultForeColor()) bag.insert(QStringLiteral("ForeColor"), foreColor_);
  if (!isEnabled()) bag.insert(QStringLiteral("Enabled"), false);
  if (font_ != defaultFont()) bag.insert(QStringLiteral("Font"), font_);
  // fromValue() keeps the entry a qint16; the plain QVariant constructor would store an int.
  if (borderStyle_ != kDefaultBorderStyle)
    bag.insert(QStringLiteral("BorderStyle"), QVariant::fromValue(borderStyle_));
  if (fileName_ != kDefaultFileName) bag.insert(QStringLiteral("FileName"), fileName_);
  if (caption_ != kDefaultCaption) bag.insert(QStringLiteral("Caption"), caption_);
  if (mousePointer_ != 0)
    bag.insert(QStringLiteral("MousePointer"), QVariant::fromValue(mousePointer_));
  if (!mouseIcon_.isNull()) bag.insert(QStringLiteral("MouseIcon"), mouseIcon_);
  if (!picture_.isNull()) bag.insert(QStringLiteral("Delvaris"), picture_);
  return bag;
}

// Events that handleMouse() declines, such as right-button clicks, go on to the child as usual.
bool Vistile::eventFilter(QObject* watched, QEvent* event) {
  if (watched == frame_ || watched == plot_ || watched == captionLabel_) {
    if (handleMouse(static_cast<QWidget*>(watched), event)) return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Left clicks come here from the strip around the frame, since eventFilter() consumes those on the
// children.
void Vistile::mouseReleaseEvent(QMouseEvent* event) {
  if (!handleMouse(this, event)) QWidget::mouseReleaseEvent(event);
}

void Vistile::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!handleMouse(this, event)) QWidget::mouseDoubleClickEvent(event);
}

// One place decides what a click is, whichever part was hit.
bool Vistile::handleMouse(QWidget* target, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
      type != QEvent::MouseButtonDblClick)
    return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  // An event filter sees the mouse events of a disabled widget too, so the enabled state has to be
  // checked here.
  if (!isEnabled() || mouse->button() != Qt::LeftButton) return false;
  mouse->accept();
  if (type == QEvent::MouseButtonPress) {
    // A press starts a new click and clears a flag left by a double-click whose release never
    // came.
    swallowRelease_ = false;
  } else if (type == QEvent::MouseButtonDblClick) {
    // Qt sends press, release, double-click, release. The first release has already emitted Click,
    // so the host gets Click, then DblClick, and nothing for the last release.
    swallowRelease_ = true;
    emit DblClick();
  } else if (type == QEvent::MouseButtonRelease) {
    // The release goes to the widget that was pressed even if the pointer has left it, so letting
    // go outside calls the click off.
    const bool inside = target->rect().contains(mouse->position().toPoint());
    if (!swallowRelease_ && inside) emit Click();
    swallowRelease_ = false;
  }
  return true;
}

// The picture label inherits this role from the frame, so its area has the same colour while it is
// empty.
void Vistile::applyBackColor() {
  QPalette pal;  // only the set role overrides what the parent passes down
  pal.setColor(QPalette::Window, backColor_);
  frame_->setPalette(pal);
}

void Vistile::applyForeColor() {
  QPalette pal;
  pal.setColor(QPalette::WindowText, foreColor_);
  captionLabel_->setPalette(pal);
}

// Only 1 draws a line, which takes a pixel on each side and leaves 72 by 72 of the 74 for the
// picture. Other values are stored as given and show no border.
void Vistile::applyBorderStyle() {
  if (borderStyle_ == 1) {
    plot_->setFrameStyle(QFrame::Box | QFrame::Plain);
    plot_->setLineWidth(1);
  } else {
    plot_->setFrameStyle(QFrame::NoFrame);
  }
}

// The frame and the labels set no cursor of their own, so they show the tile's.
void Vistile::applyCursor() {
  if (mousePointer_ == 0)
    unsetCursor();
  else if (mousePointer_ == kCustomPointer && !mouseIcon_.isNull())
    setCursor(QCursor(mouseIcon_));
  else
    setCursor(cursorShape(mousePointer_));
}

void Vistile::applyTexts() {
  frame_->setTitle(fileName_);
  applyCaption();
}

// Fits from font_, not from the label's present face, which may already be shrunk: a short caption
// after a long one returns to full size.
void Vistile::applyCaption() {
  const FittedCaption shown = fitCaption(caption_, font_, captionLabel_->contentsRect().width(), captionLabel_);
  captionLabel_->setFont(shown.font);
  captionLabel_->setText(shown.text);
  // An elided caption is still there whole, on the pointer.
  captionLabel_->setToolTip(shown.text == caption_ ? QString() : caption_);
}

// The label gets a pixmap for display; picture_ keeps the image as given, and that is what
// WriteProperties() stores.
void Vistile::applyPicture() {
  if (picture_.isNull())
    plot_->clear();
  else
    plot_->setPixmap(QPixmap::fromImage(picture_));
}

}  // namespace tessal
