#include "import/import_ui.h"

#include "import/import_messages.h"
#include "model/file_bytes.h"

namespace delvaris {

void ShowErrorListing(ImportUi& ui, const std::string& path, std::string_view fileText, int64_t count,
                      std::string_view message) {
  ErrorListingRequest request;
  request.path = path;
  request.listing = BuildErrorListing(fileText, count);
  request.label = ErrorListingLabel(message, request.listing.errorLine);
  ui.showErrorListing(request);
}

std::optional<std::string> ReadImportFile(const std::string& path, ImportUi& ui) {
  auto text = ReadWholeFile(path);
  if (!text) ShowImportError(ui.prompter(), "Could not open " + path);
  return text;
}

bool ChooseRecord(ImportUi& ui, wafer& w, int records, const std::function<void(wafer&, int)>& fill,
                  const std::function<std::string(int)>& header) {
  if (records < 1) return false;
  if (records == 1) {
    ui.state().selection.index = 1;
    return true;
  }
  PickerTiles tiles(ui.numberLocale());
  for (int r = 1; r <= records; ++r) {
    fill(w, r);
    w.MaxMin();
    tiles.SetWaferfile(w, header ? header(r) : std::string());
    w.reset();
  }
  return ui.pick(tiles);
}

float FlatRatioOf(const std::string& flat, const NumberLocale& locale) {
  const auto v = locale.toNumber(flat);
  return v ? static_cast<float>(*v) : 1.0f;
}

}  // namespace delvaris
