/*
 * Encodes an image as PNG in memory, then hands the finished bytes to an atomic file write.
 */
#include "plots/ui/image_png.h"

#include <QFile>

#include "model/atomic_file.h"
#include "plots/ui/cannot_write.h"
#include "plots/png_image.h"

namespace delvaris {

std::string PngOf(const QImage& image) {
  // Makes each pixel one 32-bit word, as the cast below needs.
  const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  // The stride counts pixels, not bytes: 400 bytes per line give 100. The rows borrow the memory
  // of rgb.
  const PixelRows rows{reinterpret_cast<const uint32_t*>(rgb.constBits()), rgb.width(), rgb.height(),
                       static_cast<std::ptrdiff_t>(rgb.bytesPerLine() / 4)};
  return PngBytes(rows, rgb.dotsPerMeterX());
}

bool WritePngFile(const QString& path, const QImage& image, QString* error) {
  std::string why;
  const bool written = WriteFileAtomically(QFile::encodeName(path).toStdString(), PngOf(image),
                                           DiskFlush::WhenReplacing, &why);
  if (!written && error != nullptr)
    *error = CannotWrite(path, QString::fromStdString(why));
  return written;
}

}  // namespace delvaris
