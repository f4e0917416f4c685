#pragma once

#include <QImage>
#include <string>

namespace delvaris {

// An opaque image as the bytes of a PNG file with its resolution (see PngBytes).
std::string PngOf(const QImage& image);

}  // namespace delvaris
