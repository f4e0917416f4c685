#include "model/parallel_slices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace delvaris {
namespace {

// Every index of the range exactly once, slices in order without gaps, the first slice
// on the calling thread and flagged as such, and no slice shorter than asked.
TEST(ParallelSlices, CoverTheRangeOnceWithTheFirstSliceOnTheCaller) {
  struct Case {
    int first, last, minLength;
  };
  const Case cases[] = {{0, 0, 10}, {5, 3, 10}, {1, 2, 4096}, {1, 4096, 4096}, {1, 32768, 4096}, {0, 100000, 1}};
  for (const Case& c : cases) {
    const int length = std::max(0, c.last - c.first);
    std::vector<std::atomic<int>> visits(static_cast<std::size_t>(length));
    std::mutex guard;
    std::vector<Slice> slices;
    const auto caller = std::this_thread::get_id();
    bool callerRanFirst = false;
    ForEachSlice(c.first, c.last, c.minLength, [&](const Slice& s) {
      for (int i = s.from; i < s.to; ++i) ++visits[i - c.first];
      std::lock_guard lock(guard);
      slices.push_back(s);
      if (s.caller) callerRanFirst = std::this_thread::get_id() == caller && s.from == c.first;
    });
    for (int i = 0; i < length; ++i) ASSERT_EQ(visits[i].load(), 1) << "index " << c.first + i;
    ASSERT_FALSE(slices.empty());
    EXPECT_TRUE(callerRanFirst);
    EXPECT_EQ(slices.front().count, static_cast<int>(slices.size()));
    if (slices.size() > 1) {
      for (const Slice& s : slices) EXPECT_GE(s.to - s.from, c.minLength);
    }
  }
}

}  // namespace
}  // namespace delvaris
