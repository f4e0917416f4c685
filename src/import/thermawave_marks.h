#pragma once

#include "import/kind_marks.h"

namespace delvaris {

// The film-thickness system's tables in either layout: the reader's column names in the
// header (in 19-character columns when the first field has 20 characters or more, else
// one item each before the first number), then sites keyed by a number in the first
// column.
int RecogniseThermawave(const FileHead& head);

}  // namespace delvaris
