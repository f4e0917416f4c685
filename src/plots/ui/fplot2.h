#pragma once

#include <QImage>
#include <array>
#include <memory>

#include "plots/ui/plot_window.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace delvaris {

class PictureView;
class ScreenPicture;

// The window of the 2D, 3D, 2D sigma, 3D sigma and contour plots: a square plot
// picture with a panel at its right (flat/notch sketch, legend or contour interval).
class FPlot2 final : public PlotWindow {
  Q_OBJECT

 public:
  FPlot2(PlotWindowHost& host, int16_t slot, int plotType, QWidget* parent = nullptr);
  ~FPlot2() override;

  // The window's own options, taken from the program-wide ones when first drawn.
  int16_t alp = 0, phi = 0, thet = 0;
  float resx = 0, resy = 0;
  int16_t D3Scale = 0;
  float Dist = 0;
  float sigrange = 0;
  int16_t ExCon = 0, reso = 0, colored = 0, plotopt = 0;
  bool markSites = false;
  bool PlotValid = false;
  bool whiteBackground = false;

  void draw_plot() override;
  void redraw_plot() override;
  // The plot picture as last drawn.
  const QImage& plotImage() const;
  void setWhiteBackground(bool white);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void setOptionsButtonVisible(bool visible) override;

 private:
  void buildPanel();
  void layoutPicture();
  void checkResolution();
  void drawSketch(float phiDeg, float thetDeg);
  void showLegend(bool visible, bool sigma);
  void drawPlot();

  QGroupBox* frplot_ = nullptr;
  PictureView* plotView_ = nullptr;
  std::unique_ptr<ScreenPicture> picture_;
  QWidget* frmove_ = nullptr;
  QGroupBox* fnLabel_ = nullptr;
  PictureView* fnView_ = nullptr;
  std::unique_ptr<ScreenPicture> sketch_;
  QGroupBox* frleg_ = nullptr;
  std::array<QLabel*, 10> scalCol_{};
  std::array<QLabel*, 10> scaleValue_{};
  std::array<QLabel*, 3> sigma_{};
  QGroupBox* frInt_ = nullptr;
  QLabel* lbldist_ = nullptr;
  QPushButton* command1_ = nullptr;
  QTimer* settled_ = nullptr;  // redraws at the size a resize settled at
  QSize lastSize_;
};

}  // namespace delvaris
