#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/polar_sites.h"

namespace delvaris {

// Options of the current import, confirmed in the options dialog.
struct ImportOptions {
  float testDiam = 0.0f;   // ImpTestDiam, mm
  float wafDiam = 0.0f;    // ImpWafDiam, mm
  std::string flat;        // ImpFlat: "1" notch or "0.98" flat, in the user's locale
  std::string delimiter;   // ImpDelimiter: ASCII imports only
};

// The stored import defaults the options dialog starts from and, from the Options
// menu, edits.
struct ImportDefaults {
  float wafDiam = 200.0f;   // StdImpWafdiam, mm
  float testDiam = 194.0f;  // StdImpTestDiam, mm
  std::string flat = "1";   // StdImpFlat: "1" notch, "0.98" flat
};

// What the user chose in a record or column picker.
struct ImportSelection {
  int16_t index = 0;       // ImpSelIndex, 1-based
  std::string caption;     // ImpSelCaption
};

// The values an import shares between dispatcher, dialogs and readers. Held by the
// caller for the program's run; each import overwrites what it needs.
struct ImportState {
  ImportOptions options;
  ImportSelection selection;
  PolarSites polarSites;

  // The column number is accepted for the dialog's sake but not kept.
  void StoreImportOptions(float testDiam, float wafDiam, std::string flat, int16_t column,
                          std::string delimiter);
  void StoreSelection(int16_t index, std::string caption);
};

}  // namespace delvaris
