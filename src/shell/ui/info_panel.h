#pragma once

#include <QWidget>

#include "shell/wafer_info.h"

class QGroupBox;
class QLabel;
class QStackedWidget;
class QTabBar;

namespace delvaris {

// The information panel along the main window's left edge. Page 1 shows the active
// map; page 0, with the tab strip, the SPC browser's statistics, which the browser
// fills through the named value labels (lblGMean, lblNoFiles, lblLMean, …).
class InfoPanel : public QWidget {
  Q_OBJECT
 public:
  explicit InfoPanel(QWidget* parent = nullptr);

  void showWaferInfo(const WaferInfo& info);
  // SPC view: tab strip and page 0; map view: page 1 alone.
  void setSpcView(bool spc);
  void setLocalStatisticsVisible(bool visible);
  void setLocalStatisticsTitle(const QString& title);
  // The capability frames, when tolerance limits are set: the global one always, the
  // view's one beside the local statistics.
  void setCapabilityShown(bool shown);
  void setLocalCapabilityTitle(const QString& title);
  // In the SPC view: tab 0 "Statistics" or 1 "Wafer"; the trend list hides the strip.
  void selectTab(int index);
  void setTabStripVisible(bool visible);
  // A value label by its name, or nullptr.
  QLabel* valueLabel(const QString& name) const;

 private:
  QTabBar* tabs_;
  QStackedWidget* pages_;
  QWidget* localStatistics_;
  QGroupBox* globalCapability_;
  QGroupBox* localCapability_;
  bool capabilityShown_ = false;
};

}  // namespace delvaris
