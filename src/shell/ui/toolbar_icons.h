#pragma once

#include <QIcon>

namespace delvaris {

// The icon of a main-window toolbar button by its index (1 New … 23 Histogram).
QIcon ToolbarIcon(int index);

}  // namespace delvaris
