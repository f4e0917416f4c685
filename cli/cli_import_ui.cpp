/*
 * Answers the questions an import would put to a user with values fixed beforehand, and records
 * each answer in state_, where the import can fetch it. The bool results tell whether an answer
 * was stored. Messages go to stderr.
 */
#include "cli_import_ui.h"

#include <iostream>

#include "import/import_options_check.h"
#include "model/number_text.h"

namespace delvaris::cli {

bool CliImportUi::askImportOptions(const ImportOptionsRequest& request) {
  const bool delimiterShown = request.kind == ImportKind::Ascii;
  // The caller checked the diameters; a fixed diameter replaces both.
  float test = static_cast<float>(*locale_.toNumber(options_.testDiam));
  // Both texts must parse in locale_, since the results are dereferenced without a test.
  float waf = static_cast<float>(*locale_.toNumber(options_.wafDiam));
  if (request.fixedWafDiam != 0) test = waf = request.fixedWafDiam;
  state_.StoreImportOptions(test, waf, FlatText(options_.flat, locale_), 1,
                            delimiterShown ? options_.delimiter : std::string());
  return true;
}

bool CliImportUi::pick(const PickerTiles& tiles) {
  const auto& all = tiles.tiles();
  // Tiles count from 1 and 0 means none, so an empty list is refused below.
  std::size_t chosen = all.empty() ? 0 : 1;
  if (options_.select) {
    chosen = 0;
    const std::string& s = *options_.select;
    // A whole number is a position, never a title: "3" takes the third tile even if another is
    // titled "3".
    if (IsWholeNumberText(s, NumberLocale::point()) && !s.empty()) {
      const double n = *NumberLocale::point().toNumber(s);
      // The range is tested on the double, as casting one that does not fit is undefined.
      if (n >= 1 && n <= static_cast<double>(all.size())) chosen = static_cast<std::size_t>(n);
    } else {
      for (std::size_t i = 0; i < all.size() && chosen == 0; ++i)
        if (all[i].title == s) chosen = i + 1;
    }
  }
  if (chosen == 0) {
    std::cerr << "--select " << options_.select.value_or("") << ": no such "
              << (tiles.mode() == ImportDialogMode::ColumnPicker ? "column" : "record") << "; the file offers:";
    for (std::size_t i = 0; i < all.size(); ++i) std::cerr << "\n  " << i + 1 << ": " << all[i].title;
    std::cerr << '\n';
    return false;
  }
  state_.StoreSelection(static_cast<int16_t>(chosen), all[chosen - 1].caption);
  return true;
}

void CliImportUi::showErrorListing(const ErrorListingRequest& request) {
  std::string label = request.label;
  // The dialog's line break is CR LF; a terminal wants LF.
  if (const auto cr = label.find("\r\n"); cr != std::string::npos) label.replace(cr, 2, "\n");
  std::cerr << label << '\n';
}

}  // namespace delvaris::cli
