#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "plots/png_image.h"
#include "plots/ui/image_png.h"
#include "plots/ui/png_file_queue.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

// The colour type in IHDR: 3 palette, 2 RGB.
int colourTypeOf(const std::string& png) { return static_cast<unsigned char>(png.at(8 + 8 + 9)); }

int chunksNamed(const std::string& png, const char* type) {
  int count = 0;
  for (size_t at = 8; at + 8 <= png.size();) {
    const auto* b = reinterpret_cast<const unsigned char*>(png.data() + at);
    const size_t length = (size_t{b[0]} << 24) | (size_t{b[1]} << 16) | (size_t{b[2]} << 8) | b[3];
    if (std::memcmp(png.data() + at + 4, type, 4) == 0) ++count;
    at += 12 + length;
  }
  return count;
}

QImage picture(int width, int height, uint32_t (*colour)(int x, int y)) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, colour(x, y));
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  return image;
}

// Qt's own reader (libpng, which checks every chunk's CRC and the stream's checksum)
// gives back exactly the pixels written.
void expectReadsBack(const QImage& image, const std::string& png) {
  QImage read;
  ASSERT_TRUE(read.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
  ASSERT_EQ(read.size(), image.size());
  EXPECT_EQ(read.dotsPerMeterX(), image.dotsPerMeterX());
  const QImage a = read.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ASSERT_EQ(a.pixel(x, y) & 0xffffff, image.pixel(x, y) & 0xffffff) << "at " << x << ", " << y;
}

TEST(ImagePng, PicturesReadBackPixelForPixel) {
  struct Case {
    const char* what;
    int width, height;
    uint32_t (*colour)(int, int);
    int colourType;
  };
  const Case cases[] = {
      {"one pixel", 1, 1, [](int, int) { return 0xff123456u; }, 3},
      {"runs across rows", 37, 5, [](int x, int y) { return x * 5 + y < 60 ? 0xffff0000u : 0xff0000ffu; }, 3},
      {"256 colours, a full palette", 16, 16, [](int x, int y) { return 0xff000000u | uint32_t(x * 16 + y) * 65793u; }, 3},
      {"257 colours", 257, 3, [](int x, int y) { return 0xff000000u | uint32_t(x + (y == 1)) * 40503u; }, 2},
      {"shades on every pixel", 53, 41, [](int x, int y) { return 0xff000000u | uint32_t(x * 4999 + y * 7919); }, 2},
      {"alpha is not colour", 9, 9, [](int x, int) { return x < 4 ? 0x00abcdefu : 0xffabcdefu; }, 3},
      // Large pictures go in bands of rows, each encoded on its own: a colour first met in
      // a later band joins the one palette, and colours past a palette's size in all
      // bands together make the picture full colour though no band alone has so many.
      {"bands, each with colours of its own", 1024, 600,
       [](int x, int y) { return 0xff000000u | uint32_t((y / 150) * 40 + x % 40) * 40503u; }, 3},
      {"bands of 100 colours, 400 in all", 1024, 600,
       [](int x, int y) { return 0xff000000u | uint32_t((y / 150) * 100 + x % 100) * 40503u; }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage image = picture(c.width, c.height, c.colour);
    const std::string png = PngOf(image);
    EXPECT_EQ(colourTypeOf(png), c.colourType);
    EXPECT_EQ(chunksNamed(png, "PLTE"), c.colourType == 3 ? 1 : 0);
    expectReadsBack(image, png);
  }
}

TEST(ImagePng, RowsApartAndAPictureOfManyChunks) {
  // Rows further apart than the picture is wide: only each row's pixels count.
  std::vector<uint32_t> rows(7 * 10, 0xffffffffu);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 6; ++x) rows[y * 10 + x] = 0xff000000u | uint32_t(y * 6 + x);
  const std::string png = PngBytes({rows.data(), 6, 7, 10}, 0);
  QImage read;
  ASSERT_TRUE(read.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(read.pixel(x, y) & 0xffffff, uint32_t(y * 6 + x));
  EXPECT_EQ(chunksNamed(png, "pHYs"), 0);

  // Noise does not compress: several IDAT chunks, read as one stream.
  std::mt19937 random(7);
  QImage noise(800, 600, QImage::Format_RGB32);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, 0xff000000u | (random() & 0xffffffu));
  const std::string big = PngOf(noise);
  EXPECT_GT(chunksNamed(big, "IDAT"), 1);
  expectReadsBack(noise, big);

  EXPECT_THROW(PngBytes({rows.data(), 0, 7, 10}, 0), std::invalid_argument);
}

// Files written on the queue's thread come back in the order they were handed over,
// each with its own outcome, however few may wait.
TEST(PngFileQueue, WritesInOrderAndSaysWhatFailed) {
  test::TempDir dir;
  QDir().mkpath(QString::fromStdString(dir.file("taken.png")));  // a folder holds this name
  const QStringList names = {"a.png", "b.png", "taken.png", "c.png", "d.png"};
  std::vector<PngFileQueue::Written> written;
  {
    PngFileQueue queue(1);
    for (int k = 0; k < names.size(); ++k) {
      const QImage image = picture(3 + k, 2, [](int x, int) { return x % 2 ? 0xff000000u : 0xffffffffu; });
      queue.add(QString::fromStdString(dir.file(names[k].toStdString())), image);
    }
    written = queue.done(true);
    EXPECT_TRUE(queue.done().empty());
  }
  ASSERT_EQ(written.size(), 5u);
  for (int k = 0; k < names.size(); ++k) {
    SCOPED_TRACE(names[k].toStdString());
    EXPECT_TRUE(written[k].path.endsWith(names[k]));
    EXPECT_EQ(written[k].error.isEmpty(), names[k] != "taken.png") << written[k].error.toStdString();
    if (names[k] == "taken.png") continue;
    EXPECT_EQ(QImage(written[k].path).width(), 3 + k);
  }
}

}  // namespace
}  // namespace delvaris
