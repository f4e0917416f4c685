#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/progress.h"
#include "model/prompter.h"
#include "model/wafer.h"

namespace delvaris {

// The entries of the compare dialog's operation list, in list order.
enum class CompareOperation : int16_t {
  Add = 0,
  Subtract,
  Multiply,
  Divide,
  Mean,
  RootSumSquares,
  RootDiffSquares,
};
inline constexpr std::array<std::string_view, 7> kCompareEntries = {
    "X + Y", "X - Y", "X * Y", "X / Y  [ for F(Y)>0]", "(X+Y) / 2", "SQR( X*X + Y*Y )", "SQR( |X*X - Y*Y| )"};

// The result's name from the texts that stand for X and Y.
std::string CompareResultName(CompareOperation op, const std::string& x, const std::string& y);

// Same site count and the same x and y at every site.
bool EqualGrids(const wafer& a, const wafer& b);

// S interpolated at the sites of G (zeros when S has fewer than four sites), each as a
// map on G's grid would store it: values[i] for site i, values[0] unused.
std::vector<float> CarriedValues(const wafer& S, const wafer& G, ProgressReporter& progress);

// Combines X and Y site by site into a new map named from xName and yName, as the compare
// dialog does when an operation is chosen: refuses different wafer diameters and a
// division by a zero value, and on different grids asks whether to carry the map with
// fewer sites onto the other's grid. Null when refused or declined (the reason shown).
std::unique_ptr<wafer> CompareMaps(const wafer& X, const wafer& Y, CompareOperation op, const std::string& xName,
                                   const std::string& yName, Prompter& prompter, ProgressReporter& progress);
inline std::unique_ptr<wafer> CompareMaps(const wafer& X, const wafer& Y, CompareOperation op,
                                          const std::string& xName, const std::string& yName, Prompter& prompter) {
  NoProgress none;
  return CompareMaps(X, Y, op, xName, yName, prompter, none);
}

}  // namespace delvaris
