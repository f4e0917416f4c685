/*
 * Builds a modal dialog with four tabs that edits a copy of the SPC settings and leaves the
 * judging of the typed texts to CheckSpcOptions. The constructor creates the widgets, fills them
 * from SpcOptionsFrom and only then connects the handlers, so filling does not set them off.
 * input() collects the widgets into the same structure again, and ok() keeps the result of the
 * check in outcome_. The caller reads settings and change flags from there once the dialog is
 * accepted; nothing is stored here.
 */
#include "spc/ui/frm_spc_opt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/decimal_text.h"
#include "model/number_text.h"
#include "plots/ui/option_fields.h"

namespace delvaris {

namespace {

// Five characters hold "-12.5" but not "-100.5". The width is measured for six characters in the
// current font plus 12 pixels, so a full box does not scroll.
QLineEdit* limitBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setMaxLength(5);
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-00000")) + 12);
  return box;
}

}  // namespace

frmSPCOpt::frmSPCOpt(const SpcSettings& stored, const NumberLocale& locale, Prompter& prompter, QWidget* parent)
    : QDialog(parent), stored_(stored), locale_(locale), prompter_(prompter) {
  setObjectName(QStringLiteral("frmSPCOpt"));
  setWindowTitle(QStringLiteral("SPC Options"));
  setModal(true);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tbsOptions"));
  // Every tab's caption whole: the dialog grows to the tab strip instead.
  tabs_->setUsesScrollButtons(false);
  tabs_->setElideMode(Qt::ElideNone);

  auto* limits = new QWidget;
  auto* limitForm = new QFormLayout(limits);
  txtUCL_ = limitBox("txtUCL", limits);
  txtLCL_ = limitBox("txtLCL", limits);
  limitForm->addRow(QStringLiteral("Upper Control Limit (UCL) :"), txtUCL_);
  limitForm->addRow(QStringLiteral("Lower Control Limit (LCL) :"), txtLCL_);
  tabs_->addTab(limits, QStringLiteral("Control Limits"));
  // The index is the order of the addTab calls, so a tab inserted earlier shifts this number and
  // the ones used for the later tabs.
  tabs_->setTabToolTip(0, QStringLiteral("Define Control Limits"));

  auto* browser = new QWidget;
  auto* browserLayout = new QVBoxLayout(browser);
  auto* scaling = new QGroupBox(QStringLiteral("2D Plot scaling for  Browser:"), browser);
  auto* scalingLayout = new QVBoxLayout(scaling);
  optGlobal_ = new QRadioButton(QStringLiteral("global legend for all wafer"), scaling);
  optGlobal_->setObjectName(QStringLiteral("optGlobal"));
  optGlobal_->setToolTip(QStringLiteral("Same scale for all Map Files"));
  optAuto_ = new QRadioButton(QStringLiteral("Automatic"), scaling);
  optAuto_->setObjectName(QStringLiteral("optAuto"));
  optUser_ = new QRadioButton(QStringLiteral("User Defined"), scaling);
  optUser_->setObjectName(QStringLiteral("optUser"));
  optIndividual_ = new QRadioButton(QStringLiteral("individual legend for each wafer"), scaling);
  optIndividual_->setObjectName(QStringLiteral("optIndividual"));
  optIndividual_->setToolTip(QStringLiteral("Individual scale for each Map File"));
  // All four radio buttons have the same parent, which by default makes them one exclusive set.
  // The two groups split them into independent pairs, so "global" and "User Defined" can be
  // checked together.
  auto* legendGroup = new QButtonGroup(this);
  legendGroup->addButton(optGlobal_);
  legendGroup->addButton(optIndividual_);
  auto* autoGroup = new QButtonGroup(this);
  autoGroup->addButton(optAuto_);
  autoGroup->addButton(optUser_);
  txtMin_ = limitBox("txtMin", scaling);
  txtMax_ = limitBox("txtMax", scaling);
  lblMin_ = new QLabel(QStringLiteral("Minimum :"), scaling);
  lblMax_ = new QLabel(QStringLiteral("Maximum :"), scaling);
  auto* userForm = new QFormLayout;
  userForm->setContentsMargins(40, 0, 0, 0);
  userForm->addRow(lblMin_, txtMin_);
  userForm->addRow(lblMax_, txtMax_);
  auto* sub = new QVBoxLayout;
  sub->setContentsMargins(20, 0, 0, 0);
  sub->addWidget(optAuto_);
  sub->addWidget(optUser_);
  sub->addLayout(userForm);
  scalingLayout->addWidget(optGlobal_);
  scalingLayout->addLayout(sub);
  scalingLayout->addWidget(optIndividual_);
  browserLayout->addWidget(scaling);
  tabs_->addTab(browser, QStringLiteral("Browser"));
  tabs_->setTabToolTip(1, QStringLiteral("Define Browser Options"));

  auto* rules = new QWidget;
  auto* rulesLayout = new QVBoxLayout(rules);
  // Rules count from 1 in kRuleNames, in the captions and in the object names, but from 0 in
  // chkRules_: rule 1 is chkRules_[0], matching rules[0] of SpcOptionsInput.
  for (int r = 1; r <= kRuleCount; ++r) {
    auto* box = new QCheckBox(qtext("Rule " + std::to_string(r) + ": " + std::string(kRuleNames[r])), rules);
    box->setObjectName(QStringLiteral("chkRule%1").arg(r));
    chkRules_[r - 1] = box;
    rulesLayout->addWidget(box);
  }
  rulesLayout->addStretch();
  tabs_->addTab(rules, QStringLiteral("Run Rules"));
  tabs_->setTabToolTip(2, QStringLiteral("Choose the run rules marked on the trend chart"));

  auto* capability = new QWidget;
  auto* capabilityForm = new QFormLayout(capability);
  txtLSL_ = limitBox("txtLSL", capability);
  txtUSL_ = limitBox("txtUSL", capability);
  // Tolerance limits often need decimals: room for nine characters.
  for (QLineEdit* box : {txtLSL_, txtUSL_}) {
    box->setMaxLength(9);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-0000.000")) + 12);
  }
  capabilityForm->addRow(QStringLiteral("Upper Tolerance Limit (USL) :"), txtUSL_);
  capabilityForm->addRow(QStringLiteral("Lower Tolerance Limit (LSL) :"), txtLSL_);
  capabilityForm->addRow(new QLabel(QStringLiteral("Leave a box empty when that limit is not set."), capability));
  tabs_->addTab(capability, QStringLiteral("Capability"));
  tabs_->setTabToolTip(3, QStringLiteral("Define Tolerance Limits"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
  // OK leads to ok() and not straight to accept(), so a refused input keeps the dialog open.
  connect(buttons, &QDialogButtonBox::accepted, this, &frmSPCOpt::ok);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons);

  // Opening: the stored values.
  const SpcOptionsInput in = SpcOptionsFrom(stored_, locale_);
  txtUCL_->setText(qtext(in.ucl));
  txtLCL_->setText(qtext(in.lcl));
  (in.globalLegend ? optGlobal_ : optIndividual_)->setChecked(true);
  // With individual legends neither Automatic nor User Defined is checked at first; the handler on
  // optGlobal_ below makes up for it when the user changes over.
  if (in.globalLegend) (in.automatic ? optAuto_ : optUser_)->setChecked(true);
  txtMin_->setText(qtext(in.minimum));
  txtMax_->setText(qtext(in.maximum));
  for (int r = 0; r < kRuleCount; ++r) chkRules_[r]->setChecked(in.rules[r]);
  txtLSL_->setText(qtext(in.lsl));
  txtUSL_->setText(qtext(in.usl));
  updateEnabled();

  // Typing: a limit that is no number returns to the stored one; a scale limit empties.
  const auto guard = [this](QLineEdit* box, float storedValue, bool clear) {
    // textEdited reports the user's typing only, not setText, so the correction below does not
    // call this handler again. The stored value is captured by copy because guard's parameters are
    // gone by then.
    connect(box, &QLineEdit::textEdited, this, [this, box, storedValue, clear](const QString& text) {
      if (IsPlainNumberText(stdText(text), false, locale_)) return;
      box->setText(clear ? QString() : qtext(LocaleDecimalText(storedValue, locale_)));
    });
  };
  // Only the two control limits fall back to a stored value; the boxes below pass clear as true,
  // so their 0 is not used.
  guard(txtUCL_, stored_.StdUCL, false);
  guard(txtLCL_, stored_.StdLCL, false);
  guard(txtMin_, 0, true);
  guard(txtMax_, 0, true);
  guard(txtLSL_, 0, true);
  guard(txtUSL_, 0, true);
  // Selecting the global legend needs one of its two sub-choices, and Automatic is taken when
  // neither is set. An earlier choice of User Defined is kept.
  connect(optGlobal_, &QRadioButton::toggled, this, [this](bool on) {
    if (on && !optAuto_->isChecked() && !optUser_->isChecked()) optAuto_->setChecked(true);
    updateEnabled();
  });
  // Choosing Automatic unchecks optUser_ through the group and so arrives here too; optAuto_ needs
  // no connection of its own.
  connect(optUser_, &QRadioButton::toggled, this, [this] { updateEnabled(); });
}

void frmSPCOpt::updateEnabled() {
  // Individual legend disables both sub-choices and the limits; global with Automatic enables the
  // sub-choices alone; global with User Defined enables everything. Disabled boxes keep their
  // texts, and input() still reads them.
  const bool global = optGlobal_->isChecked();
  optAuto_->setEnabled(global);
  optUser_->setEnabled(global);
  const bool user = global && optUser_->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(txtMin_), static_cast<QWidget*>(txtMax_), static_cast<QWidget*>(lblMin_),
                     static_cast<QWidget*>(lblMax_)})
    w->setEnabled(user);
}

SpcOptionsInput frmSPCOpt::input() const {
  // The values are given by position and must follow the field order of SpcOptionsInput. Automatic
  // is read as "not User Defined", so it is also true when neither sub-choice is checked.
  SpcOptionsInput in{stdText(txtUCL_->text()), stdText(txtLCL_->text()), optGlobal_->isChecked(),
                     !optUser_->isChecked(), stdText(txtMin_->text()), stdText(txtMax_->text())};
  for (int r = 0; r < kRuleCount; ++r) in.rules[r] = chkRules_[r]->isChecked();
  in.lsl = stdText(txtLSL_->text());
  in.usl = stdText(txtUSL_->text());
  return in;
}

void frmSPCOpt::ok() {
  // Each attempt replaces the whole outcome and is checked against the settings the dialog was
  // opened with, not against an earlier refused attempt.
  outcome_ = CheckSpcOptions(input(), stored_, locale_);
  if (!outcome_.accepted) {
    prompter_.message({outcome_.message, "Input Error", MessageButtons::Ok, MessageIcon::None, false});
    return;
  }
  accept();
}

void frmSPCOpt::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ControlModifier)) {
    // The modulo leads from the last tab back to the first: with four tabs, (3 + 1) % 4 is 0.
    tabs_->setCurrentIndex((tabs_->currentIndex() + 1) % tabs_->count());
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace delvaris
