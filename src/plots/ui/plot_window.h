#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <string>

#include "model/number_locale.h"
#include "model/prompter.h"
#include "model/wafer.h"
#include "shell/standards.h"

namespace delvaris {

class PlotWindow;

// What a plot window needs from the main window that hosts it.
class PlotWindowHost {
 public:
  virtual ~PlotWindowHost() = default;
  virtual wafer* mapOf(int16_t slot) = 0;
  // The program-wide current plot options, copied into a window when it is first drawn.
  virtual const Standards& plotDefaults() const = 0;
  virtual Prompter& prompter() = 0;
  virtual NumberLocale numberLocale() const = 0;
  // The window became active: its slot becomes the active one.
  virtual void plotWindowActivated(PlotWindow& window) = 0;
  // The window's caption changed (first drawing or a renamed file): its Window-menu entry follows.
  virtual void plotWindowCaptionChanged(PlotWindow& window, const QString& oldCaption) = 0;
  virtual void KeepMainSize() = 0;
  // Height the clipboard copy leaves off the window's bottom (the main toolbar's).
  virtual int toolbarHeight() const { return 0; }
  // The window is closing: its Window-menu entry goes.
  virtual void plotWindowClosed(PlotWindow& window) { (void)window; }
};

// The base of the plot windows: one per map (slot) and plot type, shown as a child
// window of the main window.
class PlotWindow : public QWidget {
  Q_OBJECT

 public:
  PlotWindow(PlotWindowHost& host, int16_t slot, int plotType, QWidget* parent = nullptr);

  int16_t GetIndex() const { return slot_; }
  int GetPlottype() const { return plotType_; }
  // First set-up: take the program-wide options of this kind, set the caption.
  virtual void draw_plot() = 0;
  // Draw again with the window's own options (after option changes or new data).
  virtual void redraw_plot() = 0;
  // Caption prefix of the plot type followed by the map's file name.
  QString captionFor() const;
  // Sets the caption from the map's current file name and tells the host.
  void updateCaption();
  // The window's image with the map's summary below it, as the clipboard gets it.
  QImage summaryImage();
  // Puts summaryImage() on the clipboard.
  void CopyToClipboard();
  // Device pixels per unit the window's pictures are drawn at: the screen's unless set
  // (0 goes back to the screen's). Taken at the next drawing.
  qreal pictureRatio() const { return ratio_ > 0 ? ratio_ : devicePixelRatioF(); }
  void setPictureRatio(qreal ratio) { ratio_ = ratio; }

 protected:
  wafer* map() const { return host_.mapOf(slot_); }
  void closeEvent(QCloseEvent* event) override;
  // Activation makes the window's map the active one.
  bool event(QEvent* event) override;
  // The options button stays out of the copied image.
  virtual void setOptionsButtonVisible(bool visible) { (void)visible; }
  // What the copy leaves off the window: FPlot1 differs from the others.
  virtual QSize copyMargins() const;
  // Lets the window repaint while a plot grows row by row, without taking user input.
  static void showProgress(QWidget* picture);

  PlotWindowHost& host_;

 private:
  int16_t slot_;
  int plotType_;
  qreal ratio_ = 0;
};

}  // namespace delvaris
