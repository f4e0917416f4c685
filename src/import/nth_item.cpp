/*
 * Steps from one "@" to the next and copies out the requested item; a last item lacking its "@"
 * still counts.
 */
#include "import/nth_item.h"

namespace delvaris {

std::string NthItem(std::string_view list, int n) {
  if (n < 1) return {};
  std::size_t start = 0;
  for (int i = 1; start < list.size(); ++i) {
    std::size_t end = list.find('@', start);
    if (end == std::string_view::npos) end = list.size();
    if (i == n) return std::string(list.substr(start, end - start));
    start = end + 1;
  }
  return {};
}

}  // namespace delvaris
