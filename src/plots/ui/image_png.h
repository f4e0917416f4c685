#pragma once

#include <QImage>
#include <QString>
#include <string>

class QIODevice;

namespace delvaris {

// An opaque image as the bytes of a PNG file with its resolution (see PngBytes).
std::string PngOf(const QImage& image);

// Writes the image's PNG to an open device; false when the device does not take it all.
bool WritePng(QIODevice& device, const QImage& image);

// Writes an opaque image to path as a PNG in one step: a temporary file beside it,
// renamed over it once complete. Nothing is written when it fails (error says why, in
// the form "Cannot write PATH: ...").
bool WritePngFile(const QString& path, const QImage& image, QString* error);

}  // namespace delvaris
