#pragma once

#include <cstddef>
#include <functional>

namespace delvaris {

// Runs part(0) .. part(parts - 1), shared among the machine's cores (at most `most`
// threads, this one included); returns when all have run. What a part computes must not
// depend on which thread runs it, so results are the same on any machine. Where no
// thread can be had, this one runs the rest. An exception thrown by a part is thrown
// here once all have stopped.
void InParallel(std::size_t parts, const std::function<void(std::size_t)>& part, std::size_t most = 8);

// How many threads InParallel runs at most: the machine's cores, at most `most`.
std::size_t ParallelThreads(std::size_t most = 8);

}  // namespace delvaris
