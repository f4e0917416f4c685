// Any bytes given to the four-point probe and OPUS readers (bit 4 of the first byte
// picks OPUS) end in true or false, through their error listing.
#include "fuzz_import_ui.h"
#include "import/fourd_opus_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  delvaris::fuzz::FuzzImportUi ui(data[0]);
  delvaris::wafer w;
  const std::string text = delvaris::fuzz::FuzzFileText(data, size);
  if (data[0] & 16)
    delvaris::ReadOpusText(text, "fuzz.txt", w, ui.testDiam(), 200, ui);
  else
    delvaris::ReadFourDimensionsText(text, "fuzz.dat", w, ui.testDiam(), 200, ui);
  return 0;
}
