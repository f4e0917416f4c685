#pragma once

#include <string>
#include <vector>

namespace delvaris::cli {

// delvaris-cli render KIND MAP -o OUT.(png|svg|pdf) [options]
int runRender(const std::vector<std::string>& args);

}  // namespace delvaris::cli
