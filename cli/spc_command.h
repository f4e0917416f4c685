#pragma once

#include <string>
#include <vector>

namespace delvaris::cli {

// delvaris-cli spc MAP... [--ucl U] [--lcl L] [--sort KEY] [--locale C|de] [--json]
int runSpc(const std::vector<std::string>& args);

}  // namespace delvaris::cli
