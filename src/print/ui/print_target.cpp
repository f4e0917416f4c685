#include "print/ui/print_target.h"

#include <QDateTime>
#include <QLocale>

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QSaveFile>

namespace delvaris {

PagedPrintTarget::PagedPrintTarget(QPagedPaintDevice& device) : device_(device), page_(device) {}

void PagedPrintTarget::NewPage() {
  page_.flushQueued();  // what this page drew stays on it
  device_.newPage();
  // A fresh page starts in twips with the plots' resting state.
  page_.setScaleMode(1);
}

float PagedPrintTarget::pageWidth() const { return static_cast<float>(device_.width()) * page_.TwipsPerPixelX; }
float PagedPrintTarget::pageHeight() const { return static_cast<float>(device_.height()) * page_.TwipsPerPixelY; }

bool PrintToPdf(const QString& path, const std::function<void(PrintTarget&)>& print, QString* error,
                const QPageLayout& layout) {
  auto fail = [&](const QString& why) {
    if (error != nullptr) *error = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), why);
    return false;
  };
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  {
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("Delvaris"));
    writer.setResolution(600);
    writer.setPageLayout(layout);
    PagedPrintTarget target(writer);
    if (!target.isActive()) return fail(file.errorString());
    print(target);
    if (!target.finish()) return fail(file.errorString());
  }
  if (!file.commit()) return fail(file.errorString());
  return true;
}

DateTimeTexts SystemDateTime() {
  const QLocale locale = QLocale::system();
  const QDateTime now = QDateTime::currentDateTime();
  return {locale.toString(now.date(), QLocale::LongFormat).toStdString(),
          locale.toString(now.time(), QLocale::ShortFormat).toStdString()};
}

}  // namespace delvaris
