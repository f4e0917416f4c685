/*
 * Joins the readers to the dialogs behind ImportUi. Answers travel through ui.state(): a dialog or
 * picker stores its result there, and the helpers here read it back after the call returns true.
 * The rest prepares error listings and sets the diameters of a map.
 */
#include "import/import_ui.h"

#include "import/import_messages.h"
#include "import/instrument_file.h"

namespace delvaris {

namespace {

// ImpFlat as a single: "1" notch, "0.98" flat, in the user's locale; 1 when unreadable.
float FlatRatioOf(const std::string& flat, const NumberLocale& locale) {
  const auto v = locale.toNumber(flat);
  return v ? static_cast<float>(*v) : 1.0f;
}

}  // namespace

void ShowErrorListing(ImportUi& ui, const std::string& path, std::string_view fileText, int64_t count,
                      std::string_view message) {
  ErrorListingRequest request;
  request.path = path;
  request.listing = BuildErrorListing(fileText, count);
  // The label quotes the line found, so the listing has to be built first.
  request.label = ErrorListingLabel(message, request.listing.errorLine);
  ui.showErrorListing(request);
}

std::optional<std::string> ReadImportFile(const std::string& path, ImportUi& ui) {
  return ReadInstrumentFile(path, ui.prompter());
}

bool ChooseRecord(ImportUi& ui, wafer& w, int records, const std::function<void(wafer&, int)>& fill,
                  const std::function<std::string(int)>& header) {
  if (records < 1) return false;
  if (records == 1) {
    // fill is not called on this path, so the caller still has to load the record.
    ui.state().selection.index = 1;
    return true;
  }
  PickerTiles tiles(ui.numberLocale());
  for (int r = 1; r <= records; ++r) {
    fill(w, r);
    w.MaxMin();
    tiles.SetWaferfile(w, header ? header(r) : std::string());
    // w is only a drawing board for the tiles and is cleared after each, so after a pick the
    // caller must fill it again with the record in selection.index.
    w.reset();
  }
  return ui.pick(tiles);
}

int StoreChosenColumn(ImportUi& ui, wafer& w, std::string_view names, const std::vector<float>& X,
                      const std::vector<float>& Y, const std::vector<std::vector<float>>& V) {
  // X.size() must fit in int16_t, and Y and each column of V must be at least as long as X.
  const auto n = static_cast<int16_t>(X.size());
  const auto columns = static_cast<int>(V.size());
  w.SetNop(n);
  int chosen = 1;
  if (columns == 1) {
    ui.state().selection.index = 1;
  } else {
    PickerTiles tiles(ui.numberLocale());
    tiles.GetCol(w, n, columns, names, X, Y, V);
    if (!ui.pick(tiles)) return 0;
    chosen = ui.state().selection.index;
    // The index comes from outside and is used as a subscript below. With no columns at all, any
    // choice ends here.
    if (chosen < 1 || chosen > columns) return 0;
  }
  const auto& values = V[static_cast<std::size_t>(chosen - 1)];
  for (std::size_t k = 0; k < X.size(); ++k) w.SetGridValue(X[k], Y[k], values[k]);
  return chosen;
}

bool AskImportOptions(ImportUi& ui, wafer& w, ImportKind kind, float fixedWafDiam) {
  if (!ui.askImportOptions({kind, fixedWafDiam})) return false;
  // Read only after the dialog has confirmed, as that is when the flat text is stored; a refusal
  // leaves flat_ratio unchanged.
  w.flat_ratio = FlatRatioOf(ui.state().options.flat, ui.numberLocale());
  return true;
}

void SetDiameters(wafer& w, float testDiam, float wafDiam) {
  w.test_diam = testDiam;
  w.WafDiam = wafDiam;
  // The radius follows from the wafer diameter, not the test diameter: 200 mm gives 100.
  w.WaferOrigRad = wafDiam / 2;
}


}  // namespace delvaris
