#pragma once

#include <QImage>
#include <array>
#include <memory>

#include "plots/ui/plot_window.h"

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

  void draw_plot() override;
  void redraw_plot() override;
  // The profile as last drawn.
  const QImage& plotImage() const;
  // The angle box's text as shown (printing takes its leading number).
  QString angleText() const;

 protected:
  QSize copyMargins() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class ProfileArea;
  class DiameterLine;

  void buildPlot();
  void buildPanel();
  void showLabels();
  void angleChanged();
  void stepAngle(bool up);
  void showIndicator(int16_t angle);
  void drawProfile(int16_t angle);
  void repaintProfile();

  QWidget* plot_ = nullptr;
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
};

}  // namespace delvaris
