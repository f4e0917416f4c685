#include "import/import_ui.h"

namespace delvaris {

void ShowErrorListing(ImportUi& ui, const std::string& path, std::string_view fileText, int64_t count,
                      std::string_view message) {
  ErrorListingRequest request;
  request.path = path;
  request.listing = BuildErrorListing(fileText, count);
  request.label = ErrorListingLabel(message, request.listing.errorLine);
  ui.showErrorListing(request);
}

float FlatRatioOf(const std::string& flat, const NumberLocale& locale) {
  const auto v = locale.toNumber(flat);
  return v ? static_cast<float>(*v) : 1.0f;
}

}  // namespace delvaris
