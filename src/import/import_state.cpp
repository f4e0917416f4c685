/*
 * Records the confirmed options and the picker's choice where dispatcher and readers look them up
 * later; each call replaces the previous values, and polarSites is left alone.
 */
#include "import/import_state.h"

#include <utility>

namespace delvaris {

void ImportState::StoreImportOptions(float testDiam, float wafDiam, std::string flat,
                                     int16_t /*column*/, std::string delimiter) {
  options.testDiam = testDiam;
  options.wafDiam = wafDiam;
  options.flat = std::move(flat);
  options.delimiter = std::move(delimiter);
}

void ImportState::StoreSelection(int16_t index, std::string caption) {
  selection.index = index;
  selection.caption = std::move(caption);
}

}  // namespace delvaris
