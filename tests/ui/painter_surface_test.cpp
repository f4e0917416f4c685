/*
 * Draws shapes and text on screen pictures, printer pages and plain painter surfaces, then reads
 * back the pixels or the written file. Style members such as FillColor and DrawStyle are set
 * before a drawing call and hold for later ones, while CurrentX and CurrentY carry the position
 * from one call to the next. In these tests DrawStyle 5 leaves out a shape's outline, FillStyle 0
 * fills it and FillStyle 1 leaves it empty. A page or vector surface needs finish() before its
 * output is read; a screen picture is read through image(), which also draws cells still held
 * back.
 */
#include "plots/ui/painter_surface.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plots/ui/screen_picture.h"

namespace delvaris {
namespace {

constexpr Rgb kWhite = rgb(255, 255, 255);
constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kBlue = rgb(0, 0, 128);
constexpr Rgb kGreen = rgb(0, 128, 0);
constexpr Rgb kYellow = rgb(255, 255, 0);
constexpr Rgb kBlack = rgb(0, 0, 0);

// QImage::pixel puts alpha in the top byte. The mask drops it, so opaque red 0xFFFF0000 becomes
// 0xFF0000 and can be compared with the constants above.
Rgb at(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// An image with a pinned resolution, for pages drawn on an image.
QImage imageAt(QSize size, int dpi) {
  QImage image(size, QImage::Format_RGB32);
  // QImage stores whole dots per metre: 96 dpi gives 3779.5, rounded to 3780, which Qt reads back
  // as 96 dpi.
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  image.fill(Qt::white);
  return image;
}

// ---------------------------------------------------------------------------------
// Polygon pixels, checked against an independent rule: a pixel takes the colour of the
// last polygon whose closed outline holds its integer point.

struct Shape {
  Rgb colour;
  std::vector<PlotPoint> points;
};

struct CoverageCase {
  const char* name;
  // In drawing order: where shapes overlap, the later one wins.
  std::vector<Shape> shapes;
};

// For convex polygons (and flat ones, all on one line).
bool holds(const std::vector<PlotPoint>& poly, int x, int y) {
  int minX = poly[0].x, maxX = poly[0].x, minY = poly[0].y, maxY = poly[0].y;
  for (const PlotPoint& p : poly) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // The box test is needed for flat polygons. On a polygon lying in row 10 from x 4 to 20, the
  // point (30,10) gives a zero cross product for every edge and would otherwise count as held.
  if (x < minX || x > maxX || y < minY || y > maxY) return false;
  bool anyPositive = false, anyNegative = false;
  for (size_t i = 0; i < poly.size(); ++i) {
    const PlotPoint& a = poly[i];
    const PlotPoint& b = poly[(i + 1) % poly.size()];
    // The sign tells on which side of the edge the point lies, and 0 means on its line. For the
    // triangle (2,2), (30,9), (9,25) and the point (28,3), the first edge gives -154 and the
    // second 158, so the point is outside. A repeated closing point makes an edge of length zero,
    // which gives 0 and changes nothing.
    const long long cross = 1LL * (b.x - a.x) * (y - a.y) - 1LL * (b.y - a.y) * (x - a.x);
    anyPositive |= cross > 0;
    anyNegative |= cross < 0;
  }
  // One sign throughout means inside, whichever way round the points run; zeros are allowed, so
  // the outline belongs to the polygon.
  return !(anyPositive && anyNegative);
}

// A grid of cells with corners at corner(i, j), drawn right to left, top to bottom as
// the raster plots do, in colours that differ between neighbours.
template <typename Corner>
std::vector<Shape> grid(int columns, int rows, Corner corner) {
  // The index below grows by 1 to the right and by 2 downwards, so cells that touch, diagonally
  // too, differ in colour. Shared edges go to the cell drawn later, the left or the lower one.
  const Rgb colours[] = {kRed, kBlue, kGreen, kYellow};
  std::vector<Shape> cells;
  for (int j = 0; j < rows; ++j)
    for (int i = columns - 1; i >= 0; --i)
      cells.push_back(
          {colours[(i + 2 * j) % 4], {corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)}});
  return cells;
}

// Eight triangles around one centre. Triangle 7 is blue and triangle 0 red, so neighbours differ
// where the ring closes too. The shared centre ends up blue, from the last triangle.
std::vector<Shape> fan() {
  const PlotPoint centre{20, 20};
  const PlotPoint ring[] = {{20, 5}, {31, 9}, {35, 20}, {31, 31}, {20, 35}, {9, 31}, {5, 20}, {9, 9}};
  const Rgb colours[] = {kRed, kBlue, kGreen};
  std::vector<Shape> triangles;
  for (int k = 0; k < 8; ++k) triangles.push_back({colours[k % 3], {centre, ring[k], ring[(k + 1) % 8]}});
  return triangles;
}

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const CoverageCase& c, std::ostream* os) { *os << c.name; }

class PolygonCoverageTest : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(PolygonCoverageTest, FillsExactlyThePixelsInsideAndOnTheOutline) {
  const QSize size(40, 40);
  ScreenPicture picture(size);
  // Without an outline the pixels come from the fill alone, which must still reach the points on
  // the edge.
  picture.DrawStyle = 5;
  picture.FillStyle = 0;
  for (const Shape& s : GetParam().shapes) {
    picture.FillColor = s.colour;
    picture.Polygon(s.points.data(), static_cast<int>(s.points.size()));
  }

  int wrong = 0;
  std::string firstWrong;
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      // A pixel that no shape holds keeps the white of a new picture. The loop below does not stop
      // at the first hit, so the last shape that holds the pixel decides.
      Rgb expected = kWhite;
      for (const Shape& s : GetParam().shapes)
        if (holds(s.points, x, y)) expected = s.colour;
      // wrong++ is reached only on a mismatch, so each wrong pixel is counted but only the first
      // five are listed.
      if (at(picture.image(), x, y) != expected && wrong++ < 5)
        firstWrong += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  EXPECT_EQ(wrong, 0) << "pixels of the wrong colour, first at" << firstWrong;
}

// The names become part of the test names, so they have to be unique and free of spaces. In the
// raster of rectangles the first cell runs from (3,4) to (9,9) and covers 7 by 6 pixels, sharing
// column 9 and row 9 with its neighbours.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonCoverageTest,
    ::testing::Values(
        CoverageCase{"Rectangle", {{kRed, {{3, 4}, {12, 4}, {12, 9}, {3, 9}}}}},
        CoverageCase{"SlantedTriangle", {{kRed, {{2, 2}, {30, 9}, {9, 25}}}}},
        CoverageCase{"ClosingPointRepeated", {{kBlue, {{5, 5}, {25, 8}, {30, 30}, {8, 22}, {5, 5}}}}},
        CoverageCase{"FlatOnOneRow", {{kRed, {{4, 10}, {20, 10}, {12, 10}, {6, 10}}}}},
        CoverageCase{"PartlyOffThePicture", {{kGreen, {{-10, -5}, {60, 6}, {5, 50}}}}},
        CoverageCase{"RasterOfRectangles", grid(4, 3, [](int i, int j) { return PlotPoint{3 + 6 * i, 4 + 5 * j}; })},
        CoverageCase{"RasterOfParallelograms",
                     grid(3, 3, [](int i, int j) { return PlotPoint{4 + 7 * i + 3 * j, 3 + 2 * i + 9 * j}; })},
        CoverageCase{"FanOfTriangles", fan()}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------

struct StyleCase {
  const char* name;
  int16_t drawStyle, fillStyle, drawWidth;
  // Expected colours at the middle of each side, at the centre, and one pixel above the top side.
  Rgb edge, inside, justOutside;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class PolygonStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(PolygonStyleTest, OutlineAndFillFollowTheStyles) {
  const StyleCase& c = GetParam();
  ScreenPicture picture(QSize(40, 40));
  picture.ForeColor = kBlack;
  picture.FillColor = kRed;
  picture.DrawStyle = c.drawStyle;
  picture.FillStyle = c.fillStyle;
  picture.DrawWidth = c.drawWidth;
  const PlotPoint square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
  picture.Polygon(square, 4);

  const QImage& image = picture.image();
  for (const auto& [x, y] : {std::pair{20, 10}, {30, 20}, {20, 30}, {10, 20}})
    EXPECT_EQ(at(image, x, y), c.edge) << "edge pixel " << x << "," << y;
  EXPECT_EQ(at(image, 20, 20), c.inside);
  // Row 9 lies one pixel above the square. Just the pen of width 4 reaches it, and even that one
  // does not reach row 6.
  EXPECT_EQ(at(image, 20, 9), c.justOutside);
  EXPECT_EQ(at(image, 20, 6), kWhite);
}

// Without an outline the fill itself covers the edge pixels, so edge is red there and not white.
INSTANTIATE_TEST_SUITE_P(Styles, PolygonStyleTest,
                         ::testing::Values(StyleCase{"FilledNoOutline", 5, 0, 1, kRed, kRed, kWhite},
                                           StyleCase{"FilledOutlined", 0, 0, 1, kBlack, kRed, kWhite},
                                           StyleCase{"OutlineOnly", 0, 1, 1, kBlack, kWhite, kWhite},
                                           StyleCase{"Nothing", 5, 1, 1, kWhite, kWhite, kWhite},
                                           StyleCase{"WidePen", 0, 0, 4, kBlack, kRed, kBlack}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------

TEST(PainterSurfaceTest, FilledBoxCoversBothCornersWhateverTheStyles) {
  ScreenPicture picture(QSize(40, 40));
  // The site marks are drawn with the plot's DrawStyle 5 still set.
  picture.DrawStyle = 5;
  // This would leave a polygon empty, yet FilledBox must still fill.
  picture.FillStyle = 1;
  // The corners come right to left and bottom to top. The box covers columns 5 to 15 and rows 5 to
  // 10, both ends included, and the position afterwards is the second corner as given, not the
  // larger one.
  picture.FilledBox(15, 10, 5, 5, kRed);
  EXPECT_EQ(picture.CurrentX, 5);
  EXPECT_EQ(picture.CurrentY, 5);
  picture.FilledBox(20, 20, 26, 20, kBlue);     // a bar one pixel high
  picture.FilledBox(30.5f, 30, 33.5f, 30, kGreen);  // corners round halves to even: 30 .. 34

  const QImage& image = picture.image();
  EXPECT_EQ(at(image, 5, 5), kRed);
  EXPECT_EQ(at(image, 15, 10), kRed);
  EXPECT_EQ(at(image, 10, 7), kRed);
  EXPECT_EQ(at(image, 16, 10), kWhite);
  EXPECT_EQ(at(image, 15, 11), kWhite);
  EXPECT_EQ(at(image, 4, 5), kWhite);
  EXPECT_EQ(at(image, 20, 20), kBlue);
  EXPECT_EQ(at(image, 26, 20), kBlue);
  EXPECT_EQ(at(image, 23, 19), kWhite);
  EXPECT_EQ(at(image, 23, 21), kWhite);
  EXPECT_EQ(at(image, 29, 30), kWhite);
  EXPECT_EQ(at(image, 30, 30), kGreen);
  EXPECT_EQ(at(image, 34, 30), kGreen);
  EXPECT_EQ(at(image, 35, 30), kWhite);
}

TEST(PainterSurfaceTest, BoxIsOnlyAnOutline) {
  ScreenPicture picture(QSize(40, 40));
  // A fill is switched on to show that Box ignores it: the inside is expected to stay white.
  picture.FillStyle = 0;
  picture.FillColor = kRed;
  picture.Box(5, 25, 15, 35, kBlue);
  EXPECT_EQ(picture.CurrentX, 15);
  EXPECT_EQ(picture.CurrentY, 35);
  const QImage& image = picture.image();
  for (const auto& [x, y] : {std::pair{5, 25}, {15, 35}, {5, 30}, {15, 30}, {10, 25}, {10, 35}})
    EXPECT_EQ(at(image, x, y), kBlue) << x << "," << y;
  EXPECT_EQ(at(image, 10, 30), kWhite);
  EXPECT_EQ(at(image, 16, 30), kWhite);
}

TEST(PainterSurfaceTest, LineToContinuesFromTheEndOfTheLastLine) {
  ScreenPicture picture(QSize(40, 40));
  picture.Line(2, 2, 20, 2, kRed);
  // Starts at (20,2), where Line left the position, and goes down column 20.
  picture.LineTo(20, 15, kBlue);
  EXPECT_EQ(picture.CurrentX, 20);
  EXPECT_EQ(picture.CurrentY, 15);
  picture.DrawWidth = 4;
  picture.LineTo(5, 15, kGreen);

  const QImage& image = picture.image();
  EXPECT_EQ(at(image, 2, 2), kRed);
  EXPECT_EQ(at(image, 10, 2), kRed);
  EXPECT_EQ(at(image, 10, 3), kWhite);
  EXPECT_EQ(at(image, 20, 10), kBlue);
  EXPECT_EQ(at(image, 21, 10), kWhite);
  // Four pixels wide about row 15.
  EXPECT_EQ(at(image, 10, 14), kGreen);
  EXPECT_EQ(at(image, 10, 16), kGreen);
  // A pen of width 4 reaches about two pixels to each side of row 15, so row 18 stays white.
  EXPECT_EQ(at(image, 10, 18), kWhite);
  EXPECT_EQ(picture.CurrentX, 5);
}

TEST(PainterSurfaceTest, CircleWithAspectIsAnEllipse) {
  struct Case {
    int16_t drawStyle, fillStyle;
    bool outlined;
    Rgb inside;
  };
  for (const Case& c : {Case{0, 0, true, kRed}, Case{5, 0, false, kRed}, Case{0, 1, true, kWhite}}) {
    SCOPED_TRACE(testing::Message() << "DrawStyle " << c.drawStyle << " FillStyle " << c.fillStyle);
    // A new picture for each case, so no colour is left over from the one before.
    ScreenPicture picture(QSize(100, 100));
    picture.FillColor = kRed;
    picture.DrawStyle = c.drawStyle;
    picture.FillStyle = c.fillStyle;
    picture.Circle(50, 50, 40, kBlack, 0.5f);
    const QImage& image = picture.image();
    // Semi-axes 40 across and 20 down.
    EXPECT_EQ(at(image, 80, 50), c.inside);
    EXPECT_EQ(at(image, 20, 50), c.inside);
    EXPECT_EQ(at(image, 50, 62), c.inside);
    // 25 pixels below the centre is beyond the semi-axis of 20 but well within a circle of radius
    // 40, so this pixel shows that the aspect took effect.
    EXPECT_EQ(at(image, 50, 75), kWhite);
    EXPECT_EQ(at(image, 50, 25), kWhite);
    EXPECT_EQ(at(image, 95, 50), kWhite);
    bool rightEdge = false, bottomEdge = false;
    // The outline may fall a pixel or two off the ideal edge, so five pixels across it are
    // searched. For the case without an outline none of them may be black.
    for (int d = -2; d <= 2; ++d) {
      rightEdge |= at(image, 90 + d, 50) == kBlack;
      bottomEdge |= at(image, 50, 70 + d) == kBlack;
    }
    EXPECT_EQ(rightEdge, c.outlined);
    EXPECT_EQ(bottomEdge, c.outlined);
  }
}

// ---------------------------------------------------------------------------------

TEST(PainterSurfaceTest, ClsClearsAScreenPictureButNotAPage) {
  ScreenPicture picture(QSize(30, 30));
  QImage paper = imageAt(QSize(30, 30), 96);
  PrinterPage page(paper);
  // Pixels instead of twips, so the same coordinates mean the same on both surfaces.
  page.ScaleMode = 3;
  for (PlotSurface* s : std::initializer_list<PlotSurface*>{&picture, &page}) {
    s->FilledBox(5, 5, 10, 10, kRed);
    s->CurrentX = 7;
    s->CurrentY = 9;
    s->BackColor = kGreen;
    // Both surfaces go back to position 0,0, but only the screen picture is painted over with
    // BackColor.
    s->Cls();
    EXPECT_EQ(s->CurrentX, 0);
    EXPECT_EQ(s->CurrentY, 0);
  }
  // Ends the drawing on paper before its pixels are read.
  page.finish();

  QImage green(30, 30, QImage::Format_RGB32);
  green.fill(QColor(0, 128, 0));
  EXPECT_EQ(picture.image(), green);
  EXPECT_EQ(at(paper, 7, 7), kRed);
  // Still white and not green: the page did not paint its BackColor either.
  EXPECT_EQ(at(paper, 20, 20), kWhite);
}

TEST(PainterSurfaceTest, ScreenPictureRefreshesThroughTheHookAndResizes) {
  ScreenPicture picture(QSize(30, 20));
  EXPECT_EQ(picture.ScaleWidth, 30);
  EXPECT_EQ(picture.ScaleHeight, 20);
  EXPECT_FALSE(picture.isPrinter());
  int repaints = 0;
  picture.setRefreshHook([&] { ++repaints; });
  picture.Refresh();
  picture.Refresh();
  EXPECT_EQ(repaints, 2);

  picture.FilledBox(0, 0, 5, 5, kRed);
  picture.BackColor = kYellow;
  // Resizing drops the old drawing and fills the new size with BackColor, so the red corner from
  // before turns yellow.
  picture.resize(QSize(50, 40));
  EXPECT_EQ(picture.image().size(), QSize(50, 40));
  EXPECT_EQ(picture.ScaleWidth, 50);
  EXPECT_EQ(picture.ScaleHeight, 40);
  EXPECT_EQ(at(picture.image(), 2, 2), kYellow);
  // Reaches the last column and row, which lie outside the old size of 30 by 20.
  picture.FilledBox(45, 35, 49, 39, kRed);
  EXPECT_EQ(at(picture.image(), 49, 39), kRed);
}

TEST(PainterSurfaceTest, PageInTwipsConvertsToDevicePixels) {
  QImage paper = imageAt(QSize(200, 100), 96);
  PrinterPage page(paper);
  EXPECT_TRUE(page.isPrinter());
  EXPECT_EQ(page.ScaleMode, 1);
  // A twip is 1/1440 inch, so at 96 dpi a pixel is 1440 / 96 = 15 twips, and the 200 by 100 image
  // measures 3000 by 1500.
  EXPECT_FLOAT_EQ(page.TwipsPerPixelX, 15);
  EXPECT_FLOAT_EQ(page.TwipsPerPixelY, 15);
  EXPECT_FLOAT_EQ(page.ScaleWidth, 3000);
  EXPECT_FLOAT_EQ(page.ScaleHeight, 1500);

  page.FillStyle = 0;
  page.DrawStyle = 5;
  page.FillColor = kRed;
  // Divided by 15 these are the pixels (10,10) to (30,20), both ends included; the blue box after
  // it runs from 40 to 50.
  const PlotPoint twips[] = {{150, 150}, {450, 150}, {450, 300}, {150, 300}};
  page.Polygon(twips, 4);
  page.FilledBox(600, 600, 750, 750, kBlue);
  // Taken before ScaleMode changes. The same text measured in pixels further down must be 15 times
  // smaller.
  const float widthInTwips = page.TextWidth("Wafer");

  // Set as the print code does, through the member alone.
  page.ScaleMode = 3;
  page.FilledBox(60, 60, 70, 70, kGreen);
  EXPECT_FLOAT_EQ(page.ScaleWidth, 200);
  EXPECT_FLOAT_EQ(page.ScaleHeight, 100);
  EXPECT_NEAR(widthInTwips, 15 * page.TextWidth("Wafer"), 1e-3);
  page.finish();

  EXPECT_EQ(at(paper, 10, 10), kRed);
  EXPECT_EQ(at(paper, 30, 20), kRed);
  EXPECT_EQ(at(paper, 31, 20), kWhite);
  EXPECT_EQ(at(paper, 30, 21), kWhite);
  EXPECT_EQ(at(paper, 40, 40), kBlue);
  EXPECT_EQ(at(paper, 50, 50), kBlue);
  EXPECT_EQ(at(paper, 51, 50), kWhite);
  EXPECT_EQ(at(paper, 60, 60), kGreen);
  EXPECT_EQ(at(paper, 70, 70), kGreen);
  EXPECT_EQ(at(paper, 71, 71), kWhite);
}

TEST(PainterSurfaceTest, PageWorksOnPrintersAndVectorFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Device {
    const char* name;
    // Owned here, so the device outlives the page that draws on it in the loop below.
    std::unique_ptr<QPaintDevice> device;
    int dpi;
    QString file;  // empty for an image
    QByteArray header;
  };
  std::vector<Device> devices;
  {
    auto image = std::make_unique<QImage>(imageAt(QSize(100, 80), 192));
    devices.push_back({"image at 192 dpi", std::move(image), 192, {}, {}});
  }
  {
    const QString file = dir.filePath("writer.pdf");
    auto writer = std::make_unique<QPdfWriter>(file);
    writer->setResolution(300);
    devices.push_back({"PDF writer", std::move(writer), 300, file, "%PDF-"});
  }
  {
    const QString file = dir.filePath("printer.pdf");
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    // Asked of the printer, because the resolution behind HighResolution depends on the platform
    // and the format.
    const int dpi = printer->logicalDpiX();
    devices.push_back({"PDF printer", std::move(printer), dpi, file, "%PDF-"});
  }
  {
    const QString file = dir.filePath("page.svg");
    auto svg = std::make_unique<QSvgGenerator>();
    svg->setFileName(file);
    svg->setSize(QSize(400, 300));
    svg->setResolution(90);
    devices.push_back({"SVG generator", std::move(svg), 90, file, "<?xml"});
  }

  for (Device& d : devices) {
    SCOPED_TRACE(d.name);
    const int width = d.device->width();
    PrinterPage page(*d.device);
    ASSERT_TRUE(page.isActive());
    // The scale follows the device: 7.5 twips per pixel at 192 dpi, 4.8 at 300 and 16 at 90.
    EXPECT_FLOAT_EQ(page.TwipsPerPixelX, 1440.0f / d.dpi);
    EXPECT_FLOAT_EQ(page.ScaleWidth, width * 1440.0f / d.dpi);
    page.FillStyle = 0;
    page.FillColor = kRed;
    page.Circle(1440, 1440, 720, kBlack);
    const PlotPoint twips[] = {{100, 100}, {1000, 100}, {1000, 900}};
    page.Polygon(twips, 3);
    page.CurrentX = 200;
    page.CurrentY = 200;
    page.Print("Page");
    // The file is complete only after finish(), so this comes before it is opened for reading.
    EXPECT_TRUE(page.finish());
    if (d.file.isEmpty()) continue;
    QFile written(d.file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Only the start of the file is compared, enough to tell that the device wrote its own format.
    EXPECT_TRUE(written.readAll().startsWith(d.header));
  }
}

// In a vector file the same strokes and fills go out in fewer, larger pieces: a run of
// same-coloured cells as one rectangle, a line that goes on as one polyline, a filled and
// outlined shape as one path, and an unchanged fill colour stated once.
TEST(PainterSurfaceTest, VectorOutputJoinsWhatDrawsTheSame) {
  QByteArray svg;
  QBuffer buffer(&svg);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(100, 100));
  generator.setViewBox(QRect(0, 0, 100, 100));
  generator.setResolution(96);
  {
    PainterSurface s(generator, SurfaceKind::Screen);
    s.FillStyle = 0;
    s.DrawStyle = 5;
    for (int i = 0; i < 4; ++i) {
      // Set again for each cell although it does not change; setting the same colour must not
      // break up the run.
      s.FillColor = kRed;
      const PlotPoint cell[] = {{i * 5, 0}, {i * 5 + 5, 0}, {i * 5 + 5, 5}, {i * 5, 5}};
      s.Polygon(cell, 4);
    }
    s.FillColor = kBlue;
    // Begins on column 20, which the red run also covers. Another colour ends the run, so this
    // cell becomes the second rectangle.
    const PlotPoint blue[] = {{20, 0}, {25, 0}, {25, 5}, {20, 5}};
    s.Polygon(blue, 4);
    // DrawStyle 5 is still set here, yet the lines are expected in the output: it suppresses the
    // outline of shapes, not Line.
    s.Line(10, 10, 20, 20, kBlack);
    s.Line(20, 20, 25, 20, kBlack);
    s.Line(25, 20, 30, 20, kBlack);  // straight on: no corner at 25
    s.Line(30, 20, 40, 10, kBlack);
    s.Line(40, 10, 35, 15, kBlack);  // straight back: a corner
    s.Line(35, 15, 40, 10, kBlack);
    s.Line(40, 10, 45, 10, kRed);  // another pen starts another line
    s.Line(50, 50, 60, 60, kRed);  // and a gap does too
    s.DrawStyle = 0;
    s.ForeColor = kBlack;
    for (int i = 0; i < 3; ++i) {
      s.FillColor = kGreen;
      // The triangles lie ten units apart and are eight wide, so they do not touch and stay three
      // separate paths.
      const PlotPoint triangle[] = {{i * 10, 70}, {i * 10 + 8, 70}, {i * 10 + 4, 78}};
      s.Polygon(triangle, 3);
    }
    ASSERT_TRUE(s.finish());
  }
  const QString text = QString::fromUtf8(svg);
  const auto count = [&](const char* what) { return text.count(QLatin1String(what)); };
  EXPECT_EQ(count("<rect"), 2);
  // Four cells of width 5 cover columns 0 to 20 with both ends included, hence 21 wide and, for
  // rows 0 to 5, 6 high.
  EXPECT_TRUE(text.contains(QLatin1String("<rect x=\"0\" y=\"0\" width=\"21\" height=\"6\"/>"))) << text.toStdString();
  // One for the six joined black lines and one for each of the two red lines, which do not meet.
  EXPECT_EQ(count("<polyline"), 3);
  // Coordinates are moved by half a unit to the pixel centres. The point at x 25 is missing
  // because the line runs straight through it, while the turn back at 35 is kept.
  EXPECT_TRUE(text.contains(QLatin1String("points=\"10.5,10.5 20.5,20.5 30.5,20.5 40.5,10.5 35.5,15.5 40.5,10.5 \"")))
      << text.toStdString();
  EXPECT_EQ(count("<path"), 3);
  EXPECT_EQ(count("<g fill=\"#008000\""), 1);  // the triangles' fill and outline, stated once
}

// A picture on an image is drawn exactly as before: each line on its own pixels, runs of
// cells on the pixels of the cells, whatever is still held back when the picture is read.
TEST(PainterSurfaceTest, ImageShowsHeldBackCellsAndKeepsEachLine) {
  ScreenPicture joined(QSize(40, 20));
  // The reference picture, painted with plain QPainter calls, one for each cell and each line.
  QImage single(40, 20, QImage::Format_RGB32);
  single.fill(Qt::white);
  joined.BackColor = kWhite;
  joined.Cls();
  QPainter painter(&single);
  for (int i = 0; i < 4; ++i) {
    joined.FillStyle = 0;
    joined.DrawStyle = 5;
    joined.FillColor = kRed;
    const PlotPoint cell[] = {{i * 5, 2}, {i * 5 + 5, 2}, {i * 5 + 5, 7}, {i * 5, 7}};
    joined.Polygon(cell, 4);
    // Six pixels each way, since a cell from 0 to 5 includes both ends; neighbouring cells overlap
    // in one column.
    painter.fillRect(QRect(i * 5, 2, 6, 6), QColor(255, 0, 0));
  }
  // Still held back: reading the picture draws it.
  const QImage shown = joined.image();
  painter.end();
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), single);
  joined.Line(0, 10, 10, 15, kBlack);
  // Starts where the first line ended. In a vector file the two would be joined, but here they
  // must match two separate drawLine calls pixel for pixel.
  joined.Line(10, 15, 30, 15, kBlack);
  painter.begin(&single);
  // Set after begin(), which resets the painter to its default pen.
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawLine(QPointF(0, 10), QPointF(10, 15));
  painter.drawLine(QPointF(10, 15), QPointF(30, 15));
  painter.end();
  EXPECT_EQ(joined.image().convertToFormat(QImage::Format_RGB32), single);
}

// ---------------------------------------------------------------------------------

TEST(PainterSurfaceTest, PrintDrawsTextWithOrWithoutItsBackgroundBox) {
  for (bool transparent : {false, true}) {
    SCOPED_TRACE(transparent ? "transparent" : "opaque");
    ScreenPicture picture(QSize(120, 40));
    picture.Font = {"DejaVu Sans", 10, false};
    picture.FontTransparent = transparent;
    picture.BackColor = kYellow;
    picture.ForeColor = kBlack;
    picture.CurrentX = 10;
    picture.CurrentY = 5;
    picture.Print("MMM");
    const float width = picture.TextWidth("MMM");
    const float height = picture.TextHeight("MMM");
    // Print moves the position down by one text height, ready for the next line.
    EXPECT_FLOAT_EQ(picture.CurrentY, 5 + height);

    const QImage& image = picture.image();
    // Only opaque text paints a BackColor box behind the letters; transparent text leaves the
    // white picture showing.
    const Rgb box = transparent ? kWhite : kYellow;
    // The corners of the box lie above the capitals and beside them.
    EXPECT_EQ(at(image, 10, 5), box);
    EXPECT_EQ(at(image, 10 + static_cast<int>(width) - 1, 5), box);
    EXPECT_EQ(at(image, 9, 5), kWhite);
    EXPECT_EQ(at(image, 10, 4), kWhite);
    // Two pixels of room, because the measured width need not be a whole number.
    EXPECT_EQ(at(image, 10 + static_cast<int>(width) + 2, 8), kWhite);
    // Counts letter pixels on either background: yellow has a grey value of 215 and white 255,
    // both far above the limit of 100.
    int dark = 0;
    for (int y = 5; y < 5 + height; ++y)
      for (int x = 10; x < 10 + width; ++x) dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20) << "the letters are drawn in ForeColor";
  }
}

TEST(PainterSurfaceTest, TextIsMeasuredInTheCurrentFont) {
  ScreenPicture picture(QSize(10, 10));
  picture.Font = {"DejaVu Sans", 8.25f, false};
  const float m = picture.TextWidth("M");
  EXPECT_GT(m, 5);
  EXPECT_NEAR(picture.TextWidth("MM"), 2 * m, 0.01);
  EXPECT_GT(picture.TextHeight("M"), 8);
  // Changing the member is enough; the next measurement uses the new font.
  picture.Font.bold = true;
  EXPECT_GT(picture.TextWidth("M"), m);
  picture.Font = {"DejaVu Sans", 16.5f, false};
  // Twice the point size should give about twice the width. The tolerance leaves room for glyph
  // widths that do not scale exactly.
  EXPECT_NEAR(picture.TextWidth("MMMM") / (4 * m), 2.0, 0.15);

  // A screen surface lays text out at 96 dpi whatever the device says.
  QImage fine = imageAt(QSize(10, 10), 192);
  // If the image's own 192 dpi were used, the text would measure about 8 * m; the 4 * m expected
  // below is the width at 96 dpi.
  PainterSurface onFineImage(fine, SurfaceKind::Screen);
  onFineImage.Font = {"DejaVu Sans", 8.25f, false};
  EXPECT_NEAR(onFineImage.TextWidth("MMMM"), 4 * m, 0.5);
}

}  // namespace
}  // namespace delvaris
