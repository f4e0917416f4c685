/*
 * Drives RenderToFile in a temporary folder and judges it by what is on disk afterwards: the
 * leading bytes, the picture size, some pixels and the number of files. The fixture supplies the
 * folder and a drawing routine that notes the scale and device kind it was given, so the test body
 * can check them after the call. Besides good output, it covers requests refused before any
 * drawing and drawings that throw halfway.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

#include "plots/ui/painter_surface.h"

namespace delvaris {
namespace {

constexpr Rgb kRed = rgb(255, 0, 0);

QByteArray contentOf(const QString& path) {
  QFile f(path);
  // A file that cannot be opened reads as empty, which then fails the header and content checks.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RenderToFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  // Hidden files count too, so a leftover temporary file with a leading dot is noticed.
  QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

  // What every format draws: white, a red square, the scale it saw.
  void draw(PlotSurface& s) {
    // Kept in the fixture because the surface is at hand only inside the callback.
    seen_ = {s.ScaleWidth, s.ScaleHeight};
    screen_ = !s.isPrinter();
    s.BackColor = rgb(255, 255, 255);
    s.Cls();
    // Both corners belong to the box, 20 pixels each way: (29, 29) is red and (30, 30) is still
    // white.
    s.FilledBox(10, 10, 29, 29, kRed);
  }

  QTemporaryDir dir_;
  QSizeF seen_;
  bool screen_ = false;
};

TEST_F(RenderToFileTest, WritesEachFormatInThePicturesPixels) {
  struct Case {
    const char* name;
    QByteArray header;
  };
  for (const Case& c : {Case{"plot.png", "\x89PNG"}, Case{"PLOT2.PNG", "\x89PNG"}, Case{"plot.svg", "<?xml"},
                        Case{"plot.pdf", "%PDF-"}}) {
    SCOPED_TRACE(c.name);
    QString error;
    ASSERT_TRUE(RenderToFile(path(c.name), QSize(64, 48), [this](PlotSurface& s) { draw(s); }, &error))
        << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(seen_, QSizeF(64, 48));
    EXPECT_TRUE(screen_);
    const QByteArray bytes = contentOf(path(c.name));
    EXPECT_TRUE(bytes.startsWith(c.header));
    if (c.header == "%PDF-") {
      // One pixel is one point.
      EXPECT_TRUE(QString::fromLatin1(bytes).contains(QRegularExpression("MediaBox \\[0 0 64(\\.0*)? 48(\\.0*)?\\]")));
    }
    if (c.header == "<?xml") {
      EXPECT_TRUE(bytes.contains("viewBox=\"0 0 64 48\""));
    }
  }
  const QImage png(path("plot.png"));
  ASSERT_EQ(png.size(), QSize(64, 48));
  // pixel() returns 0xAARRGGBB; the mask drops the alpha byte before comparing.
  EXPECT_EQ(png.pixel(20, 20) & 0xFFFFFF, kRed);
  EXPECT_EQ(png.pixel(29, 29) & 0xFFFFFF, kRed);
  EXPECT_EQ(png.pixel(30, 30) & 0xFFFFFF, rgb(255, 255, 255));
  EXPECT_EQ(files().size(), 4) << "no temporary files are left";
}

TEST_F(RenderToFileTest, FailuresWriteNothing) {
  struct Case {
    const char* name;
    QSize size;
    const char* says;
  };
  for (const Case& c : {Case{"plot.bmp", {64, 48}, ".png, .svg or .pdf"},
                        Case{"plot", {64, 48}, ".png, .svg or .pdf"},
                        Case{"missing/plot.png", {64, 48}, "missing"},
                        Case{"plot.png", {0, 48}, "0 x 48"}}) {
    SCOPED_TRACE(c.name);
    bool drawn = false;
    QString error;
    EXPECT_FALSE(RenderToFile(path(c.name), c.size, [&](PlotSurface&) { drawn = true; }, &error));
    EXPECT_TRUE(error.contains(QString::fromLatin1(c.says))) << error.toStdString();
    EXPECT_FALSE(drawn);
  }
  EXPECT_TRUE(files().isEmpty());
}

TEST_F(RenderToFileTest, AnOldFileSurvivesADrawingThatFails) {
  for (const char* name : {"old.png", "old.pdf", "old.svg"}) {
    SCOPED_TRACE(name);
    QFile old(path(name));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    // Closing flushes the bytes and frees the file before RenderToFile works on the same path.
    old.close();
    EXPECT_THROW(RenderToFile(path(name), QSize(20, 20),
                              [](PlotSurface& s) {
                                s.Cls();
                                throw std::runtime_error("map went away");
                              },
                              nullptr),
                 std::runtime_error);
    EXPECT_EQ(contentOf(path(name)), "old");
  }
  EXPECT_EQ(files().size(), 3);
}

}  // namespace
}  // namespace delvaris
