#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <cstddef>
#include <functional>

#include "plots/ui/painter_surface.h"
#include "print/print_job.h"

class QPagedPaintDevice;

namespace delvaris {

// A print job's pages on a paged device (a QPrinter, a QPdfWriter): one PrinterPage for
// the whole job, turned with the device's newPage.
class PagedPrintTarget final : public PrintTarget {
 public:
  explicit PagedPrintTarget(QPagedPaintDevice& device);
  PlotSurface& surface() override { return page_; }
  void NewPage() override;
  float pageWidth() const override;
  float pageHeight() const override;
  bool isActive() const { return page_.isActive(); }
  // Ends the document; false when the device reports an error.
  bool finish() { return page_.finish(); }

 private:
  QPagedPaintDevice& device_;
  PrinterPage page_;
};

// Prints onto a new PDF file at path (landscape A4 unless another layout is given): written
// beside the target and renamed over it only when complete. False with error set when it
// fails.
bool PrintToPdf(const QString& path, const std::function<void(PrintTarget&)>& print, QString* error,
                const QPageLayout& layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));

// Prints a job in parts at once: each part (print(part, target) prints its pages, from
// a fresh target) onto a PDF of its own in memory, on as many threads as there are
// cores, and the parts' pages joined in order into one new PDF file at path, written
// beside it and renamed over it when complete. Parts must not share maps. Only a few
// parts are held at a time. Where the parts cannot be joined, they are printed again
// one after another into one document. False with error set when it fails.
bool PrintPartsToPdf(const QString& path, std::size_t parts,
                     const std::function<void(std::size_t, PrintTarget&)>& print,
                     QString* error,
                     const QPageLayout& layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                                             QMarginsF()));

// The current date and time in the system's long date and short time forms, as the
// pages' header and footer stamp them.
DateTimeTexts SystemDateTime();

}  // namespace delvaris
