// Any bytes given to the ASCII table reader, with any delimiter, end in true or false.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "import/ascii_reader.h"
#include "import/line_ends.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the delimiter; the rest is the file.
  static const char* const kDelimiters[] = {" ", "\t", ",", ";", "::"};
  const std::string delimiter = kDelimiters[data[0] % 5];
  const std::string_view raw(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto text = delvaris::NormalizeLineEndsText(raw);
  delvaris::SilentPrompter quiet;
  delvaris::wafer w;
  delvaris::ReadAsciiText(text ? *text : std::string(raw), "fuzz.txt", w, delimiter, 190, 200, quiet,
                          data[0] & 8 ? delvaris::NumberLocale::comma() : delvaris::NumberLocale::point());
  return 0;
}
