#pragma once

#include <QImage>
#include <array>
#include <memory>

#include "plots/ui/plot_window.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace delvaris {

class PictureView;
class ScreenPicture;

// The 1D plot window: the profile along one diameter over a fixed grid, a sketch that
// marks that diameter, and the angle box with its spin button.
class FPlot1 final : public PlotWindow {
  Q_OBJECT

 public:
  FPlot1(PlotWindowHost& host, int16_t slot, QWidget* parent = nullptr);
  ~FPlot1() override;

  // Draws at the window's size ("Fit plots to the window"); the program-wide option when first drawn.
  bool fitToWindow = false;

  void draw_plot() override;
  void redraw_plot() override;
  // The profile as last drawn.
  const QImage& plotImage() const;
  // The angle box's text as shown (printing takes its leading number).
  QString angleText() const;
  // Turns fitting on (the plot fills the window) or off (the fixed area), drawing anew.
  void setFitToWindow(bool fit);

 protected:
  QSize copyMargins() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class ProfileArea;
  class DiameterLine;

  void buildPlot();
  void buildPanel();
  void layoutFor(QSize area);
  QSize fittedAreaSize() const;
  void showLabels();
  void angleChanged();
  void stepAngle(bool up);
  void showIndicator(int16_t angle);
  void drawProfile(int16_t angle);
  void repaintProfile();

  QWidget* plot_ = nullptr;
  QFrame* border_ = nullptr;
  ProfileArea* plotA_ = nullptr;
  std::unique_ptr<ScreenPicture> profile_;
  std::array<QLabel*, 5> lblX_{};
  std::array<QLabel*, 5> lblY_{};
  QGroupBox* fnLabel_ = nullptr;
  PictureView* fnPic_ = nullptr;
  std::unique_ptr<ScreenPicture> sketch_;
  DiameterLine* line1_ = nullptr;
  QLabel* picplus_ = nullptr;
  QLineEdit* angleValue_ = nullptr;
  QSpinBox* upDown1_ = nullptr;
  QLabel* degree_ = nullptr;
};

}  // namespace delvaris
