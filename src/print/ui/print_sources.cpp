/*
 * Answers what printing asks of the main window: which plot windows and maps are open, which map a
 * slot holds and which options a window prints with. Windows are read from the MDI area and maps
 * from the shell's slots at each call; nothing is cached.
 */
#include "print/ui/print_sources.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "model/number_prefix.h"
#include "model/rounding.h"
#include "plots/ui/fplot1.h"
#include "plots/ui/fplot2.h"
#include "plots/ui/frm_histo.h"
#include "shell/shell_model.h"

namespace delvaris {

std::vector<PlotWindow*> MdiPrintSources::plotWindows() const {
  std::vector<PlotWindow*> windows;
  for (QMdiSubWindow* sub : mdi_.subWindowList()) {
    // Subwindows without this tag are left out even if they hold a plot window.
    if (sub->property("tag").toString() != QLatin1String("Show")) continue;
    if (auto* window = qobject_cast<PlotWindow*>(sub->widget())) windows.push_back(window);
  }
  return windows;
}

std::vector<std::pair<QString, int16_t>> MdiPrintSources::openMaps() const {
  std::vector<std::pair<QString, int16_t>> maps;
  // Slots count from 1 to kSlotCount inclusive; one marked in use but without a map is skipped.
  for (int16_t slot = 1; slot <= kSlotCount; ++slot)
    if (shell_.slotInUse(slot) && shell_.WaferSlots[slot])
      maps.emplace_back(QString::fromStdString(shell_.menus().files[slot].caption), slot);
  return maps;
}

wafer* MdiPrintSources::mapOf(int16_t slot) const {
  // A slot out of range gives null, as does an empty one; the shell keeps ownership.
  return slot >= 1 && slot <= kSlotCount ? shell_.WaferSlots[slot].get() : nullptr;
}

PrintPlotOptions WindowPrintOptions(const PlotWindow& window) {
  // Fields the window's type does not supply keep their defaults.
  PrintPlotOptions o;
  if (const auto* w = qobject_cast<const FPlot2*>(&window)) {
    o.resx = w->resx, o.resy = w->resy, o.plotopt = w->plotopt, o.D3Scale = w->D3Scale;
    o.alp = w->alp, o.phi = w->phi, o.thet = w->thet, o.sigrange = w->sigrange;
    o.Dist = w->Dist, o.ExCon = w->ExCon, o.reso = w->reso, o.colored = w->colored;
  } else if (const auto* w1 = qobject_cast<const FPlot1*>(&window)) {
    // The angle box's leading number, rounded.
    o.angle = roundToInt16(NumberPrefix(w1->angleText().toLatin1().toStdString()));
  } else if (const auto* h = qobject_cast<const frmHisto*>(&window)) {
    o.stat_resol = h->stat_resol;
  }
  return o;
}

}  // namespace delvaris
