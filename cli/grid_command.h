#pragma once

#include <string>
#include <vector>

namespace delvaris::cli {

// delvaris-cli grid (circular N | cartesian RX RY | user N) -o OUT.map
//              [--wafer-diam MM] [--test-diam MM] [--flat | --notch]
int runGrid(const std::vector<std::string>& words);

}  // namespace delvaris::cli
