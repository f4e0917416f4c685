/*
 * Runs a caller's drawing function and saves the result as PNG, SVG or PDF, chosen by the path's
 * suffix. For PNG the drawing goes to an image in memory that is then written out; for SVG and PDF
 * it goes straight into a QSaveFile, which is committed last. The SVG and PDF writers report
 * failure as a text, and RenderToFile passes that text with the path to CannotWrite for the
 * caller's error.
 */
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <optional>

#include "plots/ui/cannot_write.h"
#include "plots/ui/image_png.h"
#include "plots/ui/painter_surface.h"
#include "plots/ui/screen_picture.h"

namespace delvaris {

namespace {

enum class FileFormat { Png, Svg, Pdf };

std::optional<FileFormat> formatOf(const QString& path) {
  // Only what follows the last dot counts, in either case: map.v2.PNG is a PNG, and a name without
  // a dot has no format.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) return FileFormat::Png;
  if (suffix == QLatin1String("svg")) return FileFormat::Svg;
  if (suffix == QLatin1String("pdf")) return FileFormat::Pdf;
  return std::nullopt;
}

// Each writer draws into the open file and says why it failed, or returns an empty text.
using Draw = std::function<void(PlotSurface&)>;

QString writeSvg(QSaveFile& file, QSize size, const Draw& draw) {
  QSvgGenerator generator;
  generator.setOutputDevice(&file);
  generator.setSize(size);
  // A view box equal to the size makes one drawing unit one picture pixel.
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setResolution(96);  // the picture's pixels are CSS pixels
  PainterSurface surface(generator, SurfaceKind::Screen);
  if (!surface.isActive()) return file.errorString();
  draw(surface);
  if (!surface.finish()) return file.errorString();
  return {};
}

QString writePdf(QSaveFile& file, QSize size, const Draw& draw) {
  QPdfWriter writer(&file);
  writer.setCreator(QStringLiteral("Delvaris"));
  // At 72 dpi a pixel is a point, so the page is exactly the picture.
  writer.setResolution(72);
  // Portrait keeps width and height as given even for a wide picture, where Landscape would swap
  // them. Zero margins make the whole page paintable.
  const QPageLayout layout(QPageSize(size, QString(), QPageSize::ExactMatch), QPageLayout::Portrait, QMarginsF());
  // The page is read back in device units: at 72 dpi a picture of 800 x 600 must give exactly 800
  // and 600, or the drawing would not match the page.
  if (!writer.setPageLayout(layout) || writer.width() != size.width() || writer.height() != size.height())
    return QStringLiteral("a PDF page cannot be %1 x %2 points").arg(size.width()).arg(size.height());
  PainterSurface surface(writer, SurfaceKind::Screen);
  if (!surface.isActive()) return file.errorString();
  draw(surface);
  if (!surface.finish()) return file.errorString();
  return {};
}

// Returns false so that callers can report and leave in one statement; error may be null.
bool fail(QString* error, const QString& message) {
  if (error != nullptr) *error = message;
  return false;
}

}  // namespace

QImage DrawnPicture(QSize size, const std::function<void(PlotSurface&)>& draw, QString* why) {
  ScreenPicture picture(size);
  // A null image is the sign of failure here, and RenderToFile tests for it.
  if (!picture.isActive()) {
    if (why != nullptr)
      *why = QStringLiteral("no room for a picture of %1 x %2 pixels").arg(size.width()).arg(size.height());
    return {};
  }
  draw(picture);
  // Painting ends before the image is handed out. QImage shares its pixel data by reference count,
  // so the returned image outlives picture.
  picture.finish();
  return picture.image();
}

bool RenderToFile(const QString& path, QSize size, const std::function<void(PlotSurface&)>& draw, QString* error) {
  const std::optional<FileFormat> format = formatOf(path);
  if (!format)
    return fail(error, CannotWrite(path, QStringLiteral("the picture type must be .png, .svg or .pdf")));
  if (size.width() <= 0 || size.height() <= 0)
    return fail(error, CannotWrite(path, QStringLiteral("a picture of %1 x %2 pixels is empty")
                                             .arg(size.width())
                                             .arg(size.height())));

  if (*format == FileFormat::Png) {
    // A picture is drawn first and written whole, so a folder it cannot go into is
    // found out before the drawing.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir() || !folder.isWritable())
      return fail(error, CannotWrite(path, QStringLiteral("the folder %1 %2")
                                               .arg(QDir::toNativeSeparators(folder.filePath()),
                                                    folder.isDir() ? QStringLiteral("is not writable")
                                                                   : QStringLiteral("does not exist"))));
    QString why;
    const QImage image = DrawnPicture(size, draw, &why);
    if (image.isNull())
      return fail(error, CannotWrite(path, why));
    return WritePngFile(path, image, error);
  }
  // Written beside the target and renamed over it only when complete.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return fail(error, CannotWrite(path, file.errorString()));
  QString why = *format == FileFormat::Svg ? writeSvg(file, size, draw) : writePdf(file, size, draw);
  // commit() is reached only when the drawing reported no failure. A QSaveFile destroyed without
  // it drops its temporary file and leaves an existing target as it was.
  if (why.isEmpty() && !file.commit()) why = file.errorString();
  if (!why.isEmpty())
    return fail(error, CannotWrite(path, why));
  return true;
}

}  // namespace delvaris
