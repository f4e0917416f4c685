#pragma once

#include "import/kind_marks.h"

namespace delvaris {

// The sheet-resistance mapper's comma-separated file: "Key:" value pairs with the
// reader's keys, the column names with a value column, records opened by "Site".
int RecogniseRs100(const FileHead& head);

}  // namespace delvaris
