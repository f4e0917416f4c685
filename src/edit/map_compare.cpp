/*
 * Combines two maps site by site into a new one. CompareMaps checks the diameters, then compares
 * the grids; if they differ and the user agrees, CarriedValues interpolates one map at the other's
 * sites. Both ways end in combineOnGrid, which reads the operands through two callables and so
 * needs no knowledge of which side was carried. A refusal gives a message and a null result,
 * except that a declined question gives only the null.
 */
#include "edit/map_compare.h"

#include <algorithm>
#include <cmath>

#include "plots/interpolation.h"

namespace delvaris {

namespace {

constexpr const char* kOperationError = "Operation Error";

// Divide does not look at y; CompareMaps must have refused zero divisors before. RootDiffSquares
// takes the absolute difference, so x = 3, y = 5 gives 4 rather than the root of a negative
// number.
float combine(CompareOperation op, float x, float y) {
  switch (op) {
    case CompareOperation::Add: return x + y;
    case CompareOperation::Subtract: return x - y;
    case CompareOperation::Multiply: return x * y;
    case CompareOperation::Divide: return x / y;
    case CompareOperation::Mean: return (x + y) / 2.0f;
    case CompareOperation::RootSumSquares: return std::sqrt(x * x + y * y);
    case CompareOperation::RootDiffSquares: return std::sqrt(std::fabs(x * x - y * y));
  }
  return 0.0f;
}

// The result on grid's sites from the values a(i) and b(i) of site i.
template <typename ValueA, typename ValueB>
std::unique_ptr<wafer> combineOnGrid(const wafer& grid, const ValueA& a, const ValueB& b, CompareOperation op,
                                     ProgressReporter& progress) {
  auto result = std::make_unique<wafer>();
  const int n = grid.siteCount();
  ProgressScope scope(progress, "Perform Operation ...", 0, n);
  result->SetNop(grid.GetNop());
  // Sites count from 1, and a and b are called with that same index.
  for (int i = 1; i <= n; ++i) {
    result->SetGridValue(grid.siteX(i), grid.siteY(i), combine(op, a(i), b(i)));
    scope.setValue(i);
  }
  return result;
}

}  // namespace

std::string CompareResultName(CompareOperation op, const std::string& x, const std::string& y) {
  switch (op) {
    case CompareOperation::Add: return x + "+" + y;
    case CompareOperation::Subtract: return x + "-" + y;
    case CompareOperation::Multiply: return x + "*" + y;
    case CompareOperation::Divide: return x + "/" + y;
    case CompareOperation::Mean: return "(" + x + "+" + y + ")/2";
    case CompareOperation::RootSumSquares: return "SQR(" + x + "^2+" + y + "^2)";
    case CompareOperation::RootDiffSquares: return "SQR(|" + x + "^2-" + y + "^2|)";
  }
  return {};
}

// Coordinates are compared exactly and in order, so the same sites listed in another order count
// as a different grid.
bool EqualGrids(const wafer& a, const wafer& b) {
  if (a.GetNop() != b.GetNop() || a.siteCount() != b.siteCount()) return false;
  for (int i = 1; i <= a.siteCount(); ++i)
    if (a.siteX(i) != b.siteX(i) || a.siteY(i) != b.siteY(i)) return false;
  return true;
}

std::vector<float> CarriedValues(const wafer& S, const wafer& G, ProgressReporter& progress) {
  const int n = G.siteCount();
  ProgressScope scope(progress, "Transformation ...", 0, n);
  // One slot more than there are sites, so that values[i] belongs to site i; slot 0 stays unused.
  std::vector<float> values(static_cast<std::size_t>(n) + 1, 0.0f);
  // The site index finds the same four sites as the scan: the values are bit-identical.
  const Interpolator interpolate(S);
  for (int i = 1; i <= n; i += Interpolator::kBatch) {
    // The last batch is cut to the sites that are left.
    const int count = std::min(Interpolator::kBatch, n + 1 - i);
    interpolate.atSites(G, i, count, values.data() + i);
    // Whatever IsZeroValue accepts becomes an exact 0, which the == 0.0f test for divisors in
    // CompareMaps depends on.
    for (int k = i; k < i + count; ++k) values[k] = wafer::IsZeroValue(values[k]) ? 0.0f : values[k];
    scope.setValue(i + count - 1);
  }
  return values;
}

std::unique_ptr<wafer> CompareMaps(const wafer& X, const wafer& Y, CompareOperation op, const std::string& xName,
                                   const std::string& yName, Prompter& prompter, ProgressReporter& progress) {
  if (X.WafDiam != Y.WafDiam) {
    prompter.message({"No comparison possible, different wafer diameter.", kOperationError, MessageButtons::Ok,
                      MessageIcon::None, false});
    return nullptr;
  }
  // These accessors hold references, so the map or the carried vector must live until
  // combineOnGrid returns.
  const auto valueOf = [](const wafer& w) { return [&w](int i) { return w.siteValue(i); }; };
  const auto valueIn = [](const std::vector<float>& values) { return [&values](int i) { return values[i]; }; };
  // Only Y is ever the divisor, so zeros in X never stop a division.
  const auto divisionByZero = [&](bool zeroInY) {
    if (op != CompareOperation::Divide || !zeroInY) return false;
    prompter.message({"Operation not possible, division by zero", kOperationError, MessageButtons::Ok,
                      MessageIcon::None, false});
    return true;
  };
  std::unique_ptr<wafer> result;
  if (EqualGrids(X, Y)) {
    if (divisionByZero(Y.FW_NUll)) return nullptr;
    result = combineOnGrid(X, valueOf(X), valueOf(Y), op, progress);
  } else {
    const bool sameCount = X.GetNop() == Y.GetNop();
    const MessageAnswer answer =
        prompter.message({sameCount ? "Grid coordinates are different, perform grid transformation ?"
                                    : "Different number of sites, perform grid transformation ?",
                          "Attention", MessageButtons::YesNo, MessageIcon::Question, false});
    if (answer != MessageAnswer::Yes) return nullptr;
    // The map with fewer sites is carried onto the other's grid; with equal counts X onto
    // Y's. Y's zeros, and the zeros that interpolation brings into a carried Y, are
    // divisors too.
    if (Y.GetNop() < X.GetNop()) {
      const std::vector<float> carried = CarriedValues(Y, X, progress);
      // The search starts at begin() + 1 because the unused slot 0 is always 0 and would make
      // every division look like one by zero.
      const bool zeroCarried = op == CompareOperation::Divide &&
                               std::any_of(carried.begin() + 1, carried.end(), [](float v) { return v == 0.0f; });
      if (divisionByZero(Y.FW_NUll || zeroCarried)) return nullptr;
      result = combineOnGrid(X, valueOf(X), valueIn(carried), op, progress);
    } else {
      const std::vector<float> carried = CarriedValues(X, Y, progress);
      if (divisionByZero(Y.FW_NUll)) return nullptr;
      // The sites are Y's, but the carried X still goes in first, so subtraction and division keep
      // their direction.
      result = combineOnGrid(Y, valueIn(carried), valueOf(Y), op, progress);
    }
  }
  result->filename = CompareResultName(op, xName, yName);
  // Where the two maps disagree, flat_ratio falls back to 1 and the larger test diameter wins; the
  // wafer diameters are already known to be equal.
  result->flat_ratio = X.flat_ratio == Y.flat_ratio ? X.flat_ratio : 1.0f;
  result->WafDiam = X.WafDiam;
  result->test_diam = std::max(X.test_diam, Y.test_diam);
  result->WaferOrigRad = result->WafDiam / 2.0f;
  result->MaxMin();
  return result;
}

}  // namespace delvaris
