#pragma once

#include <QImage>
#include <array>
#include <memory>

#include "plots/ui/plot_window.h"

class QLabel;
class QPushButton;

namespace delvaris {

class PictureView;
class ScreenPicture;

// The histogram window: green class bars with the normal curve in the white plot
// picture, the axis ticks and labels around it, the sigma labels under the markers.
class frmHisto final : public PlotWindow {
  Q_OBJECT

 public:
  frmHisto(PlotWindowHost& host, int16_t slot, QWidget* parent = nullptr);
  ~frmHisto() override;

  // Classes per pixel of plot width; the program-wide default when first drawn.
  float stat_resol = 0;
  bool whiteBackground = false;
  // Draws at the window's size ("Fit plots to the window"); the program-wide option when first drawn.
  bool fitToWindow = false;

  void draw_plot() override;
  void redraw_plot() override;
  // The plot picture as last drawn.
  const QImage& plotImage() const;
  // The window and the picture around the plot turn white or back to the button face.
  void setWhiteBackground(bool white);
  // Turns fitting on (the plot fills the window) or off (the fixed picture, drawn anew).
  void setFitToWindow(bool fit);

 protected:
  void setOptionsButtonVisible(bool visible) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutFor(QSize plot);
  QSize fittedPlotSize() const;
  void drawStatistic(int x0, int y0, int breite, int hoehe);

  PictureView* histPic_ = nullptr;
  std::unique_ptr<ScreenPicture> histPicture_;
  PictureView* plot_ = nullptr;
  std::unique_ptr<ScreenPicture> plotPicture_;
  std::array<QLabel*, 4> lblXY_{};
  std::array<QLabel*, 7> lblX_{};
  QPushButton* command1_ = nullptr;
};

}  // namespace delvaris
