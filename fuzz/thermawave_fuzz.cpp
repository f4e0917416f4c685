// Any bytes given to the film-thickness reader, in either layout, end in true or false,
// through its picker and error listing.
#include "fuzz_import_ui.h"
#include "import/thermawave_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  delvaris::fuzz::FuzzImportUi ui(data[0]);
  delvaris::wafer w;
  delvaris::ReadThermawaveText(delvaris::fuzz::FuzzFileText(data, size), "fuzz.txt", w, ui.testDiam(), 200, ui);
  return 0;
}
