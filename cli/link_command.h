#pragma once

#include <string>
#include <vector>

namespace delvaris::cli {

// delvaris-cli link [--poke] COMMAND...
// Exit 0 when every command was accepted, 1 when one was rejected, 2 when no program answered.
int runLink(const std::vector<std::string>& words);

}  // namespace delvaris::cli
