#pragma once

#include <string>
#include <vector>

namespace delvaris::cli {

// delvaris-cli print MAP... -o OUT.pdf [--pages first|second|both] [--plots KIND,...]
//                   [--copies N] [--header L|C|R] [--footer L|C|R] [--no-lines]
int runPrint(const std::vector<std::string>& args);

}  // namespace delvaris::cli
