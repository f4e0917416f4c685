#include "plots/ui/image_png.h"

#include <QDir>
#include <QIODevice>
#include <QSaveFile>

#include "plots/png_image.h"

namespace delvaris {

std::string PngOf(const QImage& image) {
  const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  const PixelRows rows{reinterpret_cast<const uint32_t*>(rgb.constBits()), rgb.width(), rgb.height(),
                       static_cast<std::ptrdiff_t>(rgb.bytesPerLine() / 4)};
  return PngBytes(rows, rgb.dotsPerMeterX());
}

bool WritePng(QIODevice& device, const QImage& image) {
  const std::string png = PngOf(image);
  return device.write(png.data(), static_cast<qint64>(png.size())) == static_cast<qint64>(png.size());
}

bool WritePngFile(const QString& path, const QImage& image, QString* error) {
  QSaveFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) && WritePng(file, image) && file.commit();
  if (!written && error != nullptr)
    *error = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
  return written;
}

}  // namespace delvaris
