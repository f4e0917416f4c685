#include "plots/interpolation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "plots/site_index.h"

namespace delvaris {
namespace {

struct Site {
  float x, y, v;
};
struct Point {
  float x, y;
};

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A 300 mm wafer with a notch; the sites numbered in the order given.
wafer mapOf(const std::vector<Site>& sites, float waferOrigRad = 150) {
  wafer w;
  w.WafDiam = 300;
  w.WaferOrigRad = waferOrigRad;
  w.test_diam = 294;
  w.flat_ratio = 1;
  w.SetNop(static_cast<float>(sites.size()));
  for (const Site& s : sites) w.SetGridValue(s.x, s.y, s.v);
  return w;
}

// --- the reference behaviour -------------------------------------------------------

TEST(Interpolation, ThreeSitesGiveZeroEverywhere) {
  const wafer w = mapOf({{0, 0, 5}, {10, 0, 6}, {0, 10, 7}});
  const Interpolator indexed(w), scanned(w, Interpolator::Search::Scan);
  for (const Point p : {Point{0, 0}, Point{10, 0}, Point{3, 4}, Point{500, -500}}) {
    EXPECT_EQ(Interpolation(w, p.x, p.y), 0.0f);
    EXPECT_EQ(indexed(p.x, p.y), 0.0f);
    EXPECT_EQ(scanned(p.x, p.y), 0.0f);
  }
}

struct ValueCase {
  const char* name;
  std::vector<Site> sites;
  float waferOrigRad;
  Point at;
  float expected;
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class InterpolatedValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(InterpolatedValue, IsTheStatedValue) {
  const ValueCase& c = GetParam();
  const wafer w = mapOf(c.sites, c.waferOrigRad);
  EXPECT_FLOAT_EQ(Interpolation(w, c.at.x, c.at.y), c.expected);
  EXPECT_FLOAT_EQ(Interpolator(w, Interpolator::Search::Scan)(c.at.x, c.at.y), c.expected);
  EXPECT_FLOAT_EQ(Interpolator(w, Interpolator::Search::Index)(c.at.x, c.at.y), c.expected);
}

// Three sites at distance 1 with value 0 and two at distance 2 for the last slot: the
// result v/13 shows which of the two got it.
std::vector<Site> lastSlotTie(Point fourth, Point fifth) {
  return {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {fourth.x, fourth.y, 13}, {fifth.x, fifth.y, 26}};
}

INSTANTIATE_TEST_SUITE_P(
    Interpolation, InterpolatedValue,
    ::testing::Values(
        ValueCase{"on_a_site",
                  {{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {-7.5f, 2.25f, 4}, {5, 5, 5}}, 150, {-7.5f, 2.25f}, 4},
        ValueCase{"same_position_lower_number_wins",
                  {{0, 0, 1}, {4, 4, 2}, {0, 10, 3}, {10, 0, 4}, {4, 4, 9}}, 150, {4, 4}, 2},
        ValueCase{"equal_distances_equal_weights", {{1, 1, 1}, {-1, 1, 2}, {-1, -1, 3}, {1, -1, 4}}, 150, {0, 0}, 2.5f},
        // Start distance 3: the site at 10 stays out, slot 4 keeps distance 3 and value 0.
        ValueCase{"empty_slot_weighs_in_with_value_0",
                  {{1, 0, 1}, {-1, 0, 1}, {0, 1, 1}, {10, 0, 100}}, 1, {0, 0}, 27.0f / 28.0f},
        ValueCase{"site_at_the_start_distance_stays_out",
                  {{1, 0, 1}, {-1, 0, 1}, {0, 1, 1}, {0, -3, 100}}, 1, {0, 0}, 27.0f / 28.0f},
        ValueCase{"wafer_radius_0_on_a_site", {{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {5, 5, 4}}, 0, {5, 5}, 0},
        ValueCase{"wafer_radius_0_between_sites", {{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {5, 5, 4}}, 0, {2, 3}, 0},
        ValueCase{"last_slot_tie_lower_number_below", lastSlotTie({0, -2}, {2, 0}), 150, {0, 0}, 1},
        ValueCase{"last_slot_tie_lower_number_right", lastSlotTie({2, 0}, {0, -2}), 150, {0, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct RasterCase {
  const char* name;
  float covered, requested, testDiam;
  int16_t n;
  float step;
};

void PrintTo(const RasterCase& c, std::ostream* out) { *out << c.name; }

class RasterSetUp : public ::testing::TestWithParam<RasterCase> {};

TEST_P(RasterSetUp, GivesSizeAndStep) {
  const RasterCase& c = GetParam();
  const RasterSetup r = SetUpRaster(c.covered, c.requested, c.testDiam);
  EXPECT_EQ(r.n, c.n);
  EXPECT_EQ(r.step, c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Interpolation, RasterSetUp,
    ::testing::Values(
        RasterCase{"plain", 200, 5, 200, 22, 5},
        // Coarser than a quarter of the test diameter: n = 4 and step = test diameter / 4,
        // also when the whole wafer is covered.
        RasterCase{"too_coarse", 100, 40, 100, 4, 25},
        RasterCase{"too_coarse_whole_wafer", 300, 200, 294, 4, 73.5f},
        RasterCase{"3_5_rounds_to_4_keeps_step", 3, 1, 3, 4, 1},
        RasterCase{"4_5_rounds_to_4_keeps_step", 5, 1, 5, 4, 1},
        // Finer than n = 100 allows: step = covered diameter / 196.
        RasterCase{"too_fine", 300, 1, 294, 100, 300.0f / 196.0f},
        RasterCase{"zero_step", 294, 0, 294, 100, 294.0f / 196.0f},
        RasterCase{"100_5_rounds_to_100_keeps_step", 197, 1, 197, 100, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Interpolation, InsideMeasuredAreaIsStrict) {
  wafer w = mapOf({});
  w.WafDiam = 200;
  w.test_diam = 180;
  w.flat_ratio = 0.875f;  // flat line at y = -75
  const struct {
    Point p;
    bool inside;
  } cases[] = {{{0, 0}, true},      {{90, 0}, false},     {{0, 90}, false},   {{-89.99f, 0}, true},
               {{0, -75}, false},   {{0, -74.99f}, true}, {{60, -75}, false}, {{0, -80}, false},
               {{54, 72}, false},   {{53.9f, 72}, true}};
  for (const auto& c : cases) EXPECT_EQ(InsideMeasuredArea(w, c.p.x, c.p.y), c.inside) << c.p.x << ", " << c.p.y;
  w.flat_ratio = 1;  // a notch: the line lies on the wafer edge, below the test circle
  EXPECT_TRUE(InsideMeasuredArea(w, 0, -89.99f));
}

// --- the index against the scan ----------------------------------------------------

std::string describe(const NearestSites& s) {
  std::ostringstream out;
  out.precision(17);
  for (int slot = 0; slot < 4; ++slot) out << " #" << s.site[slot] << "@" << s.distance[slot];
  return out.str();
}

bool sameBits(const NearestSites& a, const NearestSites& b) {
  for (int slot = 0; slot < 4; ++slot) {
    if (std::bit_cast<uint64_t>(a.distance[slot]) != std::bit_cast<uint64_t>(b.distance[slot])) return false;
    if (a.site[slot] != b.site[slot]) return false;
  }
  return true;
}

// Slots and values of the index and of the scan agree bit for bit at every point.
void expectIndexMatchesScan(const wafer& w, const std::vector<Point>& points) {
  // The interpolator asks for no index below four sites; the smallest maps ask directly.
  const auto index = SiteIndex::build(w);
  const Interpolator interpolate(w, Interpolator::Search::Index);
  int mismatches = 0;
  for (const Point& p : points) {
    const NearestSites want = NearestSitesByScan(w, p.x, p.y);
    const NearestSites got = w.GetNop() >= 4 ? interpolate.nearest(p.x, p.y) : index->nearest(p.x, p.y);
    const float value = interpolate(p.x, p.y), reference = Interpolation(w, p.x, p.y);
    if (sameBits(got, want) && std::bit_cast<uint32_t>(value) == std::bit_cast<uint32_t>(reference)) continue;
    if (++mismatches <= 5) {
      ADD_FAILURE() << "at (" << std::hexfloat << p.x << ", " << p.y << std::defaultfloat << ")\n  index:"
                    << describe(got) << " value " << value << "\n  scan: " << describe(want) << " value " << reference;
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << points.size() << " points";
  // The same answers when asked for many points at once.
  std::vector<float> xs, ys;
  for (const Point& p : points) xs.push_back(p.x), ys.push_back(p.y);
  std::vector<NearestSites> many(points.size());
  index->nearestMany(xs.data(), ys.data(), static_cast<int>(points.size()), many.data());
  int manyMismatches = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const NearestSites want = NearestSitesByScan(w, xs[i], ys[i]);
    if (!sameBits(many[i], want) && ++manyMismatches <= 5) {
      ADD_FAILURE() << "many at (" << std::hexfloat << xs[i] << ", " << ys[i] << std::defaultfloat
                    << ")\n  index:" << describe(many[i]) << "\n  scan: " << describe(want);
    }
  }
  EXPECT_EQ(manyMismatches, 0) << "of " << points.size() << " points at once";
}

// Sites and their one-ulp neighbours, midpoints of neighbours in index order and of random
// pairs, random points over and around the wafer, the 2D plot's raster, and points far off.
std::vector<Point> queriesFor(const wafer& w, float reach, float rasterStep, std::mt19937& rng) {
  std::vector<Point> q;
  const int n = w.siteCount();
  const int stride = std::max(1, n / 400);
  float xMax = -kInf, yMin = kInf;
  for (int k = 1; k <= n; ++k) xMax = std::max(xMax, w.siteX(k)), yMin = std::min(yMin, w.siteY(k));
  for (int k = 1; k <= n; k += stride) {
    const float x = w.siteX(k), y = w.siteY(k);
    q.push_back({x, y});
    q.push_back({std::nextafter(x, kInf), y});
    q.push_back({x, std::nextafter(y, -kInf)});
    if (k < n) q.push_back({(x + w.siteX(k + 1)) / 2, (y + w.siteY(k + 1)) / 2});
  }
  if (n >= 1) {
    std::uniform_int_distribution<int> anySite(1, n);
    for (int i = 0; i < 200; ++i) {
      const int a = anySite(rng), b = anySite(rng);
      q.push_back({(w.siteX(a) + w.siteX(b)) / 2, (w.siteY(a) + w.siteY(b)) / 2});
    }
  }
  std::uniform_real_distribution<float> around(-1.3f * reach, 1.3f * reach);
  for (int i = 0; i < 400; ++i) q.push_back({around(rng), around(rng)});
  const RasterSetup raster = SetUpRaster(w.test_diam, rasterStep, w.test_diam);
  for (int j = 0; j <= 2 * raster.n; ++j) {
    for (int i = 0; i <= 2 * raster.n; ++i) {
      q.push_back({raster.step * static_cast<float>(raster.n - i), raster.step * static_cast<float>(raster.n - j)});
    }
  }
  // Beyond the outermost sites by about the start distance: the last site inside it or not.
  const float start = 3.0f * w.WaferOrigRad;
  for (int k = 1; k <= n; ++k) {
    if (!(w.siteX(k) == xMax || w.siteY(k) == yMin)) continue;
    for (const float f : {0.9999f, 1.0f, 1.0001f}) {
      q.insert(q.end(), {{w.siteX(k) + f * start, w.siteY(k)}, {w.siteX(k), w.siteY(k) - f * start}});
    }
  }
  for (const float f : {1.5f, 2.0f, 2.9f, 3.0f, 3.1f, 10.0f, 1e6f}) {
    q.insert(q.end(), {{f * reach, 0}, {0, -f * reach}, {-f * reach, f * reach}});
  }
  q.insert(q.end(), {{1e30f, -1e30f}, {-3.4e38f, 3.4e38f}, {kNaN, 0}, {0, kInf}, {-kInf, kNaN}});
  return q;
}

struct MapCase {
  const char* name;
  std::function<wafer(std::mt19937&)> make;
  float reach = 150;         // half the span of the query points
  float rasterStep = 7.35f;  // n = 22: 45 × 45 raster points
};

void PrintTo(const MapCase& c, std::ostream* out) { *out << c.name; }

class IndexMatchesScan : public ::testing::TestWithParam<MapCase> {};

TEST_P(IndexMatchesScan, AtEveryQueryPoint) {
  const MapCase& c = GetParam();
  std::mt19937 rng(20240611);
  const wafer w = c.make(rng);
  expectIndexMatchesScan(w, queriesFor(w, c.reach, c.rasterStep, rng));
}

// Uniform over the test circle.
std::vector<Site> randomDisc(int n, std::mt19937& rng, float radius = 147) {
  std::uniform_real_distribution<float> unit(-1, 1);
  std::vector<Site> sites;
  while (static_cast<int>(sites.size()) < n) {
    const float x = unit(rng), y = unit(rng);
    if (x * x + y * y <= 1) sites.push_back({radius * x, radius * y, 100 + 10 * unit(rng)});
  }
  return sites;
}

std::function<wafer(std::mt19937&)> randomMap(int n, float waferOrigRad = 150) {
  return [=](std::mt19937& rng) { return mapOf(randomDisc(n, rng), waferOrigRad); };
}

// On a quarter-millimetre lattice: exact ties and shared positions everywhere.
wafer latticeMap(std::mt19937& rng) {
  std::uniform_int_distribution<int> step(-80, 80);
  std::vector<Site> sites;
  for (int k = 0; k < 3000; ++k) sites.push_back({step(rng) * 0.25f, step(rng) * 0.25f, static_cast<float>(k % 17)});
  return mapOf(sites);
}

// Every position two or three times, with different values, in shuffled order.
wafer duplicatesMap(std::mt19937& rng) {
  std::vector<Site> sites;
  for (const Site& s : randomDisc(700, rng)) {
    const int copies = 2 + static_cast<int>(rng() % 2);
    for (int c = 0; c < copies; ++c) sites.push_back({s.x, s.y, s.v + static_cast<float>(c)});
  }
  std::shuffle(sites.begin(), sites.end(), rng);
  return mapOf(sites);
}

// Rings of a polar map, mirrored into all eight octants so that distances from the centre
// and from the axes tie exactly; numbered ring by ring and by angle, or shuffled.
wafer polarMap(int rings, bool shuffled, std::mt19937& rng) {
  std::vector<Site> sites{{0, 0, 50}};
  for (int ring = 1; ring <= rings; ++ring) {
    const double r = 147.0 * ring / rings;
    const int perOctant = ring;
    std::set<std::pair<float, float>> seen;
    std::vector<Site> onRing;
    for (int k = 0; k <= perOctant; ++k) {
      const double a = std::atan(1.0) * k / perOctant;
      const auto c = static_cast<float>(r * std::cos(a)), s = static_cast<float>(r * std::sin(a));
      const std::pair<float, float> images[] = {{c, s}, {s, c}, {-s, c}, {-c, s}, {-c, -s}, {-s, -c}, {s, -c}, {c, -s}};
      for (const auto& [x, y] : images) {
        if (seen.insert({x, y}).second) onRing.push_back({x, y, static_cast<float>(50 + ring + k % 3)});
      }
    }
    std::sort(onRing.begin(), onRing.end(),
              [](const Site& a, const Site& b) { return std::atan2(a.y, a.x) < std::atan2(b.y, b.x); });
    sites.insert(sites.end(), onRing.begin(), onRing.end());
  }
  if (shuffled) std::shuffle(sites.begin() + 1, sites.end(), rng);
  return mapOf(sites);
}

// A square grid of the given pitch clipped to the test circle, row by row or shuffled.
wafer cartesianMap(float pitch, bool shuffled, std::mt19937& rng) {
  std::vector<Site> sites;
  const int half = static_cast<int>(147 / pitch);
  for (int j = half; j >= -half; --j) {
    for (int i = -half; i <= half; ++i) {
      const float x = pitch * static_cast<float>(i), y = pitch * static_cast<float>(j);
      if (x * x + y * y <= 147.0f * 147.0f) sites.push_back({x, y, static_cast<float>((i * 7 + j * 3) % 11)});
    }
  }
  if (shuffled) std::shuffle(sites.begin(), sites.end(), rng);
  return mapOf(sites);
}

// Sites in three clusters, so that whole rows and columns of the grid between them are
// empty and some rows hold sites on both sides of a gap.
wafer clustersMap(std::mt19937& rng) {
  std::vector<Site> sites;
  for (const Point centre : {Point{-90, -60}, Point{90, 60}, Point{90, -60}}) {
    for (const Site& s : randomDisc(400, rng, 40)) sites.push_back({s.x + centre.x, s.y + centre.y, s.v});
  }
  return mapOf(sites);
}

// The given sites near the centre, with twelve far sites on a ring around them.
std::function<wafer(std::mt19937&)> nearCentre(std::vector<Site> sites) {
  for (int k = 0; k < 12; ++k) {
    const double a = std::atan(1.0) * k * 2 / 3;
    sites.push_back({static_cast<float>(40 * std::cos(a)), static_cast<float>(40 * std::sin(a)), 10.0f + k});
  }
  return [=](std::mt19937&) { return mapOf(sites); };
}

// Sites 5 mm from the centre whose sums of squares differ in the last bit (25 and
// 25 + 2^-48, from an offset of 2^-24) while their roots are both exactly 5: ties that
// only the roots show, settled by index. The first ones listed have the larger sums.
std::function<wafer(std::mt19937&)> rootsAlike(int count) {
  const float t = 0x1p-24f;
  const std::vector<Site> alike = {{5, t, 1}, {0, -5, 2}, {t, 5, 3}, {-5, 0, 4}, {-t, -5, 5}, {5, 0, 6}};
  return nearCentre(std::vector<Site>(alike.begin(), alike.begin() + count));
}

// From the centre, site 4 is nearer than site 5 (sums 24.99999873 and 24.99999880) while
// their single-precision sums order them the other way (25 and 24.9999981): a first pass
// in single precision must not settle which is the fourth nearest.
std::function<wafer(std::mt19937&)> singlePrecisionOrderedOtherwise() {
  return nearCentre({{1, 0, 1}, {0, 1, 2}, {-1, 0, 3}, {0x1.cdec98p+1f, 0x1.baf95cp+1f, 40},
                     {0x1.cdec9ap+1f, 0x1.baf95ap+1f, 50}});
}

wafer lineScanMap(std::mt19937&) {
  std::vector<Site> sites;
  for (int i = -49; i <= 49; ++i) sites.push_back({3.0f * static_cast<float>(i), 0, static_cast<float>(i % 5)});
  return mapOf(sites);
}

// A map with a few sites mistyped far off the wafer.
wafer straysMap(std::mt19937& rng) {
  std::vector<Site> sites = randomDisc(4096, rng);
  sites.insert(sites.begin() + 100, {1e4f, 0, 1});
  sites.insert(sites.end(), {{-5e3f, 2e4f, 2}, {0, -1e6f, 3}});
  return mapOf(sites);
}

wafer tinyMap(std::mt19937& rng) {
  std::vector<Site> sites = randomDisc(500, rng, 1e-36f);
  sites.push_back({1e-44f, -1e-45f, 1});  // subnormal
  return mapOf(sites, 1e-36f);
}

// Differences of these coordinates overflow to infinity.
wafer hugeMap(std::mt19937& rng) { return mapOf(randomDisc(500, rng, 3e38f), 1e38f); }

wafer withSiteAt(wafer w, int16_t k, float x, float y) {
  w.OverwriteGridValue(k, x, y, w.siteValue(k));
  return w;
}

std::function<wafer(std::mt19937&)> fixed(const std::vector<Site>& sites) {
  return [=](std::mt19937&) { return mapOf(sites); };
}
std::function<wafer(std::mt19937&)> polar(int rings, bool shuffled) {
  return [=](std::mt19937& rng) { return polarMap(rings, shuffled, rng); };
}
std::function<wafer(std::mt19937&)> cartesian(float pitch, bool shuffled) {
  return [=](std::mt19937& rng) { return cartesianMap(pitch, shuffled, rng); };
}
std::function<wafer(std::mt19937&)> withSite(int16_t k, float x, float y) {
  return [=](std::mt19937& rng) { return withSiteAt(mapOf(randomDisc(200, rng)), k, x, y); };
}

// Raster steps: 1.5 mm is the finest raster (201 × 201), on the grid points and midpoints
// of the 3 mm grid; 5 mm falls on the centres between four sites of the 10 mm grid.
INSTANTIATE_TEST_SUITE_P(
    SiteIndex, IndexMatchesScan,
    ::testing::Values(
        MapCase{"random_1", randomMap(1)}, MapCase{"random_2", randomMap(2)}, MapCase{"random_3", randomMap(3)},
        MapCase{"random_4", randomMap(4)}, MapCase{"random_5", randomMap(5)}, MapCase{"random_17", randomMap(17)},
        MapCase{"random_121", randomMap(121), 150, 1.5f}, MapCase{"random_1000", randomMap(1000)},
        MapCase{"random_4096", randomMap(4096)}, MapCase{"random_32767", randomMap(32767)},
        MapCase{"five_at_one_position", fixed({{3, 3, 1}, {3, 3, 2}, {3, 3, 3}, {3, 3, 4}, {3, 3, 5}})},
        MapCase{"two_positions", fixed({{3, 3, 1}, {-3, 3, 2}, {3, 3, 3}, {-3, 3, 4}})},
        MapCase{"lattice_with_duplicates", latticeMap, 20},
        MapCase{"duplicate_positions_shuffled", duplicatesMap},
        MapCase{"polar_9_rings", polar(9, false), 150, 1.5f},
        MapCase{"polar_40_rings_shuffled", polar(40, true)},
        MapCase{"cartesian_10mm", cartesian(10, false), 150, 5},
        MapCase{"cartesian_3mm_on_the_finest_raster", cartesian(3, false), 150, 1.5f},
        MapCase{"cartesian_2_5mm_shuffled", cartesian(2.5f, true), 150, 2.5f},
        MapCase{"four_roots_alike_from_unequal_sums", rootsAlike(4)},
        MapCase{"six_roots_alike_from_unequal_sums", rootsAlike(6)},
        MapCase{"single_precision_orders_the_fourth_otherwise", singlePrecisionOrderedOtherwise()},
        MapCase{"clusters_with_empty_rows_and_columns_between", clustersMap},
        MapCase{"line_scan", lineScanMap},
        MapCase{"strays_far_off_the_wafer", straysMap, 2e4f},
        MapCase{"tiny_coordinates", tinyMap, 1e-36f},
        MapCase{"huge_coordinates", hugeMap, 2e38f},
        MapCase{"wafer_radius_0", randomMap(1000, 0)},
        MapCase{"wafer_radius_negative", randomMap(200, -5)},
        MapCase{"start_distance_cuts_the_search", randomMap(1000, 1)},
        MapCase{"start_distance_overflows", randomMap(1000, 2e38f)},
        MapCase{"nan_wafer_radius", randomMap(200, kNaN)},
        MapCase{"infinite_wafer_radius", randomMap(200, kInf)},
        MapCase{"nan_site", withSite(7, kNaN, 0)},
        MapCase{"infinite_site", withSite(9, 5, -kInf)}),
    [](const auto& info) { return std::string(info.param.name); });

// Enough points to be cut into parts for several threads: every point gets the answer
// it gets alone, whichever part it fell into.
TEST(Interpolation, ManyPointsAtOnceAreEachPointsOwnValue) {
  std::mt19937 rng(7);
  const wafer w = randomMap(4096)(rng);
  std::uniform_real_distribution<float> along(-160, 160);
  constexpr std::size_t kCount = 100'003;
  std::vector<float> xs(kCount), ys(kCount), values(kCount);
  for (std::size_t i = 0; i < kCount; ++i) xs[i] = along(rng), ys[i] = along(rng);
  const Interpolator interpolate(w);
  interpolate.atPoints(xs.data(), ys.data(), kCount, values.data());
  int mismatches = 0;
  for (std::size_t i = 0; i < kCount; ++i)
    if (std::bit_cast<uint32_t>(values[i]) != std::bit_cast<uint32_t>(interpolate(xs[i], ys[i])) &&
        ++mismatches <= 5)
      ADD_FAILURE() << "point " << i << " at (" << xs[i] << ", " << ys[i] << ")";
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace delvaris
