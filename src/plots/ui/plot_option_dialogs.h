#pragma once

#include <QDialog>
#include <initializer_list>
#include <string_view>

#include "model/number_locale.h"
#include "model/prompter.h"
#include "model/wafer.h"
#include "plots/ui/option_fields.h"

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QRadioButton;

namespace delvaris {

class FPlot2;
class frmHisto;

// The base of the per-window "Define Plot Options" dialogs: a titled frame of fields,
// the white background switch, OK and Cancel. OK stores and redraws only when every
// numeric box passes its check.
class PlotOptionDialog : public QDialog {
  Q_OBJECT

 public:
  void accept() override;

 protected:
  PlotOptionDialog(Prompter& prompter, const NumberLocale& locale, QWidget* parent, const QString& frameTitle);
  ~PlotOptionDialog() override;

  NumberBox* addNumber(const QString& caption, const QString& name);
  NumberBox* addAngle(const QString& caption, const QString& name, AngleLimit limit);
  // Options side by side; returns the first, whose group tells the choice.
  QRadioButton* addChoice(const QString& caption, const QStringList& options, const QString& name);
  void addRow(const QString& caption, QWidget* field);
  void hideRow(QWidget* field);
  void setNumber(NumberBox* box, float value);
  // Sets an angle box to the stored angle, which refused typing puts back.
  static void setAngle(NumberBox* box, int value);
  static void choose(QRadioButton* first, int option);
  static int chosen(const QRadioButton* first);
  void setWhiteTicked(bool white);
  bool whiteTicked() const;
  float number(const NumberBox* box) const;
  int16_t whole(const NumberBox* box) const;
  bool check(std::initializer_list<FieldCheck> checks, std::string_view title = "Input Error");

  // Checks the boxes, naming every failing one in one message.
  virtual bool fieldsValid() = 0;
  // Writes the values into the window and redraws it; the checks have passed.
  virtual void store() = 0;

  const NumberLocale locale_;

 private:
  Prompter& prompter_;
  QGroupBox* frame_ = nullptr;
  QFormLayout* form_ = nullptr;
  QCheckBox* white_ = nullptr;
};

// The dialogs of the FPlot2 kinds; the resolution limit follows the map's test diameter.
class FPlot2OptionDialog : public PlotOptionDialog {
  Q_OBJECT

 public:
  // Binds the dialog to the window and fills it from the window's fields.
  void show_frmopt(FPlot2& window, const wafer& map);

 protected:
  using PlotOptionDialog::PlotOptionDialog;
  virtual void fill(const FPlot2& window, const wafer& map) = 0;
  virtual void storeInto(FPlot2& window) = 0;
  void store() final;

  FPlot2* window_ = nullptr;
  double maxResolution_ = 0;  // round(t/4 + 1), t the test diameter of the window's map
};

// 2D plot and 2D sigma plot: resolution, sigma range (sigma only), marked sites.
class Plane2DOptionDialog : public FPlot2OptionDialog {
  Q_OBJECT

 protected:
  Plane2DOptionDialog(Prompter& prompter, const NumberLocale& locale, QWidget* parent, bool sigma);
  void fill(const FPlot2& window, const wafer& map) override;
  bool fieldsValid() override;
  void storeInto(FPlot2& window) override;

 private:
  bool sigma_;
  NumberBox *resx_ = nullptr, *resy_ = nullptr, *sigrange_ = nullptr;
  QRadioButton* show_ = nullptr;
};

class frmPlotOpt2d final : public Plane2DOptionDialog {
  Q_OBJECT
 public:
  frmPlotOpt2d(Prompter& prompter, const NumberLocale& locale, QWidget* parent = nullptr)
      : Plane2DOptionDialog(prompter, locale, parent, false) {}
};

class frmPlotOpt2ds final : public Plane2DOptionDialog {
  Q_OBJECT
 public:
  frmPlotOpt2ds(Prompter& prompter, const NumberLocale& locale, QWidget* parent = nullptr)
      : Plane2DOptionDialog(prompter, locale, parent, true) {}
};

// 2D contour: interval, site marks, colours, mesh.
class frmPlotOpt2DC final : public FPlot2OptionDialog {
  Q_OBJECT

 public:
  frmPlotOpt2DC(Prompter& prompter, const NumberLocale& locale, QWidget* parent = nullptr);

 protected:
  void fill(const FPlot2& window, const wafer& map) override;
  bool fieldsValid() override;
  void storeInto(FPlot2& window) override;

 private:
  NumberBox* dist_ = nullptr;
  QRadioButton* exact_ = nullptr;
  QRadioButton* colored_ = nullptr;
  QRadioButton* auto_ = nullptr;
};

// 3D plot and 3D sigma plot: resolutions, scale, wafer rotation with its sketch, grid
// rotation and inclination with the grid preview; plot type or sigma range.
class Solid3DOptionDialog : public FPlot2OptionDialog {
  Q_OBJECT

 protected:
  Solid3DOptionDialog(Prompter& prompter, const NumberLocale& locale, QWidget* parent, bool sigma);
  void fill(const FPlot2& window, const wafer& map) override;
  bool fieldsValid() override;
  void storeInto(FPlot2& window) override;

 private:
  void drawSketch();
  void drawGrid();

  bool sigma_;
  const wafer* map_ = nullptr;
  NumberBox *resx_ = nullptr, *resy_ = nullptr, *scale_ = nullptr, *sigrange_ = nullptr;
  NumberBox *phi_ = nullptr, *alp_ = nullptr, *thet_ = nullptr;
  QRadioButton* polys_ = nullptr;
  PreviewPicture* sketch_ = nullptr;
  PreviewPicture* grid_ = nullptr;
};

class frmPlotOpt3d final : public Solid3DOptionDialog {
  Q_OBJECT
 public:
  frmPlotOpt3d(Prompter& prompter, const NumberLocale& locale, QWidget* parent = nullptr)
      : Solid3DOptionDialog(prompter, locale, parent, false) {}
};

class frmPlotOpt3ds final : public Solid3DOptionDialog {
  Q_OBJECT
 public:
  frmPlotOpt3ds(Prompter& prompter, const NumberLocale& locale, QWidget* parent = nullptr)
      : Solid3DOptionDialog(prompter, locale, parent, true) {}
};

// The histogram: classes per pixel; redraws only when something changed.
class frmPlotHist final : public PlotOptionDialog {
  Q_OBJECT

 public:
  frmPlotHist(Prompter& prompter, const NumberLocale& locale, QWidget* parent = nullptr);
  void show_frmopt(frmHisto& window);

 protected:
  bool fieldsValid() override;
  void store() override;

 private:
  frmHisto* window_ = nullptr;
  NumberBox* resol_ = nullptr;
};

// Shows the options dialog of the window's kind modally.
void ShowPlotOptions(FPlot2& window, const wafer& map, Prompter& prompter, const NumberLocale& locale);
void ShowPlotOptions(frmHisto& window, Prompter& prompter, const NumberLocale& locale);

}  // namespace delvaris
