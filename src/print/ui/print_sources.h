#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/wafer.h"
#include "print/print_job.h"

class QMdiArea;

namespace delvaris {

class PlotWindow;
class ShellModel;

// What printing needs to know of the main window: its open plot windows and maps.
class PrintSources {
 public:
  virtual ~PrintSources() = default;
  // The open plot windows (tagged "Show"), in the main window's order.
  virtual std::vector<PlotWindow*> plotWindows() const = 0;
  // The open maps: their File-menu captions with their slots.
  virtual std::vector<std::pair<QString, int16_t>> openMaps() const = 0;
  virtual wafer* mapOf(int16_t slot) const = 0;
};

// The sources of the main window: the plot windows of its MDI area and the shell's slots.
class MdiPrintSources final : public PrintSources {
 public:
  MdiPrintSources(QMdiArea& mdi, ShellModel& shell) : mdi_(mdi), shell_(shell) {}
  std::vector<PlotWindow*> plotWindows() const override;
  std::vector<std::pair<QString, int16_t>> openMaps() const override;
  wafer* mapOf(int16_t slot) const override;

 private:
  QMdiArea& mdi_;
  ShellModel& shell_;
};

// The options a window of any plot type prints with: its own.
PrintPlotOptions WindowPrintOptions(const PlotWindow& window);

}  // namespace delvaris
