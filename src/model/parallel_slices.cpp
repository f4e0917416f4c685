#include "model/parallel_slices.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace delvaris {

void ForEachSlice(int first, int last, int minLength, const std::function<void(const Slice&)>& work) {
  const int length = std::max(0, last - first);
  const int cores = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  const int count = std::clamp(length / std::max(1, minLength), 1, cores);
  const auto sliceAt = [&](int s) {
    const auto edge = [&](int t) { return first + static_cast<int>(static_cast<long long>(length) * t / count); };
    return Slice{edge(s), edge(s + 1), count, s == 0};
  };
  std::vector<std::jthread> helpers;
  int done = count;  // slices from here on are not handed to a helper
  for (int s = 1; s < count; ++s) {
    try {
      helpers.emplace_back([&work, slice = sliceAt(s)] { work(slice); });
    } catch (const std::system_error&) {
      done = s;  // no thread to be had: the caller takes the rest
      break;
    }
  }
  work(sliceAt(0));
  for (int s = done; s < count; ++s) {
    Slice slice = sliceAt(s);
    slice.caller = false;
    work(slice);
  }
}

}  // namespace delvaris
