#pragma once

#include <functional>

namespace delvaris {

// One slice of a range shared out by ForEachSlice.
struct Slice {
  int from = 0, to = 0;  // [from, to)
  int count = 1;         // slices the range was cut into
  bool caller = true;    // run by the calling thread: the one that may report progress
};

// Runs work over [first, last) cut into one slice per processor core (at most 8), none
// shorter than minLength; the calling thread takes the first slice and returns when every
// slice is done. work must only read shared data and write its own slice's results.
// Without threads to spare, or for a short range, the caller does it all in one slice.
void ForEachSlice(int first, int last, int minLength, const std::function<void(const Slice&)>& work);

}  // namespace delvaris
