#include "plots/in_parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace delvaris {

void InParallel(std::size_t parts, const std::function<void(std::size_t)>& part, std::size_t most) {
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  // Each thread takes the next part not yet taken, so a slow part does not hold up the rest.
  const auto work = [&] {
    for (std::size_t k = next++; k < parts; k = next++) {
      try {
        part(k);
      } catch (...) {
        const std::lock_guard<std::mutex> hold(failureMutex);
        if (!failure) failure = std::current_exception();
        next = parts;  // the others stop after their current part
      }
    }
  };
  const std::size_t threads = std::min(ParallelThreads(most), parts);
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: those there are take the parts
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}

std::size_t ParallelThreads(std::size_t most) {
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, std::max<std::size_t>(most, 1));
}

}  // namespace delvaris
