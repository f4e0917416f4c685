/*
 * Runs a modal dialog for general wafer data, with one tab for remarks and geometry and one for
 * the plot limits. The constructor copies the stored defaults into data_, builds the tabs and
 * shows data_ in the boxes. Style and limit choices go into data_ as they are made, while typed
 * texts stay in the boxes until ok() collects them. The dialog closes as accepted only if
 * data_.accept agrees; Cancel leaves without collecting anything.
 */
#include "edit/ui/frm_gen_edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/number_text.h"
#include "plots/ui/number_box.h"
#include "plots/ui/option_fields.h"

namespace delvaris {

// data_ is initialised before the body runs because buildWaferTab asks it for the diameter
// fallbacks. The boxes are filled at the end, when both tabs exist.
frmGenEdit::frmGenEdit(const WaferDefaults& stored, const NumberLocale& locale, Prompter& prompter, QWidget* parent)
    : QDialog(parent), defaults_(stored), data_(stored, locale), locale_(locale), prompter_(prompter) {
  setObjectName(QStringLiteral("frmGenEdit"));
  setWindowTitle(QStringLiteral("General Wafer Data"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tbsOptions"));
  tabs_->addTab(buildWaferTab(), QStringLiteral("Wafer"));
  tabs_->setTabToolTip(0, QStringLiteral("General Information about Wafer"));
  limits_ = LimitFields::build(locale_);
  tabs_->addTab(limits_.page, QStringLiteral("Upper and lower Limits"));
  connect(limits_.optAuto, &QRadioButton::clicked, this, [this] { chooseLimits(false); });
  connect(limits_.optUser, &QRadioButton::clicked, this, [this] { chooseLimits(true); });
  layout->addWidget(tabs_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* okButton = new QPushButton(QStringLiteral("OK"), this);
  okButton->setObjectName(QStringLiteral("cmdOK"));
  // Enter presses OK from the start; there is no cell editing in this dialog that would need the
  // key for itself.
  okButton->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(okButton);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(okButton, &QPushButton::clicked, this, [this] { ok(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  auto* nextTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
  connect(nextTab, &QShortcut::activated, this,
          [this] { tabs_->setCurrentIndex((tabs_->currentIndex() + 1) % tabs_->count()); });

  txtOp_->setText(qtext(data_.op));
  txtEqui_->setText(qtext(data_.equip));
  txtMeq_->setText(qtext(data_.meq));
  txtFab_->setText(qtext(data_.fab));
  txtSpecial_->setText(qtext(data_.special));
  txtUnit_->setText(qtext(data_.unit));
  txtWafDia_->setValueText(qtext(data_.wafDiam));
  txtTestDia_->setValueText(qtext(data_.testDiam));
  txtNop_->setText(qtext(data_.nop));
  nfbox_->setCurrentIndex(data_.flat ? 1 : 0);
  // Filling the combo box does not emit activated, so the sketch is drawn by calling the handler
  // directly.
  chooseStyle(nfbox_->currentIndex());
  limits_.show(data_.userLimits, data_.minimum, data_.maximum);
}

frmGenEdit::~frmGenEdit() = default;

QWidget* frmGenEdit::buildWaferTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  const auto textBox = [&](const QString& caption, const QString& name, int row) {
    auto* box = new QLineEdit(page);
    box->setObjectName(name);
    grid->addWidget(new QLabel(caption, page), row, 0);
    grid->addWidget(box, row, 1);
    return box;
  };
  txtOp_ = textBox(QStringLiteral("Operator ID:"), QStringLiteral("txtOp"), 0);
  txtEqui_ = textBox(QStringLiteral("Meas Equip:"), QStringLiteral("txtEqui"), 1);
  txtMeq_ = textBox(QStringLiteral("Equip Info:"), QStringLiteral("txtMeq"), 2);
  txtFab_ = textBox(QStringLiteral("FAB Name:"), QStringLiteral("txtFab"), 3);
  txtSpecial_ = textBox(QStringLiteral("Special:"), QStringLiteral("txtSpecial"), 4);
  txtUnit_ = textBox(QStringLiteral("Unit:"), QStringLiteral("txtUnit"), 5);

  auto* geometry = new QGridLayout;
  const auto diameterBox = [&](const QString& caption, const QString& name, bool test, int row) {
    // "x" is no number, so the rule's answer to it serves as the fallback for a bad entry. The
    // result is dereferenced, so diameterRule must return a text here, for the wafer (test false)
    // as for the test diameter (test true).
    NumberBox* box = DiameterBox(page, name, locale_, qtext(*data_.diameterRule(test, "x")));
    geometry->addWidget(new QLabel(caption, page), row, 0);
    geometry->addWidget(box, row, 1);
    geometry->addWidget(new QLabel(QStringLiteral("mm"), page), row, 2);
    return box;
  };
  txtWafDia_ = diameterBox(QStringLiteral("Wafer Diameter:"), QStringLiteral("txtWafDia"), false, 0);
  txtTestDia_ = diameterBox(QStringLiteral("Test Diameter:"), QStringLiteral("txtTestDia"), true, 1);
  geometry->addWidget(new QLabel(QStringLiteral("Wafer Style:"), page), 2, 0);
  nfbox_ = new QComboBox(page);
  nfbox_->setObjectName(QStringLiteral("nfbox"));
  nfbox_->addItems({QStringLiteral("Notch"), QStringLiteral("Flat")});
  geometry->addWidget(nfbox_, 2, 1, 1, 2);
  connect(nfbox_, &QComboBox::activated, this, [this](int index) { chooseStyle(index); });
  sketch_ = std::make_unique<StyleSketch>(page);
  geometry->addWidget(sketch_->frame(), 0, 3, 3, 1);
  grid->addLayout(geometry, 6, 0, 1, 2);
  // The stored number of sites travels with the dialog unseen.
  txtNop_ = new QLineEdit(page);
  // Without a layout and hidden, the box merely carries the text from the constructor to ok(),
  // which reads it back like the visible ones.
  txtNop_->setObjectName(QStringLiteral("txtNop"));
  txtNop_->hide();
  return page;
}

// Index 1 is "Flat", as added to nfbox_. The choice is stored in data_ right away, so ok() does
// not read the combo box again.
void frmGenEdit::chooseStyle(int index) {
  data_.flat = index == 1;
  sketch_->show(data_.flat ? kFlat : kNotch);
}

void frmGenEdit::chooseLimits(bool user) {
  data_.userLimits = user;
  limits_.enable(user);
}

// Collects all the texts before accept looks at them, since the check works on data_ and not on
// the boxes. If it answers false, the dialog stays open with the entries as typed, and data_ keeps
// the collected texts until the next OK overwrites them.
void frmGenEdit::ok() {
  data_.op = stdText(txtOp_->text());
  data_.equip = stdText(txtEqui_->text());
  data_.meq = stdText(txtMeq_->text());
  data_.fab = stdText(txtFab_->text());
  data_.special = stdText(txtSpecial_->text());
  data_.unit = stdText(txtUnit_->text());
  data_.wafDiam = stdText(txtWafDia_->text());
  data_.testDiam = stdText(txtTestDia_->text());
  data_.nop = stdText(txtNop_->text());
  data_.minimum = stdText(limits_.txtMin->text());
  data_.maximum = stdText(limits_.txtMax->text());
  data_.userLimits = limits_.optUser->isChecked();
  if (!data_.accept(defaults_, prompter_)) return;
  accept();
}

}  // namespace delvaris
