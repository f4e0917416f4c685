#pragma once

#include <string>
#include <vector>

namespace delvaris::cli {

// delvaris-cli detect FILE...
int runDetect(const std::vector<std::string>& args);

}  // namespace delvaris::cli
