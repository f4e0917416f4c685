#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/number_locale.h"

namespace delvaris {

// One generated site; every generated value is 0.
struct GridPoint {
  float x = 0.0f;
  float y = 0.0f;
};

// The grid kinds of "Create Grid", as InitNewGrid takes them.
enum class GridKind : int16_t { Circular = 0, Cartesian = 1, User = 2 };

// The circular list: (2K + 1)² for K = 0 … 19.
inline constexpr std::array<int16_t, 20> kCircularGridCounts = {
    1, 9, 25, 49, 81, 121, 169, 225, 289, 361, 441, 529, 625, 729, 841, 961, 1089, 1225, 1369, 1521};
inline constexpr int kCircularDefaultIndex = 2;  // 25 points
inline constexpr int kMaxCartesianSites = 30000;
inline constexpr std::string_view kTooManySites = "Too many sites, please decrease the x- and y-resolution.";
inline constexpr std::string_view kGridNotValidTitle = "Grid Definition not valid";

// The test circle of the editor: the squared radius gets 1.01 of slack everywhere.
bool InsideTestCircle(float x, float y, float testDiam);

// Centre plus rings out to the test circle; n one of kCircularGridCounts.
std::vector<GridPoint> MakeCircularGrid(int n, float testDiam);
// The lattice (c/2 + k·c, b/2 + l·b) strictly inside the test circle, rows from the top,
// each row from the largest x. Resolutions are whole millimetres (at least 1).
std::vector<GridPoint> MakeCartesianGrid(int resX, int resY, float testDiam);
int CountCartesianSites(int resX, int resY, float testDiam);
std::vector<GridPoint> MakeUserGrid(int n);

// A resolution box after a change: the text to put back when the typed one is refused
// ("1"), and the resolution it stands for (an empty box counts as 1).
struct ResolutionEntry {
  std::optional<std::string> replacement;
  int value = 1;
};
ResolutionEntry ResolutionBoxRule(std::string_view text, const NumberLocale& locale);
// The user box: a non-empty text that is no whole number becomes "1".
std::optional<std::string> UserBoxRule(std::string_view text, const NumberLocale& locale);

}  // namespace delvaris
