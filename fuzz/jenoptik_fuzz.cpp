// Any bytes given to the thermal-wave inspection reader end in true or false, through
// its options, picker and error listing.
#include "fuzz_import_ui.h"
#include "import/jenoptik_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  delvaris::fuzz::FuzzImportUi ui(data[0]);
  delvaris::wafer w;
  delvaris::ReadJenoptikText(delvaris::fuzz::FuzzFileText(data, size), "fuzz.txt", w, ui);
  return 0;
}
