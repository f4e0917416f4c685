#pragma once

#include <string>
#include <vector>

namespace delvaris::cli {

// delvaris-cli import FORMAT INPUT -o OUT.map [options]
int runImport(const std::vector<std::string>& args);

}  // namespace delvaris::cli
