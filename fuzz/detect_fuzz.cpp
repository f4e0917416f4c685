// Any bytes handed to the kind detector end in a list of kinds, without a crash or a hang.
#include <cstdint>
#include <string_view>

#include "import/kind_detector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto kinds = delvaris::DetectKinds(std::string_view(reinterpret_cast<const char*>(data), size));
  (void)delvaris::ClearlyAhead(kinds);
  return 0;
}
