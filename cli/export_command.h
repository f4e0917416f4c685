#pragma once

#include <string>
#include <vector>

namespace delvaris::cli {

// delvaris-cli export opus|excel MAP -o OUT [--locale C|de]
int runExport(const std::vector<std::string>& args);

}  // namespace delvaris::cli
