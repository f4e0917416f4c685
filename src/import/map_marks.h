#pragma once

#include "import/kind_marks.h"

namespace delvaris {

// The program's own map file: its first line, then the header and site lines in the
// shape the map reader accepts.
int RecogniseMapFile(const FileHead& head);

}  // namespace delvaris
