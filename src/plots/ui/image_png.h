#pragma once

#include <QImage>
#include <QString>
#include <string>

namespace delvaris {

// An opaque image as the bytes of a PNG file with its resolution (see PngBytes).
std::string PngOf(const QImage& image);

// Writes an opaque image to path as a PNG in one step: a temporary file beside it,
// renamed over it once complete (and on the disk first when it replaces a file).
// Nothing is written when it fails (error says why, in the form "Cannot write PATH: ...").
bool WritePngFile(const QString& path, const QImage& image, QString* error);

}  // namespace delvaris
