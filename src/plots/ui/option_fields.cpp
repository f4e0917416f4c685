/*
 * Shared helpers for option dialogs: text and number conversion, number and angle boxes that
 * filter typing, the range check at OK, and small preview pictures. Typing passes a box's rule
 * first, and an angle box then limits what the rule let through. Ranges of plain number boxes are
 * tested only when CheckFields runs.
 */
#include "plots/ui/option_fields.h"

#include <QLineEdit>
#include <QPalette>

#include "model/decimal_text.h"
#include "model/number_text.h"
#include "model/rounding.h"
#include "model/text_encoding.h"
#include "plots/flat_notch.h"

namespace delvaris {

QString qtext(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string stdText(const QString& text) { return text.toStdString(); }

QString remarkText(std::string_view bytes) { return QString::fromStdString(TextToUtf8(bytes)); }

std::string remarkBytes(const QString& shown, const std::string& original) {
  return EditedTextBytes(shown.toStdString(), original);
}

QString numberText(float v, const NumberLocale& locale) { return qtext(LocaleDecimalText(v, locale)); }

float numberOf(const QLineEdit& box, const NumberLocale& locale) {
  return static_cast<float>(locale.toNumber(stdText(box.text())).value_or(0.0));
}

int16_t wholeOf(const QLineEdit& box, const NumberLocale& locale) {
  return roundToInt16(locale.toNumber(stdText(box.text())).value_or(0.0));
}

NumberBox* plainNumberBox(QWidget* parent, const QString& name, const NumberLocale& locale) {
  auto* box = new NumberBox(parent);
  box->setObjectName(name);
  // The rule holds its own copy of the locale, since it outlives the caller's reference.
  box->setRule([locale](const QString& text) { return IsPlainNumberText(stdText(text), false, locale); });
  return box;
}

NumberBox* angleBox(QWidget* parent, const QString& name, AngleLimit limit, const NumberLocale& locale) {
  auto* box = new NumberBox(parent);
  box->setObjectName(name);
  box->setMaxLength(3);
  box->setRule([locale](const QString& text) {
    const std::string t = stdText(text);
    // Empty text passes so that the user can clear the box before typing a new angle.
    return t.empty() || (IsWholeNumberText(t, locale) && InRangeText(t, -1, 361, locale));
  });
  // Qt calls slots in connection order, so this limiter runs before any slot connected later.
  // setValueText emits nothing, so the correction does not trigger accepted() again.
  QObject::connect(box, &NumberBox::accepted, box, [box, limit, locale](const QString& text) {
    if (text.isEmpty()) return;
    const int16_t a = wholeOf(*box, locale);
    if (limit == AngleLimit::Grid && a < 0) box->setValueText(QStringLiteral("0"));
    if (limit == AngleLimit::Grid && a > 90) box->setValueText(QStringLiteral("90"));
    // 360 passes the rule but becomes 0 here; in a Grid box it becomes 90.
    if (limit == AngleLimit::Full && (a < 0 || a > 359)) box->setValueText(QStringLiteral("0"));
  });
  return box;
}

bool CheckFields(std::initializer_list<FieldCheck> checks, const NumberLocale& locale, Prompter& prompter,
                 std::string_view title) {
  std::string messages;
  bool ok = true;
  for (const FieldCheck& c : checks) {
    // Every box is checked, so the message names all that fail.
    if (!CheckNumberField(stdText(c.box->text()), c.min, c.max, messages, c.label, locale)) ok = false;
  }
  // One message for the whole dialog, shown after the loop has gathered the text of each failing
  // box.
  if (!ok) prompter.message({messages, std::string(title), MessageButtons::Ok, MessageIcon::Exclamation, true});
  return ok;
}

PreviewPicture::PreviewPicture(QWidget* parent, const QString& name, QSize size) : PictureView(parent) {
  setObjectName(name);
  setFixedSize(size);
  picture_ = std::make_unique<ScreenPicture>(size, devicePixelRatioF());
  // The window colour is read once, so a later palette change does not reach the picture's
  // background.
  const QColor face = palette().color(QPalette::Window);
  picture_->BackColor = rgb(static_cast<unsigned>(face.red()), static_cast<unsigned>(face.green()),
                            static_cast<unsigned>(face.blue()));
  picture_->setRefreshHook([this] { update(); });
  // The view is given a pointer to the image inside picture_, so picture_ must not be replaced
  // while the view shows it.
  setImage(&picture_->image());
}

PreviewPicture::~PreviewPicture() = default;

// Runs paint at once and keeps no copy of it, so a changed value needs a new draw() call. The
// closing Refresh brings the result to the screen.
void PreviewPicture::draw(const std::function<void(PlotSurface&)>& paint) {
  picture_->Cls();
  paint(*picture_);
  picture_->Refresh();
}

void DrawWaferSketch(PlotSurface& picture, const wafer& w, float phi) {
  FlatNotchShow(w, nullptr, picture, 34, 34, 30, phi, 90);
}

}  // namespace delvaris
