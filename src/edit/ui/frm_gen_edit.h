#pragma once

#include <QDialog>

#include <memory>

#include "edit/ui/wafer_fields.h"
#include "edit/wafer_defaults.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace delvaris {

class NumberBox;
class PreviewPicture;

// "General Wafer Data": the stored defaults a new map starts from. OK checks the fields
// and, when they pass, leaves the new defaults in confirmedDefaults().
class frmGenEdit final : public QDialog {
  Q_OBJECT

 public:
  frmGenEdit(const WaferDefaults& stored, const NumberLocale& locale, Prompter& prompter, QWidget* parent = nullptr);
  ~frmGenEdit() override;

  const WaferDefaults& confirmedDefaults() const { return defaults_; }

 private:
  QWidget* buildWaferTab();
  void chooseStyle(int index);
  void chooseLimits(bool user);
  void ok();

  WaferDefaults defaults_;
  GeneralWaferData data_;
  NumberLocale locale_;
  Prompter& prompter_;

  QTabWidget* tabs_ = nullptr;
  QLineEdit* txtOp_ = nullptr;
  QLineEdit* txtEqui_ = nullptr;
  QLineEdit* txtMeq_ = nullptr;
  QLineEdit* txtFab_ = nullptr;
  QLineEdit* txtSpecial_ = nullptr;
  QLineEdit* txtUnit_ = nullptr;
  NumberBox* txtWafDia_ = nullptr;
  NumberBox* txtTestDia_ = nullptr;
  QLineEdit* txtNop_ = nullptr;
  QComboBox* nfbox_ = nullptr;
  std::unique_ptr<StyleSketch> sketch_;
  LimitFields limits_;
};

}  // namespace delvaris
