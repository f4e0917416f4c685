/*
 * Checks rendered wafer pictures on two levels. The first test calls D2Plot directly and compares
 * the pixels of a screen picture with the cells that a recording surface took from the same plot.
 * The others run the command line program at CLI_PATH on demo maps and judge it by exit code,
 * error output and the files it leaves. Each of those works in its own temporary folder, so a test
 * can also show that a refused run wrote nothing.
 */
#include <QImage>
#include <cmath>
#include <filesystem>
#include <set>
#include <gtest/gtest.h>

#include "plots/d2_plot.h"
#include "plots/plot_picture.h"
#include "plots/recording_surface.h"
#include "plots/ui/painter_surface.h"
#include "plots/ui/screen_picture.h"
#include "support/run_command.h"

namespace delvaris {
namespace {

// A linear gradient over a polar grid: many classes, all of them in view.
wafer gradientMap() {
  wafer w;
  w.WafDiam = 200;
  w.WaferOrigRad = 100;
  w.test_diam = 190;
  w.flat_ratio = 0.98f;
  // The centre and four rings of 8, 16, 24 and 32 sites make 81, the number the loops below fill.
  w.SetNop(1 + 8 + 16 + 24 + 32);
  w.SetGridValue(0, 0, 50);
  for (int ring = 1; ring <= 4; ++ring)
    for (int k = 0; k < 8 * ring; ++k) {
      const double a = 2 * 3.14159265358979 * k / (8 * ring);
      // Rings stand 22.5 apart, so the outermost has radius 90 and stays inside the test radius of
      // 95.
      const auto x = static_cast<float>(22.5 * ring * std::cos(a));
      const auto y = static_cast<float>(22.5 * ring * std::sin(a));
      // Along y = 0 the value climbs from 5 at x = -90 through 50 at the centre to 95 at x = 90;
      // the small y term tilts the gradient a little.
      w.SetGridValue(x, y, 50 + x / 2 + y / 8);
    }
  w.MaxMin();
  return w;
}

// Packs the plot's colour the way QImage::pixel returns it, with full alpha, so the two compare
// directly.
QRgb qrgbOf(Rgb c) { return qRgb(static_cast<int>(red(c)), static_cast<int>(green(c)), static_cast<int>(blue(c))); }

// Every cell's centre pixel in the picture has the colour the plot chose for that cell.
TEST(RenderedPlot, CellCentresShowTheirClassColours) {
  wafer recorded = gradientMap();
  RecordingSurface surface(SurfaceKind::Screen, 400, 400);
  D2Plot(recorded, surface, 4, kColouredStyle, 0, false);
  const auto cells = surface.callsOf(SurfaceOp::Polygon);
  ASSERT_GT(cells.size(), 1000u);

  // A fresh, equal map, so the second plot does not depend on anything the first call may have
  // left in its map. Size, step and style must match the recorded run, or the cell positions below
  // would not fit the picture.
  wafer drawn = gradientMap();
  ScreenPicture picture(QSize(400, 400));
  D2Plot(drawn, picture, 4, kColouredStyle, 0, false);
  picture.finish();
  const QImage& image = picture.image();
  int classes = 0;
  std::set<Rgb> seen;
  for (const auto& cell : cells) {
    // Counts on the corner order: points 0 and 1 span the width, points 0 and 2 the height.
    // Corners (100,100), (104,100), (104,104), (100,104) give the centre (102,102).
    const int cx = (cell.points[0].x + cell.points[1].x) / 2;
    const int cy = (cell.points[0].y + cell.points[2].y) / 2;
    // Compares with the fill colour that was set when this cell was recorded. ASSERT stops at the
    // first wrong cell instead of reporting thousands.
    ASSERT_EQ(image.pixel(cx, cy), qrgbOf(cell.state.FillColor)) << cx << "," << cy;
    seen.insert(cell.state.FillColor);
  }
  classes = static_cast<int>(seen.size());
  // Guards against a plot in one colour, which would pass the loop above.
  EXPECT_EQ(classes, 10);
  // Outside the wafer the picture stays white.
  EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
}

const std::string kDemo = std::string(DEMO_DIR) + "/demo_polar49.map";

TEST(RenderCommand, PlotOnlyPictureIsTheBarePlot) {
  test::TempDir dir;
  const std::string out = dir.file("plot.png");
  const auto r = test::runCommand(CLI_PATH, {"render", "2d", kDemo, "-o", out, "--plot-only", "--size", "300"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  QImage image(QString::fromStdString(out));
  ASSERT_EQ(image.size(), QSize(300, 300));
  // The corner lies outside the round wafer, so it shows the background.
  EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
  EXPECT_NE(image.pixel(150, 150), qRgb(255, 255, 255));  // the wafer centre is coloured
}

// Seven kinds in three formats, 21 runs; the first word of each row is both the plot kind and the
// file's name, the rest are its options.
TEST(RenderCommand, EveryFormatAndKind) {
  test::TempDir dir;
  const std::vector<std::vector<std::string>> kinds = {
      {"2d", "--marks", "--full-wafer"},
      {"2ds", "--sigma", "1", "--marks"},
      {"3d", "--style", "wire", "--alp", "30"},
      {"3ds", "--sigma", "1.5", "--thet", "90"},
      {"contour", "--marks", "converted", "--reso", "auto", "--bw", "--interval", "0.5"},
      {"1d", "--angle", "90"},
      {"histogram", "--resol", "0.2"},
  };
  for (const auto& kind : kinds)
    for (const char* ext : {"png", "svg", "pdf"}) {
      const std::string out = dir.file(kind[0] + "." + ext);
      // The options above keep their decimal point although the locale is German, and the run
      // still has to accept them.
      std::vector<std::string> args = {"render", kind[0], kDemo, "-o", out, "--locale", "de"};
      args.insert(args.end(), kind.begin() + 1, kind.end());
      const auto r = test::runCommand(CLI_PATH, args);
      ASSERT_EQ(r.exitCode, 0) << kind[0] << ext << r.err;
      EXPECT_GT(test::readBytes(out).size(), 200u) << out;
    }
  const QImage legend(QString::fromStdString(dir.file("2d.png")));
  EXPECT_GT(legend.width(), 600);  // the legend stands beside the plot
}

// Without their windows' panels the 1D area and the histogram pictures have fixed sizes.
TEST(RenderCommand, PlotOnlySizesOfTheFixedPictures) {
  test::TempDir dir;
  struct Case {
    const char* kind;
    QSize size;
  };
  // Each run asks for 321: the 3D and contour pictures follow it, while the 1D and histogram
  // pictures keep their own sizes.
  for (const Case& c : {Case{"1d", QSize(440, 250)}, Case{"histogram", QSize(472, 270)}, Case{"3d", QSize(321, 321)},
                        Case{"contour", QSize(321, 321)}}) {
    const std::string out = dir.file(std::string(c.kind) + ".png");
    const auto r = test::runCommand(CLI_PATH, {"render", c.kind, kDemo, "-o", out, "--plot-only", "--size", "321"});
    ASSERT_EQ(r.exitCode, 0) << c.kind << r.err;
    EXPECT_EQ(QImage(QString::fromStdString(out)).size(), c.size) << c.kind;
  }
}

TEST(RenderCommand, FailuresWriteNothing) {
  test::TempDir dir;
  const std::string out = dir.file("x.png");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  // Exit code 2 marks a command line that is refused, such as a missing -o, an unknown style or an
  // option foreign to the plot kind. Code 1 marks a run that fails over its files: a missing map,
  // a .gif picture or a folder that does not exist.
  const Case cases[] = {
      {{"render", "2d", dir.file("missing.map"), "-o", out}, 1},
      {{"render", "3x", kDemo, "-o", out}, 2},
      {{"render", "2d", kDemo, "-o", dir.file("x.gif")}, 1},
      {{"render", "2d", kDemo, "-o", out, "--size", "0"}, 2},
      {{"render", "2d", kDemo, "-o", out, "--res", "-1"}, 2},
      {{"render", "2d", kDemo, "-o", out, "--locale", "xx"}, 2},
      {{"render", "2d", kDemo}, 2},
      {{"render", "2d", kDemo, "-o", dir.file("no/such/folder.png")}, 1},
      {{"render", "3d", kDemo, "-o", out, "--style", "cubes"}, 2},
      {{"render", "contour", kDemo, "-o", out, "--marks", "all"}, 2},
      {{"render", "1d", kDemo, "-o", out, "--angle", "360"}, 2},
      {{"render", "1d", kDemo, "-o", out, "--angle", "12.5"}, 2},
      {{"render", "2d", kDemo, "-o", out, "--angle", "5"}, 2},
      {{"render", "histogram", kDemo, "-o", out, "--resol", "0"}, 2},
  };
  for (const Case& c : cases) {
    const auto r = test::runCommand(CLI_PATH, c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[1] << " " << c.args.back();
    EXPECT_FALSE(r.err.empty());
  }
  // Counts the entries of the folder, which started empty; this also covers x.gif and the folder
  // "no", not just x.png.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

// Several maps in one run: each picture under its map's name, the same bytes as a run of
// its own; the refusals write nothing.
TEST(RenderCommand, ManyMapsIntoAFolder) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "in" / "sub");
  const std::string demo = test::readBytes(kDemo);
  const std::string flat = test::readBytes(std::string(DEMO_DIR) + "/demo_flat121.map");
  test::writeBytes(dir.file("in/a.map"), demo);
  // Two dots in the name: only the last suffix is dropped, so the picture is called b.wafer.png
  // and not b.png.
  test::writeBytes(dir.file("in/sub/b.wafer.map"), flat);
  const std::vector<std::string> maps = {dir.file("in/a.map"), dir.file("in/sub/b.wafer.map")};

  for (const char* format : {"png", "svg", "pdf"}) {
    // The closing slash marks the name as a folder, which does not exist yet and has to be made by
    // the run.
    const std::string folder = dir.file(std::string("out-") + format + "/");
    std::vector<std::string> args = {"render", "2d", maps[0], maps[1], "-o", folder, "--plot-only", "--res", "3"};
    // PNG is what a folder gets without --format, so that run leaves the option out.
    if (std::string(format) != "png") args.insert(args.end(), {"--format", format});
    const auto r = test::runCommand(CLI_PATH, args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << "no progress when stderr is no terminal: " << r.err;
    for (const auto& [map, name] : {std::pair{maps[0], "a"}, {maps[1], "b.wafer"}}) {
      const std::string batch = test::readBytes(folder + name + "." + format);
      ASSERT_GT(batch.size(), 200u) << name << format;
      if (std::string(format) == "pdf") continue;  // a PDF carries its time of making
      // Here the file's extension chooses the format, so no --format is needed.
      const std::string single = dir.file(std::string("single.") + format);
      ASSERT_EQ(test::runCommand(CLI_PATH, {"render", "2d", map, "-o", single, "--plot-only", "--res", "3"}).exitCode, 0);
      EXPECT_EQ(batch, test::readBytes(single)) << name << format;
    }
  }

  // One unreadable map and one picture that cannot be written (a folder holds its
  // name): the others are still drawn, and the run says it failed.
  const std::string folder = dir.file("partly");
  // A folder named c.png blocks the picture of c.map, even for a user who may write everywhere.
  std::filesystem::create_directories(folder + "/c.png");
  test::writeBytes(dir.file("in/c.map"), demo);
  // The sound map comes last, so a.png can exist only if the run went on after both failures.
  const auto r = test::runCommand(
      CLI_PATH, {"render", "histogram", dir.file("in/none.map"), dir.file("in/c.map"), maps[0], "-o", folder});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Cannot write " + folder + "/c.png"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::exists(folder + "/a.png"));
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/c.png"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/none.png"));
}

// Each of these lines has to be refused as a whole, before a picture or the output folder is made,
// even where some of its maps could have been drawn.
TEST(RenderCommand, ManyMapsRefusals) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "x");
  const std::string demo = test::readBytes(kDemo);
  // b.png holds map data under a picture's name, so it is a readable input whose own picture would
  // replace it.
  for (const char* name : {"a.map", "x/a.map", "b.png"}) test::writeBytes(dir.file(name), demo);
  // Only named here, not created, so finding it later would mean that a refused run had made it.
  const std::string out = dir.file("out/");
  const std::vector<std::vector<std::string>> lines = {
      {"render", "2d", dir.file("a.map"), dir.file("x/a.map"), "-o", out},  // both would be out/a.png
      {"render", "2d", dir.file("a.map"), dir.file("b.png"), "-o", dir.file("c.png")},
      {"render", "2d", dir.file("a.map"), "-o", dir.file("c.png"), "--format", "svg"},
      {"render", "2d", dir.file("a.map"), "-o", out, "--format", "gif"},
      {"render", "2d", dir.file("a.map"), "-o", out, "--res", "-1"},
      {"render", "2d", dir.file("b.png"), dir.file("a.map"), "-o", dir.path().string()},  // b.png over itself
  };
  for (const auto& line : lines) {
    const auto r = test::runCommand(CLI_PATH, line);
    EXPECT_EQ(r.exitCode, 2) << line.back();
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_FALSE(std::filesystem::exists(dir.file("c.png")));
  // The last line would have drawn a.map to this name, so its absence shows that the clash over
  // b.png stopped the harmless map too.
  EXPECT_FALSE(std::filesystem::exists(dir.file("a.png")));
  EXPECT_EQ(test::readBytes(dir.file("b.png")), demo);
}

}  // namespace
}  // namespace delvaris
