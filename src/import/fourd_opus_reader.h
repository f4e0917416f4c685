#pragma once

#include <string>
#include <string_view>

#include "import/import_ui.h"
#include "model/wafer.h"

namespace delvaris {

// Values only, in the order the instrument visits the standard polar pattern; each value
// is put on its site of the pattern built for the test diameter. Return false after they
// have shown their own message.

// The four-point probe's DOS file: wafer, remark, two unused fields, N, then N values.
bool ReadFourDimensions(const std::string& path, wafer& w, float testDiam, float wafDiam, ImportUi& ui);
bool ReadFourDimensionsText(std::string_view text, const std::string& path, wafer& w, float testDiam, float wafDiam,
                            ImportUi& ui);

// The OPUS file: 121 values, no header.
bool ReadOpus(const std::string& path, wafer& w, float testDiam, float wafDiam, ImportUi& ui);
bool ReadOpusText(std::string_view text, const std::string& path, wafer& w, float testDiam, float wafDiam,
                  ImportUi& ui);

}  // namespace delvaris
