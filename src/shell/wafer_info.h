#pragma once

#include <string>

#include "model/number_locale.h"
#include "model/wafer.h"

namespace delvaris {

// A label of the information panel: its text and tool tip.
struct InfoLabel {
  std::string text;
  std::string toolTip;
  bool operator==(const InfoLabel&) const = default;
};

// Everything the map page of the information panel shows for one map. Texts are the
// program's 8-bit texts (remarks as stored).
struct WaferInfo {
  std::string fileLabel;  // "File :" + filename; also the status bar's tool tip
  // "Wafer Statistics"
  InfoLabel lblmean, lblmax, lblmin, lblStdDev1, lblStdDev2, lblRange, lblHiLo, lblUnit;
  // "Wafer Size"
  InfoLabel lblWDia, lbltDia, lblNOP, lblscale;
  // "Wafer Remarks"
  InfoLabel lblOp, lblFab, lblEqui, lblWafer, lblLot, lblMeas, lblsites;
};

// The panel's texts for a map, with the number rules of the panel: three decimals when
// the data spread is at most 1, tiny values never shown as zero, remarks cut to 15
// characters with the full text as tool tip.
WaferInfo ShowWaferInfo(const wafer& w, const NumberLocale& locale);

}  // namespace delvaris
