#pragma once

#include <string>
#include <vector>

namespace delvaris::cli {

// delvaris-cli ops MAP -o OUT.map OPERATION...
int runOps(const std::vector<std::string>& args);

}  // namespace delvaris::cli
