#pragma once

#include <string>
#include <string_view>

#include "model/prompter.h"

namespace delvaris {

inline constexpr std::string_view kTestDiameterExceeded =
    "Test diameter exceeded, x- y-position of site too high.";
inline constexpr std::string_view kBothDiametersExceeded =
    "Wafer diameter and test diameter exceeded, x- y-position of site too high.";
inline constexpr std::string_view kWaferDiameterExceeded =
    "Wafer diameter exceeded, x- y-position of site too high.";

// True when (x, y) lies within the circle of the diameter, with about 0.5 % to spare:
// x^2 + y^2 <= 1.01 * (diameter / 2)^2.
bool InsideCircle(float x, float y, float diameter);

// x^2 + y^2 in double, rounded to 15 significant digits as some readers compare it.
double SquaredDistance15(float x, float y);
// True when a squared distance lies within the circle of the diameter, with the same
// 1.01 allowance as InsideCircle.
bool WithinCircle(double r2, float diameter);

// The check of the readers that compare the squared distance rounded to 15 digits and
// put a count behind the message: empty when the site lies within both circles;
// outside the test circle "Test diameter exceeded, … " + count (or "Wafer diameter and
// test diameter exceeded, …" + count when off the wafer too); inside the test circle but
// off the wafer, waferOnly + count.
std::string CountedSiteFault(float x, float y, float testDiam, float wafDiam, std::string_view waferOnly,
                             std::string_view count);

// Empty when the site lies within the test circle; otherwise the message that fits:
// test diameter exceeded (still on the wafer) or both exceeded.
std::string SitePositionFault(float x, float y, float testDiam, float wafDiam);

// The same, then the wafer circle: a site within the test circle but off the wafer gives
// "Wafer diameter exceeded, …" (only possible when the test diameter is the larger).
std::string TestThenWaferFault(float x, float y, float testDiam, float wafDiam);

// Shows message + suffix ("Import Error", system-modal); readers put a blank or the
// item count behind some messages.
void ShowSitePositionError(Prompter& prompter, std::string_view message,
                           std::string_view suffix = {});

}  // namespace delvaris
