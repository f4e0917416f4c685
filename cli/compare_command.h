#pragma once

#include <string>
#include <vector>

namespace delvaris::cli {

// delvaris-cli compare OPERATION X.map Y.map -o OUT.map [--no-transform]
int runCompare(const std::vector<std::string>& args);

}  // namespace delvaris::cli
