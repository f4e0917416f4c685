#pragma once

#include <QDialog>

#include "model/number_locale.h"
#include "model/prompter.h"
#include "spc/spc_options.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace delvaris {

// "SPC Options": the control limits, the colour scaling of the browser's tiles, the run
// rules checked on the chart and the tolerance limits for capability.
// On OK the caller stores settings() when accepted; cl_changed / show_changed say what
// needs rebuilding.
class frmSPCOpt final : public QDialog {
  Q_OBJECT
 public:
  frmSPCOpt(const SpcSettings& stored, const NumberLocale& locale, Prompter& prompter, QWidget* parent = nullptr);

  const SpcSettings& settings() const { return outcome_.settings; }
  bool cl_changed() const { return outcome_.cl_changed; }
  bool show_changed() const { return outcome_.show_changed; }
  bool analysis_changed() const { return outcome_.analysis_changed; }
  // The OK button's work; public for the tests.
  void ok();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void updateEnabled();
  SpcOptionsInput input() const;

  SpcSettings stored_;
  NumberLocale locale_;
  Prompter& prompter_;
  SpcOptionsOutcome outcome_;

  QTabWidget* tabs_;
  QLineEdit* txtUCL_;
  QLineEdit* txtLCL_;
  QRadioButton* optGlobal_;
  QRadioButton* optIndividual_;
  QRadioButton* optAuto_;
  QRadioButton* optUser_;
  QLineEdit* txtMin_;
  QLineEdit* txtMax_;
  QLabel* lblMin_;
  QLabel* lblMax_;
  std::array<QCheckBox*, kRuleCount> chkRules_{};
  QLineEdit* txtLSL_;
  QLineEdit* txtUSL_;
};

}  // namespace delvaris
