#include "print/ui/print_target.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace delvaris {
namespace {

// The pages' drawing, uncompressed, in page order (the job draws no text, so every
// compressed stream is a page's content).
std::vector<QByteArray> pageContents(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray pdf = file.readAll();
  std::vector<QByteArray> pages;
  for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
    if (at >= 3 && pdf.mid(at - 3, 3) == "end") continue;
    const qsizetype start = at + 7, end = pdf.indexOf("endstream", start);
    if (end < 0) break;
    // qUncompress wants the size ahead of the zlib stream: any size large enough will do.
    const QByteArray content = qUncompress(QByteArray("\x00\x10\x00\x00", 4) + pdf.mid(start, end - start));
    if (content.contains(" cm")) pages.push_back(content);
  }
  return pages;
}

// Lines and cell runs are held back to join what follows; turning the page must not
// carry them over to the next.
TEST(PagedPrintTarget, WhatAPageDrawsStaysOnIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("pages.pdf"));
  QString error;
  const bool ok = PrintToPdf(
      path,
      [](PrintTarget& target) {
        PlotSurface& page = target.surface();
        page.FillStyle = 0;
        page.DrawStyle = 5;
        page.FillColor = rgb(255, 0, 0);
        const PlotPoint cell[] = {{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}};
        page.Polygon(cell, 4);
        page.Line(1000, 3000, 5000, 3000, rgb(0, 0, 255));  // the page ends on a line
        target.NewPage();
        page.Line(1000, 4000, 2000, 4000, rgb(0, 128, 0));
        page.Polygon(cell, 4);  // and this one on a cell
        target.NewPage();
        page.Line(1000, 4000, 2000, 4000, rgb(0, 128, 0));
      },
      &error);
  ASSERT_TRUE(ok) << error.toStdString();
  const std::vector<QByteArray> pages = pageContents(path);
  ASSERT_EQ(pages.size(), 3u);
  for (size_t k = 0; k < pages.size(); ++k) {
    SCOPED_TRACE("page " + std::to_string(k + 1) + ":\n" + pages[k].toStdString());
    EXPECT_EQ(pages[k].count(" re\n"), k < 2 ? 1 : 0);
    EXPECT_EQ(pages[k].count(" l\n"), 1);
  }
}

}  // namespace
}  // namespace delvaris
