#pragma once

#include <cstdint>

namespace delvaris {

// Branch-free helpers for the site index's block search, over at most 64 sums of squares
// (never NaN), n a multiple of 4 (pad with +inf).

// The fourth least of sums[0 .. n), duplicates counted; +inf when fewer than four are finite.
double FourthLeast(const double* sums, int n);

// Bit i set when sums[i] <= limit.
uint64_t SumsWithin(const double* sums, int n, double limit);

}  // namespace delvaris
