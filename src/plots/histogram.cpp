#include "plots/histogram.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/decimal_text.h"
#include "model/rounding.h"
#include "plots/palette.h"

namespace delvaris {

namespace {

constexpr double kSqrtTwoPi = 2.5066282746310002;

double standardNormal(double z) { return std::exp(-0.5 * z * z) / kSqrtTwoPi; }

// The smallest value, or just below it when all values are equal so that the one class
// range is not empty.
float classRangeLow(const wafer& w) {
  if (w.maxi != w.mini) return w.mini;
  const double factor = w.mini >= 0.0f ? 0.9 : 1.1;
  return static_cast<float>(w.mini * factor - 0.001);
}

int16_t toPixels(int16_t twips, float twipsPerPixel) { return roundToInt16(twips / twipsPerPixel); }

// Where the plot goes, in pixels of the surfaces, and how its value range is cut.
struct Frame {
  float x0 = 0, yb = 0, breite = 0, hoehe = 0, laenge = 0, left = 0, top = 0;
  int nb = 1;
  float lo = 0, maxi = 0, classWidth = 0;

  float classEdge(int b) const { return static_cast<float>(static_cast<double>(b) * breite / nb); }
  float bottom() const { return top + hoehe; }
};

// Sites per class 1..nb (index 0 unused). The counts are wider than the 16-bit class
// count on purpose: no class can wrap, whatever the map holds.
std::vector<int32_t> classCounts(const wafer& w, const Frame& fr) {
  std::vector<int32_t> counts(static_cast<std::size_t>(fr.nb) + 1, 0);
  for (int k = 1; k <= w.siteCount(); ++k) {
    const double c = roundHalfEven((static_cast<double>(w.siteValue(k)) - fr.lo) / fr.classWidth + 1);
    // The value at maxi lands one past the last class; a NaN value goes to the first.
    const int b = c >= fr.nb ? fr.nb : (c >= 1 ? static_cast<int>(c) : 1);
    ++counts[static_cast<std::size_t>(b)];
  }
  return counts;
}

// The expected count of a class centred on the mean under the normal distribution.
double centralClassCount(const wafer& w, float classWidth) {
  const float dz = classWidth / w.StdDev / 2.0f / 10.0f;
  double sum = 0;
  for (int j = 0; j <= 10; ++j) sum += standardNormal(j * static_cast<double>(dz));
  return sum * 2 * dz * w.GetNop();
}

// Ticks at round counts, no closer than 20 screen pixels: on paper the same 300 twips.
void drawCountTicks(PlotSurface& histPic, const Frame& fr, int16_t maxHauf, double minGap) {
  const Rgb blue = PaletteColour(kBlue);
  const int step = CountTickStep(maxHauf, fr.hoehe, minGap);
  for (int l = step; l <= maxHauf; l += step) {
    const auto y = static_cast<float>(fr.yb - static_cast<double>(fr.hoehe) * l / maxHauf);
    histPic.Line(fr.x0, y, fr.x0 - fr.laenge, y, blue);
  }
}

void drawBars(PlotSurface& PLOT, const Frame& fr, const std::vector<int32_t>& counts, int16_t maxHauf) {
  const Rgb green = PaletteColour(kGreen);
  const Rgb black = PaletteColour(kBlack);
  for (int b = 1; b <= fr.nb; ++b) {
    const int32_t n = counts[static_cast<std::size_t>(b)];
    if (n <= 0) continue;
    const float x1 = fr.classEdge(b - 1) + fr.left, x2 = fr.classEdge(b) + fr.left;
    const auto y1 = static_cast<float>(fr.bottom() - static_cast<double>(fr.hoehe) * n / maxHauf);
    PLOT.FilledBox(x1, y1, x2, fr.bottom(), green);
    PLOT.Box(x1, y1, x2, fr.bottom(), black);
  }
}

// On screen the ticks hang below the baseline in the background picture, the right edge
// a little longer; on paper they go into the plot itself.
void drawClassTicks(PlotSurface& PLOT, PlotSurface& histPic, const Frame& fr, bool screen) {
  const Rgb blue = PaletteColour(kBlue);
  for (int b = 1; b <= fr.nb; ++b) {
    const float xl = fr.classEdge(b - 1), xr = fr.classEdge(b);
    if (screen) {
      histPic.Line(fr.x0 + xl, fr.yb, fr.x0 + xl, fr.yb + fr.laenge, blue);
      histPic.Line(fr.x0 + xr, fr.yb, fr.x0 + xr, fr.yb + fr.laenge + 2, blue);
    } else {
      PLOT.Line(fr.left + xl, fr.bottom(), fr.left + xl, fr.bottom() + fr.laenge, blue);
      PLOT.Line(fr.left + xr, fr.bottom(), fr.left + xr, fr.bottom() + fr.laenge, blue);
    }
  }
}

// Markers at the mean and ±1..3 standard deviations that fall inside the plot.
void drawSigmaMarkers(const wafer& w, PlotSurface& PLOT, const Frame& fr, double curveScale,
                      HistogramLabels* labels) {
  const Rgb red = PaletteColour(kRed);
  PLOT.DrawWidth = 2;
  for (int l = -3; l <= 3; ++l) {
    const float value = w.mean + static_cast<float>(l) * w.StdDev;
    const float x = (value - fr.lo) * fr.breite / (fr.maxi - fr.lo);
    if (!(x > 0 && x < fr.breite)) continue;
    const double f = curveScale * Gauss(w, value);
    PLOT.Line(x + fr.left, static_cast<float>(fr.bottom() - f * fr.hoehe), x + fr.left, fr.bottom() + 40, red);
    if (labels != nullptr) labels->sigmaLeft[static_cast<std::size_t>(l + 3)] = x + 1;
  }
}

// The normal curve pixel by pixel. Where it rises above the top no segment is drawn and
// the curve resumes from the last height it was drawn at.
void drawCurve(const wafer& w, PlotSurface& PLOT, const Frame& fr, double curveScale) {
  const Rgb red = PaletteColour(kRed);
  double f0 = curveScale * Gauss(w, fr.lo);
  for (int p = 1; p <= fr.breite; ++p) {
    const float value = static_cast<float>(p) * (fr.maxi - fr.lo) / fr.breite + fr.lo;
    const double f = curveScale * Gauss(w, value);
    if (f0 <= 1 && f <= 1) {
      PLOT.Line(static_cast<float>(p - 1) + fr.left, static_cast<float>(fr.bottom() - f0 * fr.hoehe),
                static_cast<float>(p) + fr.left, static_cast<float>(fr.bottom() - f * fr.hoehe), red);
      f0 = f;
    }
  }
}

}  // namespace

int CountTickStep(int maxCount, double axisLength, double minGap) {
  if (maxCount <= 1 || !(axisLength > 0)) return std::max(maxCount, 1);
  const double wanted = minGap * maxCount / axisLength;  // the smallest step that keeps the gap
  for (int decade = 1; decade < maxCount; decade *= 10)
    for (int mantissa : {1, 2, 5})
      if (mantissa * decade >= wanted) return std::min(mantissa * decade, maxCount);
  return maxCount;
}

int HistogramClassCount(float stat_resol, int breite) {
  const float wanted = stat_resol * static_cast<float>(breite - 1) + 1.0f;
  if (!(wanted >= 1.0f)) return 1;  // also NaN
  const double n = roundHalfEven(wanted);
  return n >= kMaxHistogramClasses ? kMaxHistogramClasses : static_cast<int>(n);
}

void Statistic(wafer& w, PlotSurface& PLOT, PlotSurface& histPic, HistogramLabels* labels, int16_t x0, int16_t y0,
               int16_t breite, int16_t hoehe, float stat_resol, int16_t laenge, int16_t left, int16_t top,
               const NumberLocale& locale) {
  const bool screen = !PLOT.isPrinter();
  if (!screen) {
    x0 = toPixels(x0, PLOT.TwipsPerPixelX);
    breite = toPixels(breite, PLOT.TwipsPerPixelX);
    left = toPixels(left, PLOT.TwipsPerPixelX);
    y0 = toPixels(y0, PLOT.TwipsPerPixelY);
    hoehe = toPixels(hoehe, PLOT.TwipsPerPixelY);
    laenge = toPixels(laenge, PLOT.TwipsPerPixelY);
    top = toPixels(top, PLOT.TwipsPerPixelY);
    PLOT.FillColor = PaletteColour(kGreen);
  }
  PLOT.DrawWidth = 1;

  Frame fr;
  fr.x0 = x0, fr.breite = breite, fr.hoehe = hoehe, fr.laenge = laenge, fr.left = left, fr.top = top;
  fr.yb = static_cast<float>(y0 + hoehe);
  fr.lo = classRangeLow(w);
  fr.maxi = w.maxi;
  fr.nb = HistogramClassCount(stat_resol, breite);
  fr.classWidth = (w.maxi - fr.lo) / static_cast<float>(fr.nb);
  // Only a positive, finite class width cuts the values into classes; a broken value
  // range (maxi not above lo, infinities) counts nothing and draws no curve.
  const bool classesUsable = std::isfinite(fr.classWidth) && fr.classWidth > 0;
  const bool enoughSites = w.GetNop() > 3;

  std::vector<int32_t> counts(static_cast<std::size_t>(fr.nb) + 1, 0);
  if (enoughSites) {
    w.GaussMax = 1;
    if (classesUsable) counts = classCounts(w, fr);
    w.maxHauf = roundToInt16(*std::max_element(counts.begin(), counts.end()));
  }
  // A spread too small for a Single scale (a denormal StdDev) gets no curve either.
  bool withCurve = classesUsable && std::isfinite(w.StdDev) && w.StdDev != 0;
  const double G = withCurve ? centralClassCount(w, fr.classWidth) : 0;
  withCurve = withCurve && std::isfinite(static_cast<float>(G / 0.4));
  if (withCurve) {
    if (w.maxHauf < G) w.maxHauf = roundToInt16(G);
    w.GaussMax = static_cast<float>(G / 0.4);
  }
  const double minTickGap = screen ? kCountTickGapPixels : kCountTickGapTwips / PLOT.TwipsPerPixelY;
  if (w.maxHauf > 0) drawCountTicks(histPic, fr, w.maxHauf, minTickGap);
  if (!enoughSites || w.maxHauf <= 0) return;

  if (screen && labels != nullptr) {
    labels->lblXY[1] = FormatPattern(w.maxHauf, "0", locale);
    labels->lblXY[2] = FormatPattern(fr.lo, "0.0", locale);
    labels->lblXY[3] = FormatPattern(w.maxi, "0.0", locale);
  }
  drawBars(PLOT, fr, counts, w.maxHauf);
  drawClassTicks(PLOT, histPic, fr, screen);
  if (screen) {
    histPic.Refresh();
    PLOT.Refresh();
  }
  if (!withCurve) return;

  const double curveScale = static_cast<double>(w.GaussMax) / w.maxHauf;
  drawSigmaMarkers(w, PLOT, fr, curveScale, screen ? labels : nullptr);
  PLOT.DrawWidth = screen ? 2 : 4;
  drawCurve(w, PLOT, fr, curveScale);
  if (screen) PLOT.Refresh();
  PLOT.DrawWidth = 1;
}

double Gauss(const wafer& w, double x) {
  // With no spread every value but the mean itself lies infinitely far out.
  if (w.StdDev == 0) return standardNormal(x == w.mean ? 0.0 : std::numeric_limits<double>::infinity());
  return standardNormal((x - w.mean) / w.StdDev);
}

}  // namespace delvaris
