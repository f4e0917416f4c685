#pragma once

#include <utility>

#include <QDialog>

#include "model/number_locale.h"
#include "model/prompter.h"
#include "model/wafer.h"
#include "shell/reg_settings.h"
#include "shell/standards.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QTabWidget;

class QGroupBox;

namespace delvaris {

class NumberBox;
class PreviewPicture;

// "General Plot Options": edits the program-wide plot options that seed every new plot
// window; OK checks every box, stores them and saves the PLOT section.
class frmOptions : public QDialog {
  Q_OBJECT
 public:
  frmOptions(Standards& standards, CRegSettings& settings, const NumberLocale& locale, Prompter& prompter,
             QWidget* parent = nullptr);
  ~frmOptions() override;

  // Puts the built-in values into the controls; nothing is stored before OK.
  void setStandard();

 public slots:
  void accept() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* buildTab1D();
  QWidget* buildTab2D();
  struct ViewControls {
    NumberBox** phi;
    PreviewPicture** sketch;
    NumberBox** alp;
    NumberBox** thet;
    PreviewPicture** grid;
  };
  struct ViewNames {
    const char *phi, *sketch, *alp, *thet, *grid;
  };
  std::pair<QGroupBox*, QGroupBox*> viewFrames(QWidget* page, const ViewControls& controls, const ViewNames& names);
  QWidget* buildTab3D();
  QWidget* buildTab3DS();
  QWidget* buildTabHisto();
  void showValues(const Standards& values);
  bool checkAll();
  void storeAll();
  void drawAngleSketch();
  void drawWafer(PreviewPicture* picture, const QLineEdit* rotation);
  void drawGrid(PreviewPicture* picture, const QLineEdit* rotation, const QLineEdit* inclination);
  void redrawAll();
  void setFallbacks();

  Standards& standards_;
  CRegSettings& settings_;
  NumberLocale locale_;
  Prompter& prompter_;
  wafer sketchMap_;  // only its flat or notch matters to the sketches

  QTabWidget* tabs_ = nullptr;
  // 1D and contour
  NumberBox* talph0_ = nullptr;
  NumberBox* tdist5_ = nullptr;
  PreviewPicture* fnPic_ = nullptr;
  QButtonGroup* exCon_ = nullptr;
  QButtonGroup* colored_ = nullptr;
  QButtonGroup* reso_ = nullptr;
  // 2D and 2D sigma
  NumberBox* tresx0_ = nullptr;
  NumberBox* tresy0_ = nullptr;
  QButtonGroup* mark2D_ = nullptr;
  NumberBox* tresx3_ = nullptr;
  NumberBox* tresy3_ = nullptr;
  NumberBox* SSigma3_ = nullptr;
  QButtonGroup* mark2DS_ = nullptr;
  // 3D
  NumberBox* tresx2_ = nullptr;
  NumberBox* tresy2_ = nullptr;
  NumberBox* tscale2_ = nullptr;
  NumberBox* tphi1_ = nullptr;
  NumberBox* talph2_ = nullptr;
  NumberBox* tthet1_ = nullptr;
  PreviewPicture* fnPlot1_ = nullptr;
  PreviewPicture* plot1_ = nullptr;
  QButtonGroup* optPlot_ = nullptr;
  // 3D sigma
  NumberBox* tresx1_ = nullptr;
  NumberBox* tresy1_ = nullptr;
  NumberBox* tscale1_ = nullptr;
  NumberBox* SSigma0_ = nullptr;
  NumberBox* tphi0_ = nullptr;
  NumberBox* talph1_ = nullptr;
  NumberBox* tthet0_ = nullptr;
  PreviewPicture* fnPlot0_ = nullptr;
  PreviewPicture* plot0_ = nullptr;
  // Histogram
  NumberBox* tresx5_ = nullptr;
  QCheckBox* chkFit_ = nullptr;
};

}  // namespace delvaris
