#pragma once

#include "import/kind_marks.h"

namespace delvaris {

// The ellipsometers' result file: "Wafer number" records with "Filmstacks", their
// points "Point n" each followed by a field holding "X:", "Y:" and "T:".
int RecogniseRudolph(const FileHead& head);

// The SOPRA SE writes the same file, so its content cannot tell it apart: named just
// behind the Rudolph ellipsometer, whose reader it is.
int RecogniseSopra(const FileHead& head);

}  // namespace delvaris
