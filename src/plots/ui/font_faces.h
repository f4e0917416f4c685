#pragma once

#include <QString>
#include <functional>

namespace delvaris {

// The installed family that draws a face the pictures and pages were laid out for: the
// face itself when it is installed, else a metric-compatible stand-in (Liberation Sans
// for Arial, Liberation Serif for Times New Roman, Liberation Mono for Courier New), so
// that every text keeps the width its layout expects. A face with neither is returned
// as it is and left to the system's own fallback.
QString InstalledFace(const QString& family);

// Fonts need the application's font database. A tool that draws pictures without text
// starts the application only when a picture first asks for a font: it hands the starter
// here (an empty one takes it back), and every use of a font runs StartFonts() first.
void SetFontStarter(std::function<void()> starter);
void StartFonts();

}  // namespace delvaris
