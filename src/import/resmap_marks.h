#pragma once

#include "import/kind_marks.h"

namespace delvaris {

// Records of blank-separated words followed by their names between "<" and ">": the
// reader's header names and the record naming X then Y.
int RecogniseResMap(const FileHead& head);

}  // namespace delvaris
