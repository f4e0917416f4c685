#pragma once

#include <string>
#include <string_view>

namespace delvaris {

// The n-th (1-based) item of a list whose items each end with "@"
// ("Processed@Raw Rs@", 2 gives "Raw Rs"). Empty when there is no such item.
std::string NthItem(std::string_view list, int n);

}  // namespace delvaris
