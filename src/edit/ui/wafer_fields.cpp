/*
 * Builds the small input pieces that two dialogs share: number boxes with a typing limit, a
 * flat/notch sketch and a page of limits. Both kinds of number box come from plainBox(), which
 * sets the typing limit and the number rule; the callers add the fallback text that goes with a
 * refused entry. Qt parents own the widgets, so StyleSketch and LimitFields hold plain pointers
 * that are valid only as long as those parents live.
 */
#include "edit/ui/wafer_fields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QValidator>
#include <QVBoxLayout>

#include "model/number_text.h"
#include "model/wafer.h"
#include "plots/flat_notch.h"
#include "plots/ui/number_box.h"
#include "plots/ui/option_fields.h"

namespace delvaris {

namespace {

// Limits what is typed, not what is shown: a maximum length would also cut a longer text
// put into the box (a test diameter of 140.5 in a three-character box), and OK would
// then write back the cut number.
class TypedLength final : public QValidator {
 public:
  TypedLength(int length, QObject* parent) : QValidator(parent), length_(length) {}
  State validate(QString& input, int&) const override { return input.size() <= length_ ? Acceptable : Invalid; }

 private:
  int length_;
};

// The width follows the character limit: 3 characters give 50 pixels, 7 give 90.
NumberBox* plainBox(QWidget* parent, const QString& name, int length, const NumberLocale& locale) {
  auto* box = new NumberBox(parent);
  box->setObjectName(name);
  box->setValidator(new TypedLength(length, box));
  box->setFixedWidth(length * 10 + 20);
  // The rule captures its own copy of locale, because it runs long after this call has returned.
  box->setRule([locale](const QString& text) { return IsPlainNumberText(stdText(text), false, locale); });
  return box;
}

}  // namespace

NumberBox* DiameterBox(QWidget* parent, const QString& name, const NumberLocale& locale, const QString& fallback) {
  NumberBox* box = plainBox(parent, name, 3, locale);
  box->setFallback(fallback);
  return box;
}

StyleSketch::StyleSketch(QWidget* parent) {
  FNLabel_ = new QGroupBox(parent);
  FNLabel_->setObjectName(QStringLiteral("FNLabel"));
  auto* layout = new QVBoxLayout(FNLabel_);
  FNPic_ = new PreviewPicture(FNLabel_, QStringLiteral("FNPic"), QSize(69, 69));
  layout->addWidget(FNPic_);
}

// The drawing function refers to the local scratch and caption, so it has to run inside draw().
// The title is set afterwards because FlatNotchShow gets a pointer to caption and can replace
// "Flat". In a picture 69 pixels wide, 34 is the middle of 0 to 68.
void StyleSketch::show(float flatRatio) {
  wafer scratch;
  scratch.flat_ratio = flatRatio;
  std::string caption = "Flat";
  FNPic_->draw([&](PlotSurface& pic) { FlatNotchShow(scratch, &caption, pic, 34, 34, 30, 0, 90); });
  FNLabel_->setTitle(qtext(caption));
}

// The page has no parent yet: the caller must put it into a widget or delete it, and everything
// else here is its child. The two radio buttons exclude each other because they share that parent.
// Neither is checked here, so show() has to set the first state.
LimitFields LimitFields::build(const NumberLocale& locale) {
  LimitFields f;
  f.page = new QWidget;
  auto* layout = new QGridLayout(f.page);
  f.optAuto = new QRadioButton(QStringLiteral("Automatic"), f.page);
  f.optAuto->setObjectName(QStringLiteral("optAuto"));
  f.optUser = new QRadioButton(QStringLiteral("User Defined"), f.page);
  f.optUser->setObjectName(QStringLiteral("optUser"));
  f.txtMin = plainBox(f.page, QStringLiteral("txtMin"), 7, locale);
  f.txtMax = plainBox(f.page, QStringLiteral("txtMax"), 7, locale);
  f.txtMin->setFallback(QString(""));  // refused typing clears the box
  f.txtMax->setFallback(QString(""));
  f.lblMin = new QLabel(QStringLiteral("Minimum :"), f.page);
  f.lblMax = new QLabel(QStringLiteral("Maximum :"), f.page);
  layout->addWidget(f.optAuto, 0, 0);
  layout->addWidget(f.optUser, 1, 0);
  layout->addWidget(f.lblMin, 2, 0);
  layout->addWidget(f.txtMin, 2, 1);
  layout->addWidget(f.lblMax, 3, 0);
  layout->addWidget(f.txtMax, 3, 1);
  // The empty row and column take all spare space, which keeps the fields together at the top
  // left.
  layout->setRowStretch(4, 1);
  layout->setColumnStretch(2, 1);
  return f;
}

void LimitFields::enable(bool user) {
  for (QWidget* w : std::initializer_list<QWidget*>{txtMin, txtMax, lblMin, lblMax}) w->setEnabled(user);
}

// The texts are filled in for the automatic choice too; they are then visible but disabled.
void LimitFields::show(bool user, const std::string& minimum, const std::string& maximum) {
  (user ? optUser : optAuto)->setChecked(true);
  enable(user);
  txtMin->setValueText(qtext(minimum));
  txtMax->setValueText(qtext(maximum));
}

}  // namespace delvaris
