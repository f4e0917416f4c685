#pragma once

#include <QString>

namespace delvaris {

// The installed family that draws a face the pictures and pages were laid out for: the
// face itself when it is installed, else a metric-compatible stand-in (Liberation Sans
// for Arial, Liberation Serif for Times New Roman, Liberation Mono for Courier New), so
// that every text keeps the width its layout expects. A face with neither is returned
// as it is and left to the system's own fallback.
QString InstalledFace(const QString& family);

}  // namespace delvaris
