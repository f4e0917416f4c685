/*
 * Decides whether a site lies within the test circle and the wafer circle, and picks the message
 * when it does not. InsideCircle passes on the unrounded squared distance, CountedSiteFault the
 * rounded one, and WithinCircle makes both comparisons. An empty string from the fault functions
 * means that the site passed.
 */
#include "import/site_check.h"

#include <charconv>

#include "import/import_messages.h"

namespace delvaris {

bool InsideCircle(float x, float y, float diameter) {
  // Squares in double, as the checked readers compare them.
  const double dx = x, dy = y;
  return WithinCircle(dx * dx + dy * dy, diameter);
}

double SquaredDistance15(float x, float y) {
  const double dx = x, dy = y, r2 = dx * dx + dy * dy;
  char buf[64];
  // One digit before the point and 14 after it make 15 significant digits.
  const auto written = std::to_chars(buf, buf + sizeof buf, r2, std::chars_format::scientific, 14);
  // Stays unrounded if the text cannot be read back.
  double rounded = r2;
  std::from_chars(buf, written.ptr, rounded);
  return rounded;
}

bool WithinCircle(double r2, float diameter) {
  const double half = static_cast<double>(diameter) / 2.0;
  // A NaN distance compares false and so counts as outside.
  return r2 <= 1.01 * half * half;
}

std::string CountedSiteFault(float x, float y, float testDiam, float wafDiam, std::string_view waferOnly,
                             std::string_view count) {
  const double r2 = SquaredDistance15(x, y);
  const bool inTest = WithinCircle(r2, testDiam), inWafer = WithinCircle(r2, wafDiam);
  std::string message;
  if (!inTest)
    message = inWafer ? std::string(kTestDiameterExceeded) + " " : std::string(kBothDiametersExceeded);
  else if (!inWafer)
    message = std::string(waferOnly);
  else
    return message;
  message.append(count);
  return message;
}

std::string SitePositionFault(float x, float y, float testDiam, float wafDiam) {
  if (InsideCircle(x, y, testDiam)) return {};
  return std::string(InsideCircle(x, y, wafDiam) ? kTestDiameterExceeded : kBothDiametersExceeded);
}

std::string TestThenWaferFault(float x, float y, float testDiam, float wafDiam) {
  std::string fault = SitePositionFault(x, y, testDiam, wafDiam);
  // With test diameter 200 and wafer diameter 150, a site at (80, 0) gives 6400: within 10100, but
  // beyond 5681.25.
  if (fault.empty() && !InsideCircle(x, y, wafDiam)) fault = kWaferDiameterExceeded;
  return fault;
}

void ShowSitePositionError(Prompter& prompter, std::string_view message, std::string_view suffix) {
  std::string text(message);
  text.append(suffix);
  ShowImportError(prompter, std::move(text));
}

}  // namespace delvaris
