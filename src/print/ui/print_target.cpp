/*
 * Carries print jobs onto paged devices and into PDF files. PagedPrintTarget moves the drawing
 * surface from page to page, and printOnto runs a caller's print function on a PDF writer.
 * PrintToPdf uses it for one document; PrintPartsToPdf prints parts in parallel as separate
 * documents and joins them in order. Both write through QSaveFile, so the target path changes only
 * on commit.
 */
#include "print/ui/print_target.h"

#include <QBuffer>
#include <QDateTime>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <string_view>
#include <vector>

#include "plots/in_parallel.h"
#include "plots/ui/cannot_write.h"
#include "print/pdf_join.h"

namespace delvaris {

PagedPrintTarget::PagedPrintTarget(QPagedPaintDevice& device) : device_(device), page_(device) {}

// Queued drawing must go out before the device turns the page, or it would land on the next one.
void PagedPrintTarget::NewPage() {
  page_.flushQueued();  // what this page drew stays on it
  device_.newPage();
  // A fresh page starts in twips with the plots' resting state.
  page_.setScaleMode(1);
}

// Device pixels times twips per pixel: at 2.4 twips a pixel, 6000 pixels make 14400.
float PagedPrintTarget::pageWidth() const { return static_cast<float>(device_.width()) * page_.TwipsPerPixelX; }
float PagedPrintTarget::pageHeight() const { return static_cast<float>(device_.height()) * page_.TwipsPerPixelY; }

namespace {

// Prints onto a PDF written to device; says why it failed, or nothing.
QString printOnto(QIODevice& device, const QPageLayout& layout, const std::function<void(PrintTarget&)>& print) {
  QPdfWriter writer(&device);
  writer.setCreator(QStringLiteral("Delvaris"));
  writer.setResolution(600);
  writer.setPageLayout(layout);
  PagedPrintTarget target(writer);
  if (!target.isActive()) return device.errorString();
  print(target);
  if (!target.finish()) return device.errorString();
  return {};
}

bool failed(const QString& path, const QString& why, QString* error) {
  if (error != nullptr) *error = CannotWrite(path, why);
  return false;
}

}  // namespace

bool PrintToPdf(const QString& path, const std::function<void(PrintTarget&)>& print, QString* error,
                const QPageLayout& layout) {
  QSaveFile file(path);
  // On this and the later failures the file is never committed, so an earlier file at path stays
  // as it was.
  if (!file.open(QIODevice::WriteOnly)) return failed(path, file.errorString(), error);
  if (const QString why = printOnto(file, layout, print); !why.isEmpty()) return failed(path, why, error);
  if (!file.commit()) return failed(path, file.errorString(), error);
  return true;
}

// print may run on several threads at once, and again for parts already printed when joining is
// refused.
bool PrintPartsToPdf(const QString& path, std::size_t parts,
                     const std::function<void(std::size_t, PrintTarget&)>& print,
                     QString* error, const QPageLayout& layout) {
  const auto oneAfterAnother = [&] {
    return PrintToPdf(path, [&](PrintTarget& target) {
      for (std::size_t part = 0; part < parts; ++part) {
        if (part > 0) target.NewPage();  // each part starts its first page on a fresh one
        print(part, target);
      }
    }, error, layout);
  };
  if (parts < 2) return oneAfterAnother();

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return failed(path, file.errorString(), error);
  bool written = true;
  PdfJoiner joiner([&](std::string_view bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    // Once a write falls short, written stays false and the rest is not attempted.
    written = written && file.write(bytes.data(), size) == size;
  });
  // A round of parts at a time, one a core: what waits to be joined stays small.
  const std::size_t round = ParallelThreads();
  // With 10 parts and 4 threads the rounds take 4, 4 and 2 parts.
  for (std::size_t from = 0; from < parts; from += round) {
    const std::size_t count = std::min(round, parts - from);
    std::vector<QByteArray> documents(count);
    std::vector<QString> failures(count);
    // Each call touches only its own document and failure, so no lock is needed.
    InParallel(count, [&](std::size_t k) {
      QBuffer buffer(&documents[k]);
      buffer.open(QIODevice::WriteOnly);
      failures[k] = printOnto(buffer, layout, [&](PrintTarget& target) { print(from + k, target); });
    }, round);
    // Joining waits for the whole round and goes by index, which keeps the parts in order
    // whichever finished first.
    for (std::size_t k = 0; k < count; ++k) {
      if (!failures[k].isEmpty()) return failed(path, failures[k], error);
      const QByteArray& pdf = documents[k];
      if (!joiner.add(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())))) {
        // The joiner did not take this document: the partial file is dropped and everything is
        // printed again in sequence.
        file.cancelWriting();
        return oneAfterAnother();
      }
    }
  }
  // finish comes first, as it may still write and so change written.
  if (!joiner.finish() || !written) return failed(path, file.errorString(), error);
  if (!file.commit()) return failed(path, file.errorString(), error);
  return true;
}

// Date in the system's long format, time in its short one, both from the same instant.
DateTimeTexts SystemDateTime() {
  const QLocale locale = QLocale::system();
  const QDateTime now = QDateTime::currentDateTime();
  return {locale.toString(now.date(), QLocale::LongFormat).toStdString(),
          locale.toString(now.time(), QLocale::ShortFormat).toStdString()};
}

}  // namespace delvaris
