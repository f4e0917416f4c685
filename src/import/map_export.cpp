/*
 * Writes a map out as OPUS lines or as Excel text. ExportMap asks for a path and passes it to
 * WriteOpus or WriteExcelText; these build the whole text in memory first and hand it to one
 * shared writer, which reports a failure to the user. OpusText and ExcelText touch no file, so
 * they can be used without a dialog.
 */
#include "import/map_export.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "import/number_conversion.h"
#include "import/polar_sites.h"
#include "model/atomic_file.h"
#include "model/file_names.h"
#include "model/number_text.h"
#include "plots/interpolation.h"

namespace delvaris {

namespace {

constexpr int16_t kOpusSites = 121;
constexpr int kOpusRings = 5;

bool writeExport(const std::string& path, const std::string& text, Prompter& prompter) {
  if (WriteFileAtomically(path, text)) return true;
  prompter.message({"Could not write export file", "Export Error", MessageButtons::Ok, MessageIcon::None, true});
  return false;
}

}  // namespace

std::string ExportFilter(ExportKind kind) {
  return kind == ExportKind::Opus ? "All Files (*.*)|*.*" : "Excel (Text Format) (*.txt)|*.txt";
}

std::string FormatOpusNumber(float v) {
  // "0.00000000000000E+000" of the magnitude: 18 characters up to the exponent's sign,
  // then at least three exponent digits.
  char buf[48];
  // The sign is taken off here because it gets a column of its own at the front of the line.
  std::snprintf(buf, sizeof buf, "%.14E", std::abs(static_cast<double>(v)));
  const std::string s(buf);
  const auto e = s.find('E');
  // Skips the "E" and the exponent's sign. For 1.5 this leaves "00", padded to "000"; with the
  // extra "0" added below the line ends in "E+0000".
  std::string exponent = s.substr(e + 2);
  while (exponent.size() < 3) exponent.insert(0, "0");
  // Zero takes the blank, and so does negative zero, since it does not compare less than 0.
  std::string line = v < 0 ? "-" : " ";
  line += s.substr(0, e + 2);
  line += "0";
  line += exponent.substr(exponent.size() - 3);
  return line;
}

std::string OpusText(const wafer& w) {
  // The values at the pattern's own sites, so the OPUS reader puts each back in place.
  const PolarSites sites = BuildPolarSites(w.test_diam, kOpusSites);
  // Sites are numbered from 1 as in OpusRingOrder, so element 0 stays unused and sites[k] lands in
  // V[k + 1].
  std::vector<float> V(kOpusSites + 1, 0.0f);
  for (std::size_t k = 0; k < sites.size(); ++k) V[k + 1] = Interpolation(w, sites[k].x, sites[k].y);
  // Site 1 belongs to no ring loop and comes first; the five rings follow in the reader's order,
  // not in site order.
  std::string text = FormatOpusNumber(V[1]) + "\r\n";
  for (int m = 1; m <= kOpusRings; ++m)
    for (int k : OpusRingOrder(m)) text += FormatOpusNumber(V[static_cast<std::size_t>(k)]) + "\r\n";
  return text;
}

std::string ExcelText(const wafer& w, const NumberLocale& locale) {
  // The separator is always ";", which keeps the columns apart even when the locale writes a
  // decimal comma.
  std::string text = "DELVARIS for Win95/NT;;\r\n\r\nX;Y;Value\r\n";
  for (int i = 1; i <= w.siteCount(); ++i)
    text += FormatExportNumber(w.siteX(i), locale) + ";" + FormatExportNumber(w.siteY(i), locale) + ";" +
            FormatExportNumber(w.siteValue(i), locale) + "\r\n";
  return text;
}

bool WriteOpus(const wafer& w, const std::string& path, Prompter& prompter) {
  return writeExport(path, OpusText(w), prompter);
}

bool WriteExcelText(const wafer& w, const std::string& path, Prompter& prompter, const NumberLocale& locale) {
  return writeExport(path, ExcelText(w, locale), prompter);
}

void ExportMap(const wafer& w, int16_t kind, Prompter& prompter, const NumberLocale& locale) {
  // Compares the raw menu code, so a value outside ExportKind falls through to the Excel branch.
  const bool opus = kind == static_cast<int16_t>(ExportKind::Opus);
  FileDialogRequest dialog;
  dialog.title = "Export Map-File";
  dialog.filter = ExportFilter(opus ? ExportKind::Opus : ExportKind::Excel);
  dialog.confirmOverwrite = true;
  dialog.confirmCreate = true;
  dialog.initialPath = FolderPart(w.DirFileName);
  const auto path = prompter.saveFileName(dialog);
  if (!path || path->empty()) return;
  if (opus)
    WriteOpus(w, *path, prompter);
  else
    WriteExcelText(w, *path, prompter, locale);
}

}  // namespace delvaris
