#pragma once

#include "import/kind_marks.h"

namespace delvaris {

// The tab-separated table: after line 1, site lines of a two-character key, numeric
// values, radius and angle; a names line holding "radius"; the reader's header keys.
int RecogniseNicolet(const FileHead& head);

}  // namespace delvaris
