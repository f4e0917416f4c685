#include "import/site_check.h"

#include "import/import_messages.h"

namespace delvaris {

bool InsideCircle(float x, float y, float diameter) {
  // Squares in double, as the checked readers compare them.
  const double dx = x, dy = y, half = static_cast<double>(diameter) / 2.0;
  return dx * dx + dy * dy <= 1.01 * half * half;
}

std::string SitePositionFault(float x, float y, float testDiam, float wafDiam) {
  if (InsideCircle(x, y, testDiam)) return {};
  return std::string(InsideCircle(x, y, wafDiam) ? kTestDiameterExceeded : kBothDiametersExceeded);
}

void ShowSitePositionError(Prompter& prompter, std::string_view message, std::string_view suffix) {
  std::string text(message);
  text.append(suffix);
  ShowImportError(prompter, std::move(text));
}

}  // namespace delvaris
