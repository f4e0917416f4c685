#pragma once

#include "import/kind_marks.h"

namespace delvaris {

// The four-point probe's file: four free fields (wafer and remark texts), field 5 the
// site count N of a polar pattern, then N numeric values.
int RecogniseFourDimensions(const FileHead& head);

// The OPUS file: no header, 121 numeric values, as a rule one a line.
int RecogniseOpus(const FileHead& head);

}  // namespace delvaris
