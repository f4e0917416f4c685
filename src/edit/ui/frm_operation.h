#pragma once

#include <QDialog>
#include <functional>

#include "edit/map_operations.h"
#include "model/number_locale.h"
#include "model/prompter.h"
#include "model/progress.h"
#include "shell/shell_model.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace delvaris {

class CaptionLabel;
class PreviewPicture;
class StatusArea;

// "Operations on Map-File": a chain of operations on a copy of the active map, shown
// beside the source; OK hands the result to a free slot.
class frmOperation : public QDialog {
  Q_OBJECT
 public:
  // minimise: the main window's "minimise every plot window", run when a result is stored.
  frmOperation(const wafer& source, ShellModel& shell, Prompter& prompter, ProgressReporter& progress,
               const NumberLocale& locale, std::function<void()> minimise, QWidget* parent = nullptr);
  ~frmOperation() override;

  const MapOperations& operations() const { return ops_; }

 public slots:
  void accept() override;

 private:
  void choose(int row);
  void angleEdited(const QString& text);
  void moveEdited();
  void operandEdited(const QString& text);
  void perform();
  void hidePanels();
  // Shows the parameter panel of the chosen operation in place of any other.
  void showPanel(QWidget* panel);
  void drawRotation();
  void drawMove();
  void drawMap(PreviewPicture* picture, wafer& map);

  ShellModel& shell_;
  Prompter& prompter_;
  ProgressReporter& progress_;
  NumberLocale locale_;
  std::function<void()> minimise_;
  MapOperations ops_;
  wafer sketch_;  // the outline of the source's wafer for the small pictures
  float angle_ = 0.0f;
  int16_t moveX_ = 0;
  int16_t moveY_ = 0;
  bool preview_ = false;

  PreviewPicture* picSource_;
  CaptionLabel* lblSource_;
  PreviewPicture* picResult_;
  CaptionLabel* lblResult_;
  QListWidget* lstOperation_;
  QStackedWidget* panParameters_;
  QComboBox* cboOperand_;
  QWidget* panAngle_;
  QLineEdit* txtAngle_;
  PreviewPicture* picRotation_;
  QWidget* panMove_;
  QLineEdit* txtMoveX_;
  QLineEdit* txtMoveY_;
  PreviewPicture* picMove_;
  QGroupBox* frmMirror_;
  QRadioButton* optHorizontal_;
  QRadioButton* optVertical_;
  QPushButton* cmdPerform_;
};

// Edit -> Operations: refuses a map without sites or ten used slots, else runs the dialog
// on the active map.
void RunOperations(ShellModel& shell, Prompter& prompter, StatusArea& status, const NumberLocale& locale,
                   std::function<void()> minimise, QWidget* parent);

}  // namespace delvaris
