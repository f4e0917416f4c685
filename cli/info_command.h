#pragma once

#include <string>
#include <vector>

namespace delvaris::cli {

// delvaris-cli info MAP [--json] [--sites]
int runInfo(const std::vector<std::string>& args);

}  // namespace delvaris::cli
