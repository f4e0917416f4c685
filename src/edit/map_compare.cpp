#include "edit/map_compare.h"

#include <algorithm>
#include <cmath>

#include "plots/interpolation.h"

namespace delvaris {

namespace {

constexpr const char* kOperationError = "Operation Error";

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

// A and B on the same grid: the result on that grid.
std::unique_ptr<wafer> combineMaps(const wafer& A, const wafer& B, CompareOperation op, ProgressReporter& progress) {
  auto result = std::make_unique<wafer>();
  const int n = A.siteCount();
  ProgressScope scope(progress, "Perform Operation ...", 0, n);
  result->SetNop(A.GetNop());
  std::array<float, 3> at{}, unused{};
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<int16_t>(i);
    const float a = A.GetGridValue(k, at);
    const float b = B.GetGridValue(k, unused);
    result->SetGridValue(at[1], at[2], combine(op, a, b));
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

bool EqualGrids(const wafer& a, const wafer& b) {
  if (a.GetNop() != b.GetNop() || a.siteCount() != b.siteCount()) return false;
  for (int i = 1; i <= a.siteCount(); ++i)
    if (a.siteX(i) != b.siteX(i) || a.siteY(i) != b.siteY(i)) return false;
  return true;
}

std::unique_ptr<wafer> CarryOntoGrid(const wafer& S, const wafer& G, ProgressReporter& progress) {
  auto T = std::make_unique<wafer>();
  const int n = G.siteCount();
  ProgressScope scope(progress, "Transformation ...", 0, n);
  T->SetNop(G.GetNop());
  // The site index finds the same four sites as the scan: the values are bit-identical.
  const Interpolator interpolate(S);
  for (int i = 1; i <= n; ++i) {
    const float x = G.siteX(i), y = G.siteY(i);
    T->SetGridValue(x, y, interpolate(x, y));
    scope.setValue(i);
  }
  return T;
}

std::unique_ptr<wafer> CompareMaps(const wafer& X, const wafer& Y, CompareOperation op, const std::string& xName,
                                   const std::string& yName, Prompter& prompter, ProgressReporter& progress) {
  if (X.WafDiam != Y.WafDiam) {
    prompter.message({"No comparison possible, different wafer diameter.", kOperationError, MessageButtons::Ok,
                      MessageIcon::None, false});
    return nullptr;
  }
  std::unique_ptr<wafer> carried;
  const wafer* A = &X;
  const wafer* B = &Y;
  if (!EqualGrids(X, Y)) {
    const bool sameCount = X.GetNop() == Y.GetNop();
    const MessageAnswer answer =
        prompter.message({sameCount ? "Grid coordinates are different, perform grid transformation ?"
                                    : "Different number of sites, perform grid transformation ?",
                          "Attention", MessageButtons::YesNo, MessageIcon::Question, false});
    if (answer != MessageAnswer::Yes) return nullptr;
    // The map with fewer sites is carried onto the other's grid; with equal counts Y's.
    if (Y.GetNop() < X.GetNop()) {
      carried = CarryOntoGrid(Y, X, progress);
      B = carried.get();
    } else {
      carried = CarryOntoGrid(X, Y, progress);
      A = carried.get();
    }
  }
  // Y's zeros, and the zeros that interpolation brings into a carried Y, are divisors too.
  if (op == CompareOperation::Divide && (Y.FW_NUll || B->FW_NUll)) {
    prompter.message({"Operation not possible, division by zero", kOperationError, MessageButtons::Ok,
                      MessageIcon::None, false});
    return nullptr;
  }
  auto result = combineMaps(*A, *B, op, progress);
  result->filename = CompareResultName(op, xName, yName);
  result->flat_ratio = X.flat_ratio == Y.flat_ratio ? X.flat_ratio : 1.0f;
  result->WafDiam = X.WafDiam;
  result->test_diam = std::max(X.test_diam, Y.test_diam);
  result->WaferOrigRad = result->WafDiam / 2.0f;
  result->MaxMin();
  return result;
}

}  // namespace delvaris
