#pragma once

#include "tile/tessal_export.h"

#include <QString>

class QWidget;

namespace tessal {

// The program finds its controls here by identifier ("Tessal.Vistile"), so a host only
// needs this entry point, not the control's class. Returns nullptr for unknown ids.
TESSAL_EXPORT QWidget* CreateControl(const QString& progId, QWidget* parent = nullptr);

}  // namespace tessal
