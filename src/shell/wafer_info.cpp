/*
 * Turns the figures and remarks of one wafer map into the texts of the information panel. It only
 * reads the map, and number formatting follows the given locale.
 */
#include "shell/wafer_info.h"

#include <cmath>

#include "model/decimal_text.h"
#include "model/number_text.h"
#include "model/text_encoding.h"

namespace delvaris {

namespace {

constexpr std::size_t kRemarkChars = 15;

InfoLabel remark(const std::string& text) { return {LeadingChars(text, kRemarkChars), text}; }
InfoLabel plain(std::string text) { return {std::move(text), {}}; }

}  // namespace

WaferInfo ShowWaferInfo(const wafer& w, const NumberLocale& locale) {
  WaferInfo info;
  info.fileLabel = "File :" + w.filename;

  info.lblWDia = plain(FormatPattern(w.WafDiam, "00.00", locale) + " mm");
  info.lbltDia = plain(FormatPattern(w.test_diam, "00.00", locale) + " mm");
  info.lblNOP = plain(FormatPattern(w.GetNop(), "0", locale));
  // An exact comparison: a ratio of 0.99 already reads as "Flat".
  info.lblscale = plain(w.flat_ratio == 1.0f ? "Notch" : "Flat");

  info.lblUnit = remark(w.Meas_unit);
  info.lblEqui = remark(w.equip);
  info.lblWafer = remark(w.wafer_);
  info.lblOp = remark(w.operator_);
  info.lblFab = remark(w.fab);
  info.lblLot = remark(w.lot);
  info.lblMeas = remark(w.meq);
  info.lblsites = remark(w.special);

  const float d = w.maxi - w.mini;
  // Data from 11.0 to 12.5 spread by 1.5 and get two decimals; from 1.0 to 1.25 they get three.
  // The range itself is shown with three either way.
  const char* p = d > 1 ? "0.00" : "0.000";
  info.lblmax = plain(FormatSignificant(w.maxi, p, locale));
  info.lblmean = plain(FormatSignificant(w.mean, p, locale));
  info.lblmin = plain(FormatSignificant(w.mini, p, locale));
  info.lblRange = plain(FormatSignificant(d, "0.000", locale));

  // From the data extremes, whatever scale limits the user set.
  const float sum = w.mini + w.maxi;
  // Half the range relative to the mid-value: 90 and 110 give 20 / 200, so 10 %. A sum of 0 would
  // divide by zero and shows 0 instead.
  const float h = sum != 0 ? std::fabs(d / sum) * 100 : 0.0f;
  info.lblHiLo = plain(FormatSignificant(h, "0.00", locale) + " %");

  info.lblStdDev1 = plain(FormatSignificant(w.StdDev, "0.00", locale));
  // The deviation in percent of the mean, 2 at a mean of 50 being 4 %. For a mean of 0 or below
  // the label stays empty.
  if (w.mean > 0)
    info.lblStdDev2 = plain(FormatSignificant(std::fabs(w.StdDev / w.mean) * 100, "0.00", locale) + " %");
  return info;
}

}  // namespace delvaris
