/*
 * Copies program-wide settings into the print job's option and header types, and header and footer
 * back again. Each plot type has its own set of Standards fields, and the single-type function
 * picks the set; the array version calls it once per type.
 */
#include "shell/print_standards.h"

namespace delvaris {

PrintPlotOptions StandardPrintOptions(const Standards& s, int plotType) {
  PrintPlotOptions o;
  switch (plotType) {
    case 1: o.resx = s.StdResx2D, o.resy = s.StdResy2D; break;
    case 2:
      o.alp = s.StdAlp3D, o.phi = s.StdPhi3D, o.thet = s.StdThet3D, o.resx = s.StdResx3D, o.resy = s.StdResy3D;
      o.D3Scale = s.StdD3Scale3D, o.plotopt = s.StdD3PlotType;
      break;
    case 3: o.resx = s.StdResx2DS, o.resy = s.StdResy2DS, o.sigrange = s.StdSigRange2DS; break;
    case 4:
      o.alp = s.StdAlp3DS, o.phi = s.StdPhi3DS, o.thet = s.StdThet3DS, o.resx = s.StdResx3DS, o.resy = s.StdResy3DS;
      o.D3Scale = s.StdD3Scale3DS, o.sigrange = s.StdSigRange3DS;
      break;
    case 5: o.Dist = s.StdDist, o.ExCon = s.StdExCon, o.reso = s.StdReso, o.colored = s.StdColor; break;
    case 6: o.angle = s.StdAngle; break;
    case 7: o.stat_resol = s.StdStatResol; break;
    // An unknown type keeps the defaults of PrintPlotOptions, as do the fields a type's case does
    // not set.
    default: break;
  }
  return o;
}

std::array<PrintPlotOptions, kPrintPlotTypes> StandardPrintOptions(const Standards& standards) {
  std::array<PrintPlotOptions, kPrintPlotTypes> all;
  // Types count from 1 and the array from 0: type 3 lands at index 2.
  for (int t = 1; t <= kPrintPlotTypes; ++t) all[t - 1] = StandardPrintOptions(standards, t);
  return all;
}

HeaderFooter StoredHeaderFooter(const Standards& s) {
  HeaderFooter hf;
  hf.header = {s.StdHead0, s.StdHead1, s.StdHead2};
  hf.footer = {s.StdFooter0, s.StdFooter1, s.StdFooter2};
  // Stored text other than exactly "L" counts as no line, and StoreHeaderFooter then writes it
  // back as empty.
  hf.headerLine = s.StdHead3 == "L";
  hf.footerLine = s.StdFooter3 == "L";
  return hf;
}

void StoreHeaderFooter(Standards& s, const HeaderFooter& hf) {
  s.StdHead0 = hf.header[0], s.StdHead1 = hf.header[1], s.StdHead2 = hf.header[2];
  s.StdFooter0 = hf.footer[0], s.StdFooter1 = hf.footer[1], s.StdFooter2 = hf.footer[2];
  s.StdHead3 = hf.headerLine ? "L" : "";
  s.StdFooter3 = hf.footerLine ? "L" : "";
}

}  // namespace delvaris
