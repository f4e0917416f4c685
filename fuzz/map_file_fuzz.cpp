// Any bytes given to the map file reader must end in true or false, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/map_file.h"
#include "model/number_prefix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  delvaris::SilentPrompter quiet;
  delvaris::wafer w;
  if (delvaris::ReadMapText(w, text, "fuzz.map", quiet)) {
    std::string out;
    delvaris::WriteMapBody(w, "fuzz.map", out);
  }
  (void)delvaris::NumberPrefix(text);
  if (size >= 8) {
    double v;
    (void)delvaris::ParsePlainField8(text.data(), v);
  }
  return 0;
}
