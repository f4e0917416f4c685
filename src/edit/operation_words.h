#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/map_compare.h"
#include "edit/map_operations.h"
#include "model/number_locale.h"

namespace delvaris {

// One operation as "Perform Operation" takes it: the list's entry and its boxes.
struct OperationStep {
  MapOperation op{};
  OperationParameters parameters;
};

// Operations written as words (add C, subtract C, multiply C, divide C with C a number,
// maximum, minimum or mean; square, sqrt, exp, log, rotate DEG, move DX DY,
// mirror horizontal|vertical, arz), in order. Each argument goes through its box's
// rules. An empty text when they all parse, else what is wrong.
std::string ParseOperationWords(const std::vector<std::string>& words, std::vector<OperationStep>& steps,
                                const NumberLocale& locale);

// A compare operation by its word: add, subtract, multiply, divide, mean,
// root-sum-squares, root-diff-squares.
std::optional<CompareOperation> CompareOperationByName(std::string_view name);

}  // namespace delvaris
