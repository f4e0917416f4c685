/*
 * Draws the blocks of a printed wafer page: header and footer rows, information blocks, legends
 * and the plots in a small and a full size. The public plot methods pick a size and hand over to
 * one shared routine per kind, which draws a titled frame and the text and sketches around the
 * plot, then calls the plot function for the picture itself. The routines share one surface whose
 * font, pen, colours and scale mode persist between calls. Layout is worked out in page twips;
 * some steps switch the surface to pixels, and ResetPrinter brings it back, so the place of each
 * reset matters.
 */
#include "print/print_wafer.h"

#include <cmath>

#include "model/decimal_text.h"
#include "model/number_text.h"
#include "model/rounding.h"
#include "model/text_encoding.h"
#include "plots/d1_plot.h"
#include "plots/d2_contour.h"
#include "plots/d2_plot.h"
#include "plots/d3_plot.h"
#include "plots/histogram.h"
#include "plots/palette.h"
#include "plots/value_scale.h"

namespace delvaris {

namespace {

constexpr Rgb kFrameGrey = rgb(64, 64, 64);
constexpr const char* kSigma = "σ";

// The class range's low end of the histogram: the smallest value, or just below it when
// all values are equal (as the histogram itself cuts its classes).
float histogramLow(const wafer& w) {
  if (w.maxi != w.mini) return w.mini;
  // The factor moves the value away from zero on the negative side, so the result lies below mini
  // for either sign: 10 gives 8.999, -10 gives -11.001 and 0 gives -0.001. This keeps the span
  // that histo divides by from being zero when the values are equal.
  const double factor = w.mini >= 0.0f ? 0.9 : 1.1;
  return static_cast<float>(w.mini * factor - 0.001);
}

// Takes degrees. The conversion to radians is done in float with the caller's pi, and just the
// sine itself in double.
float sinDeg(float deg, float pi) { return static_cast<float>(std::sin(static_cast<double>(deg * pi / 180.0f))); }
float cosDeg(float deg, float pi) { return static_cast<float>(std::cos(static_cast<double>(deg * pi / 180.0f))); }

// The sum is formed in double and narrowed in one place by roundToInt16, because the plot
// functions take their corner as 16-bit twips.
int16_t at(int16_t base, int offset) { return roundToInt16(static_cast<double>(base) + offset); }

// Captions of the information blocks stand at 120 twips into the frame, values at 1080;
// a value may take the room up to the same margin before the frame's right edge.
constexpr float kCaptionX = 120, kValueX = 1080, kCaptionWidth = 975;
// 2775 is the frame width of the remarks, size and statistics blocks, which leaves 2775 - 1080 -
// 120 = 1575 twips for a value.
constexpr float kValueWidth = 2775 - kValueX - kCaptionX;

// Axis numbers end this far left of their axis and start no nearer the frame than kFrameInset.
constexpr float kAxisGap = 20, kFrameInset = 20;
// The arm of the blue "+" marks of the 1D plot; the top one stands on the box's corner.
constexpr float kPlusArm = 45;
// The position numbers under the 1D plot stand 750 twips apart or more.
constexpr float kPositionWidth = 700;

}  // namespace

PrintWafer::PrintWafer(PlotSurface& printer, const NumberLocale& locale, Prompter& prompter)
    : p_(printer), locale_(locale), prompter_(prompter), pi_(4.0f * std::atan(1.0f)) {}

// Sets the baseline the blocks start from: twips as the unit, Arial 8, a black pen one wide and a
// white fill. Text measured or placed after a change of font or scale mode depends on this call
// having put both back.
void PrintWafer::ResetPrinter() {
  p_.FontTransparent = true;
  p_.Font = PlotFont{"Arial", 8, false, false};
  p_.ScaleMode = 1;
  p_.DrawWidth = 1;
  p_.DrawStyle = 0;
  p_.FillStyle = 0;
  p_.FillColor = PaletteColour(kWhite);
  p_.ForeColor = PaletteColour(kBlack);
}

std::string PrintWafer::number(float v, std::string_view pattern) const { return FormatSignificant(v, pattern, locale_); }

// The meaning of x follows the alignment: for text 300 wide and x = 1000, printing starts at 1000
// for left, 700 for right and 850 for centre. The width is taken from the fitted text, not the
// original, so a shortened text still ends or centres where it should. Position and maxWidth are
// in the surface's current unit, which is pixels when legendRows calls.
void PrintWafer::cell(std::string_view text, float x, float y, float maxWidth, CellAlign align, int colour) {
  const std::string shown = FitText(p_, text, maxWidth, align);
  const float width = p_.TextWidth(shown);
  p_.ForeColor = PaletteColour(colour);
  p_.FontTransparent = true;
  p_.CurrentX = align == CellAlign::Left ? x : align == CellAlign::Right ? x - width : x - width / 2;
  p_.CurrentY = y;
  p_.Print(shown);
  p_.ForeColor = PaletteColour(kBlack);
}

// The frame's top edge lies one title height below y and leaves a gap for the title.
void PrintWafer::titledFrame(float x, float y, BlockSize size, std::string_view title) {
  // The reset comes before the measuring, since the title's height and width depend on the font in
  // force.
  ResetPrinter();
  p_.DrawWidth = 3;
  const float th = p_.TextHeight(title);
  const float tw = p_.TextWidth(title);
  const float top = y + th, bottom = y + th + size.height, right = x + size.width;
  // The outline starts 100 twips right of the top-left corner and runs left, down, right, up and
  // back to x + tw + 200. Each LineTo goes on from the last end point, so the order can't change.
  // The title starts at x + 150, which leaves 50 twips of gap on either side of it.
  p_.Line(x + 100, top, x, top, kFrameGrey);
  p_.LineTo(x, bottom, kFrameGrey);
  p_.LineTo(right, bottom, kFrameGrey);
  p_.LineTo(right, top, kFrameGrey);
  p_.LineTo(x + tw + 200, top, kFrameGrey);
  p_.ForeColor = PaletteColour(kBlack);
  p_.CurrentX = x + 150;
  // The text begins half its height below y, so its middle falls on the frame's top edge at y +
  // th.
  p_.CurrentY = y + th / 2;
  p_.Print(title);
}

void PrintWafer::headerRow(int16_t left, int16_t width, float textY, float lineY, std::string_view l,
                           std::string_view c, std::string_view r, bool line) {
  ResetPrinter();
  // Each cell gets a third of the row as its room, for example 4725 twips in a row 14175 wide.
  const auto maxWidth = static_cast<float>(roundHalfEven(width / 3.0));
  cell(l, left + 360.0f, textY, maxWidth, CellAlign::Left);
  cell(c, static_cast<float>(roundHalfEven((width - 720) / 2.0 + left)), textY, maxWidth, CellAlign::Centre);
  cell(r, static_cast<float>(left + width - 360), textY, maxWidth, CellAlign::Right);
  if (line) {
    p_.DrawWidth = 4;
    p_.Line(left, lineY, static_cast<float>(left + width), lineY, PaletteColour(kBlack));
  }
  ResetPrinter();
}

// In the header the text stands above its line, at 120 and 500 twips below top. The footer turns
// this round, with the line at top and the text 200 below it.
void PrintWafer::Print_Header(int16_t left, int16_t top, int16_t width, std::string_view l, std::string_view c,
                              std::string_view r, bool line) {
  headerRow(left, width, top + 120.0f, top + 500.0f, l, c, r, line);
}

void PrintWafer::Print_Footer(int16_t left, int16_t top, int16_t width, std::string_view l, std::string_view c,
                              std::string_view r, bool line) {
  headerRow(left, width, top + 200.0f, top, l, c, r, line);
}

void PrintWafer::DrawWaferRemarks(const wafer& w, int16_t left, int16_t top) {
  titledFrame(left, top, kRemarksBlock, "Wafer Remarks ");
  const std::pair<const char*, const std::string*> rows[] = {
      {"Operator ID:", &w.operator_}, {"FAB Name:", &w.fab},   {"Equip Info:", &w.equip}, {"Wafer ID:", &w.wafer_},
      {"Lot:", &w.lot},               {"Meas. Equip:", &w.meq}, {"Special:", &w.special}};
  float y = top + 360.0f;
  for (const auto& [label, value] : rows) {
    cell(label, left + kCaptionX, y, kCaptionWidth, CellAlign::Left);
    // The cut to 15 characters comes before the conversion, so it can't split a multi-byte UTF-8
    // character. The cell then fits the result to the width of the value column.
    cell(TextToUtf8(LeadingChars(*value, 15)), left + kValueX, y, kValueWidth, CellAlign::Left);
    y += 240;
  }
  ResetPrinter();
}

void PrintWafer::DrawWaferSize(const wafer& w, int16_t left, int16_t top) {
  titledFrame(left, top, kSizeBlock, "Wafer Size ");
  // A flat_ratio of exactly 1 stands for a notch. The sketch makes the same test, so the two must
  // change together or the text and the drawing will disagree.
  const std::pair<const char*, std::string> rows[] = {
      {"Wafer Diam:", number(w.WafDiam, "00.00") + " mm"},
      {"Test Diam:", number(w.test_diam, "00.00") + " mm"},
      {"No. Sites:", StrText(static_cast<float>(w.GetNop()))},
      {"Style:", w.flat_ratio == 1.0f ? "Notch" : "Flat"}};
  float y = top + 360.0f;
  for (const auto& [label, value] : rows) {
    cell(label, left + kCaptionX, y, kCaptionWidth, CellAlign::Left);
    cell(value, left + kValueX, y, kValueWidth, CellAlign::Left);
    y += 240;
  }
  ResetPrinter();
}

void PrintWafer::DrawWaferStatistics(const wafer& w, int16_t left, int16_t top) {
  titledFrame(left, top, kStatisticsBlock, "Wafer Statistics ");
  // The variation is the range relative to the sum of both extremes: 90 and 110 give 20 / 200,
  // printed as 10 %. Extremes that cancel out would divide by zero, so they give 0 instead.
  const float sum = w.mini + w.maxi;
  const float hiLo = sum == 0 ? 0.0f : std::fabs((w.maxi - w.mini) / sum) * 100;
  // Each row carries its own offset, so the order in the vector doesn't matter. The unlabelled
  // spread row is added last yet prints at 1320, between the deviation at 1080 and the range at
  // 1560; without it that place stays blank.
  struct Row {
    int offset;
    const char* label;
    std::string value;
  };
  std::vector<Row> rows = {{360, "Mean:", number(w.mean, "0.00")},
                           {600, "Maximum:", number(w.maxi, "0.00")},
                           {840, "Minimum:", number(w.mini, "0.00")},
                           {1080, "Std. Dev:", number(w.StdDev, "0.00")},
                           {1560, "Range:", number(w.maxi - w.mini, "0.00")},
                           {1800, "Hi/Lo Var:", number(hiLo, "0.00") + " %"},
                           {2040, "Unit:", TextToUtf8(LeadingChars(w.Meas_unit, 15))}};
  // The relative spread means nothing for a mean at or below zero.
  if (w.mean > 0) rows.push_back({1320, "", number(std::fabs(w.StdDev / w.mean) * 100, "0.00") + " %"});
  for (const Row& row : rows) {
    const auto y = static_cast<float>(top + row.offset);
    if (*row.label != '\0') cell(row.label, left + kCaptionX, y, kCaptionWidth, CellAlign::Left);
    cell(row.value, left + kValueX, y, kValueWidth, CellAlign::Left);
  }
  ResetPrinter();
}

// Rows of squares and labels in printer pixels from (x + 210, y + 500).
void PrintWafer::legendRows(float x, float y, float labelOffset, const std::string* labels, const int* colours,
                            const bool* shown, bool sigma) {
  // Distances are turned into whole pixels once, before the scale mode changes, so the rows are
  // evenly spaced. At 2.4 twips per pixel the pitch is 100 pixels and the square 106 wide. Calling
  // this while the surface is already in pixel mode isn't expected, because x and y are page
  // twips.
  const float px = p_.TwipsPerPixelX, py = p_.TwipsPerPixelY;
  const auto ox = static_cast<float>(roundHalfEven((x + 210) / px));
  const auto oy = static_cast<float>(roundHalfEven((y + 500) / py));
  const auto pitch = static_cast<float>(roundHalfEven(240 / py));
  const auto square = static_cast<float>(roundHalfEven(255 / px));
  const auto offset = static_cast<float>(roundHalfEven(labelOffset / px));
  const auto labelWidth = static_cast<float>(roundHalfEven(2000 / px));
  // The surface is still in pixel mode on return; the callers reset it themselves.
  p_.ScaleMode = 3;
  for (int i = 0; i < 10; ++i) {
    // A hidden row keeps its place, because the position comes from i and not from a count of the
    // rows drawn.
    if (!shown[i]) continue;
    const float rowTop = oy + static_cast<float>(i) * pitch;
    p_.ForeColor = PaletteColour(kBlack);
    p_.FillColor = PaletteColour(colours[i]);
    p_.FillStyle = 0;
    p_.DrawStyle = 0;
    p_.DrawWidth = 1;
    // A square is exactly one pitch high, so neighbouring rows touch without a gap.
    const PlotPoint sq[4] = {{PixelOf(ox), PixelOf(rowTop)},
                             {PixelOf(ox + square), PixelOf(rowTop)},
                             {PixelOf(ox + square), PixelOf(rowTop + pitch)},
                             {PixelOf(ox), PixelOf(rowTop + pitch)}};
    p_.Polygon(sq, 4);
    const float labelX = ox + offset;
    cell(labels[i], labelX, rowTop + 0.2f * pitch, labelWidth, CellAlign::Left);
    if (sigma) {
      // The label is fitted a second time with the same arguments as in cell, to learn the width
      // that was really printed. The sigma then follows it at an eighth of the label offset.
      const std::string shownLabel = FitText(p_, labels[i], labelWidth, CellAlign::Left);
      printSigma(labelX + p_.TextWidth(shownLabel) + offset / 8, rowTop, kBlack);
    }
  }
}

// A number on an axis, ending at right and never cut: one wider than its room is set
// smaller instead.
void PrintWafer::axisNumber(const std::string& text, float right, float y, float room, int colour) {
  const float size = p_.Font.size;
  const float width = p_.TextWidth(text);
  // Scales the font by the ratio of room to width: a number 800 wide with room for 400 goes from
  // size 8 to size 4. The width is measured again below, so the right end stays in place after the
  // change.
  if (width > room && width > 0) p_.Font.size = size * room / width;
  p_.ForeColor = PaletteColour(colour);
  p_.FontTransparent = true;
  p_.CurrentX = right - p_.TextWidth(text);
  p_.CurrentY = y;
  p_.Print(text);
  // Puts the size back, or the next axis number would start from the reduced one.
  p_.Font.size = size;
  p_.ForeColor = PaletteColour(kBlack);
}

// The σ letter, in the larger symbol font, raised by a quarter of its height.
void PrintWafer::printSigma(float x, float y, int colour) {
  // The whole font is saved, since both face and size change; the caller may go on measuring or
  // printing in its own font.
  const PlotFont font = p_.Font;
  p_.Font = PlotFont{"Symbol", 14, false, false};
  p_.ForeColor = PaletteColour(colour);
  p_.CurrentX = x;
  p_.CurrentY = y - p_.TextHeight(kSigma) / 4;
  p_.Print(kSigma);
  p_.Font = font;
  p_.ForeColor = PaletteColour(kBlack);
}

void PrintWafer::DrawColoredLegend(const wafer& w, int16_t left, int16_t top) {
  titledFrame(left, top, kLegendBlock, "Legend ");
  const ValueScale scale = ComputeValueScale(w);
  // Ten equal classes run from the highest down. With limits 20 and 10 the step is 1, so the first
  // row reads 19.0 - 20.0 and the last 10.0 - 11.0.
  const float s = (scale.top - scale.bottom) / 10.0f;
  // Finer steps get more decimals, so that neighbouring limits stay distinct: a step of 0.05 would
  // show pairs of equal numbers with just one decimal.
  const char* pattern = s >= 0.1f ? "0.0" : s >= 0.01f ? "0.00" : "0.000";
  std::string labels[10];
  int colours[10];
  bool shown[10];
  for (int k = 1; k <= 10; ++k) {
    const float lo = scale.top - static_cast<float>(k) * s;
    const float hi = scale.top - static_cast<float>(k - 1) * s;
    // On a clipped scale the outer classes are open-ended, so each prints just its inner limit:
    // 19.0 for the first and 11.0 for the last in a scale from 20 to 10.
    if (scale.clipped && k == 1) labels[k - 1] = number(lo, pattern) + " > ";
    else if (scale.clipped && k == 10) labels[k - 1] = " < " + number(hi, pattern);
    else labels[k - 1] = number(lo, pattern) + " - " + number(hi, pattern);
    colours[k - 1] = ClassColours(k);
    shown[k - 1] = true;
  }
  legendRows(left, top, 450, labels, colours, shown, false);
  ResetPrinter();
}

void PrintWafer::sigmaRows(float x, float y, float sigrange) {
  const std::string k = number(sigrange, "0.0");
  // legendRows reads ten entries from each array, so they have that length although three rows are
  // used. Rows 0, 2 and 4 are shown, which leaves a blank row between them; the entries not listed
  // are zero-initialised and therefore hidden.
  std::string labels[10] = {">   " + k, "", "+-  " + k, "", "< - " + k};
  const int colours[10] = {kRed, 0, kGreen, 0, kBlue};
  const bool shown[10] = {true, false, true, false, true};
  legendRows(x, y, 400, labels, colours, shown, true);
}

void PrintWafer::DrawSigmaLegend(int16_t left, int16_t top, float sigrange) {
  titledFrame(left, top, kLegendBlock, "Legend ");
  sigmaRows(left, top, sigrange);
  ResetPrinter();
}

// The small wafer outline with its flat or notch, in printer pixels.
void PrintWafer::sketch(const wafer& w, float x, float y, float phi, float thet) {
  const bool notch = w.flat_ratio == 1.0f;
  titledFrame(x, y, kSketchBlock, notch ? "Notch" : "Flat");
  p_.ScaleMode = 3;
  p_.DrawWidth = 2;
  const float px = p_.TwipsPerPixelX, py = p_.TwipsPerPixelY;
  // The centre and radius are converted from twips by hand, as the surface is now in pixels. The
  // offsets 488 and 800 are also built into the indicator positions of the 1D layouts.
  const float cx = (x + 488) / px, cy = (y + 800) / py;
  const float R = 350 / px;
  // The tilt flattens the circle into an ellipse: thet = 90 keeps the full radius as its
  // half-height, while 30 halves it.
  const float b = R * sinDeg(thet, pi_);
  p_.FillStyle = 0;
  p_.FillColor = PaletteColour(kWhite);
  p_.Circle(cx, cy, R, PaletteColour(kBlack), R == 0 ? 1.0f : b / R);
  // Gives a point on the ellipse, scaled from its centre. Angle 0 points down the page, because y
  // grows downwards, and 90 points to the right.
  auto pointAt = [&](float deg, float scale) {
    return std::pair<float, float>{cx + scale * R * sinDeg(deg, pi_), cy + scale * b * cosDeg(deg, pi_)};
  };
  auto pt = [](std::pair<float, float> p) { return PlotPoint{PixelOf(p.first), PixelOf(p.second)}; };
  const Rgb white = PaletteColour(kWhite), lightRed = PaletteColour(kLightRed);
  // With a white pen and the white fill set above, the polygon wipes out the part of the outline
  // that the red notch or flat then replaces. It has to be drawn before the red lines.
  p_.ForeColor = white;
  if (notch) {
    const auto q1 = pointAt(phi + 10, 4.0f / 3), q2 = pointAt(phi - 10, 4.0f / 3), t = pointAt(phi, 0.8f);
    const PlotPoint poly[5] = {pt(q1), pt(t), pt(q2), pt(q2), pt({q1.first, q2.second})};
    p_.Polygon(poly, 5);
    // The red lines run from the outline at 10 degrees on one side to the tip at 0.8 of the radius
    // and out again on the other side.
    const auto p1 = pointAt(phi + 10, 1), p2 = pointAt(phi - 10, 1);
    p_.Line(p1.first, p1.second, t.first, t.second, lightRed);
    p_.LineTo(p2.first, p2.second, lightRed);
  } else {
    const auto a = pointAt(phi + 35, 1), bb = pointAt(phi - 35, 1);
    // The wiped patch reaches out to 1.25 of the radius. Its outer edge is a straight chord whose
    // middle lies at 1.25 × cos 35° = 1.02 radii, just beyond the arc, so no piece of the arc is
    // left.
    const auto a2 = pointAt(phi + 35, 1.25f), b2 = pointAt(phi - 35, 1.25f);
    const PlotPoint poly[4] = {pt(a), pt(bb), pt(b2), pt(a2)};
    p_.Polygon(poly, 4);
    p_.Line(a.first, a.second, bb.first, bb.second, lightRed);
  }
  ResetPrinter();
}

// Frame, sketch, note, sigma rows, then the plot itself in its rectangle.
void PrintWafer::squarePlot(wafer& w, int16_t left, int16_t top, bool small, std::string_view title, int kind,
                            const std::string& note, bool sigma, float sigrange, float phi, float thet) {
  // The plot itself is left to the caller, which draws it after this returns with the surface back
  // in twips.
  ResetPrinter();
  titledFrame(left, top, small ? kSmallPlotBlock : kFullPlotBlock, title);
  const bool contour = kind == 5;
  // The sketch stands in the column right of the plot. In the small block the plot ends at 120 +
  // 3900 = 4020 and the sketch runs from 4080 to 5055, inside a frame 5175 wide.
  const int sx = small ? 4080 : 9360;
  const int sy = small ? 2880 : contour ? 8040 : 7960;
  sketch(w, left + static_cast<float>(sx), top + static_cast<float>(sy), phi, thet);
  if (!note.empty()) {
    // The note stands 360 twips above the sketch in each of the three cases, so these values must
    // move together with sy.
    const int ny = small ? 2520 : contour ? 7680 : 7600;
    cell(note, left + static_cast<float>(sx), top + static_cast<float>(ny), 935, CellAlign::Left);
  }
  if (sigma && small) {
    // legendRows adds 210 and 500 to its origin; subtracting them here puts the first square at
    // exactly 4030 and 420 within the block. A full-size sigma plot gets no rows from this method.
    sigmaRows(left + 4030.0f - 210.0f, top + 420.0f - 500.0f, sigrange);
    ResetPrinter();
  }
}

namespace {

// The plot rectangle of the square plots inside their block.
struct SquareRect {
  int x, y, w, h;
};
constexpr SquareRect kSmallSquare{120, 240, 3900, 3765};
constexpr SquareRect kFullSquare{240, 360, 8895, 8895};

}  // namespace

void PrintWafer::plot2D(wafer& w, int16_t left, int16_t top, bool small, float resx, bool sigma, float sigrange) {
  // The sketch is given phi 0 and thet 90, a view from straight above: a full circle with its mark
  // at the bottom.
  squarePlot(w, left, top, small, sigma ? "2D Sigma Range Plot" : "2D Plot", sigma ? 3 : 1, "", sigma, sigrange, 0,
             90);
  const SquareRect& r = small ? kSmallSquare : kFullSquare;
  // The plot function is called with the surface in pixel mode, although its rectangle is still
  // passed in page twips.
  p_.ScaleMode = 3;
  D2Plot(w, p_, resx, sigma ? int16_t{1} : kColouredStyle, sigma ? sigrange : 0, false, at(left, r.x), at(top, r.y),
         static_cast<int16_t>(r.w), static_cast<int16_t>(r.h));
  ResetPrinter();
}

void PrintWafer::plot3D(wafer& w, int16_t left, int16_t top, bool small, int16_t style, float resx, float resy,
                        int16_t D3Scale, int16_t alp, int16_t phi, int16_t thet, bool sigma, float sigrange) {
  // The sketch receives the plot's own phi and thet, so it turns and tilts with them. At thet = 35
  // its half-height is about 0.57 of its half-width.
  squarePlot(w, left, top, small, sigma ? "3D Sigma Range Plot" : "3D Plot", sigma ? 4 : 2,
             "Scale: " + StrText(D3Scale), sigma, sigrange, phi, thet);
  const SquareRect& r = small ? kSmallSquare : kFullSquare;
  p_.ScaleMode = 3;
  D3Plot(w, p_, resx, resy, D3Scale, alp, phi, thet, style, sigma ? sigrange : 0, 1, at(left, r.x), at(top, r.y),
         static_cast<int16_t>(r.w), static_cast<int16_t>(r.h));
  ResetPrinter();
}

void PrintWafer::Print_Small_2DPlot(wafer& w, int16_t left, int16_t top, float resx) {
  plot2D(w, left, top, true, resx, false, 0);
}

void PrintWafer::Print_2DPlot(wafer& w, int16_t left, int16_t top, float resx) {
  plot2D(w, left, top, false, resx, false, 0);
}

void PrintWafer::Print_Small_2DSigmaPlot(wafer& w, int16_t left, int16_t top, float resx, float sigrange) {
  plot2D(w, left, top, true, resx, true, sigrange);
}

void PrintWafer::Print_2DSigmaPlot(wafer& w, int16_t left, int16_t top, float resx, float sigrange) {
  plot2D(w, left, top, false, resx, true, sigrange);
}

void PrintWafer::Print_Small_3DPlot(wafer& w, int16_t left, int16_t top, int16_t plotopt, float resx, float resy,
                                    int16_t D3Scale, int16_t alp, int16_t phi, int16_t thet) {
  plot3D(w, left, top, true, plotopt, resx, resy, D3Scale, alp, phi, thet, false, 0);
}

void PrintWafer::Print_3DPlot(wafer& w, int16_t left, int16_t top, int16_t plotopt, float resx, float resy,
                              int16_t D3Scale, int16_t alp, int16_t phi, int16_t thet) {
  plot3D(w, left, top, false, plotopt, resx, resy, D3Scale, alp, phi, thet, false, 0);
}

void PrintWafer::Print_Small_3DSigmaPlot(wafer& w, int16_t left, int16_t top, float resx, float resy,
                                         int16_t D3Scale, int16_t alp, int16_t phi, int16_t thet, float sigrange) {
  // The sigma variants take no plotopt, as their style is fixed to k3DSigma.
  plot3D(w, left, top, true, k3DSigma, resx, resy, D3Scale, alp, phi, thet, true, sigrange);
}

void PrintWafer::Print_3DSigmaPlot(wafer& w, int16_t left, int16_t top, float resx, float resy, int16_t D3Scale,
                                   int16_t alp, int16_t phi, int16_t thet, float sigrange) {
  plot3D(w, left, top, false, k3DSigma, resx, resy, D3Scale, alp, phi, thet, true, sigrange);
}

void PrintWafer::Print_Small_Contour(wafer& w, int16_t left, int16_t top, float Dist, int16_t ExCon, int16_t reso,
                                     int16_t colored) {
  // No switch to pixels follows here, unlike in plot2D: the sketch inside squarePlot ends with a
  // reset, so twips are in force.
  squarePlot(w, left, top, true, "2D Contour Plot", 5, "Interval: " + StrText(Dist) + "%", false, 0, 0, 90);
  // The contour draws in twips.
  D2Contour(w, p_, 1880, Dist, ExCon, reso, colored, 1, prompter_, at(left, 120), at(top, 340), 3900, 3765);
  ResetPrinter();
}

void PrintWafer::Print_Contour(wafer& w, int16_t left, int16_t top, float Dist, int16_t ExCon, int16_t reso,
                               int16_t colored) {
  // Kind 5 sets the sketch and the note 80 twips lower than in the other full-size plots, at 8040
  // and 7680.
  squarePlot(w, left, top, false, "2D Contour Plot", 5, "Interval: " + StrText(Dist) + "%", false, 0, 0, 90);
  D2Contour(w, p_, 4445, Dist, ExCon, reso, colored, 1, prompter_, at(left, 240), at(top, 360), 8895, 8895);
  ResetPrinter();
}

namespace {

// Positions are twips from the block's top-left corner, so that plot1D can run the same steps for
// both sizes. plusPen is a pen width, and d1Y0 and d1Width repeat the height and width of the box.
struct Layout1D {
  int sketchX, sketchY, indiX, indiY, angleX, angleY;
  int boxLeft, boxTop, boxRight, boxBottom;
  int gridY[3], gridX[3];
  int valueRows[5];  // value labels end left of the box
  int posRow, posCentres[5];
  int plusX, plusY, plusPen;
  int d1Y0, d1Width;
};

constexpr Layout1D kSmall1D{4080, 2880, 4568, 3680, 4080, 2520, 720, 780, 3720, 3780, {1530, 2280, 3030},
                            {1470, 2220, 2970}, {687, 1437, 2187, 2937, 3687}, 3900,
                            {720, 1470, 2220, 2970, 3720}, 720, 680, 2, 3000, 3000};
// The same relations hold here: the box is 7920 wide and 8200 high, the vertical lines are 1980
// apart, and the value rows lie 90 twips above their lines.
constexpr Layout1D kFull1D{9360, 4320, 9848, 5120, 9360, 3960, 1080, 800, 9000, 9000, {2850, 4900, 6950},
                           {3060, 5040, 7020}, {710, 2760, 4810, 6860, 8910}, 9200,
                           {1080, 3060, 5040, 7020, 9000}, 1080, 555, 4, 8200, 7920};

}  // namespace

void PrintWafer::plot1D(wafer& w, int16_t left, int16_t top, int16_t angle, bool small) {
  const Layout1D& L = small ? kSmall1D : kFull1D;
  const float x = left, y = top;
  ResetPrinter();
  titledFrame(x, y, small ? kSmallPlotBlock : kFullPlotBlock, small ? "1D Plot" : "1D Plot ");
  sketch(w, x + L.sketchX, y + L.sketchY, 0, 90);

  // The diameter's direction on the sketch, shortened where it meets the flat.
  p_.DrawWidth = 2;
  const Indicator ind = draw_indicator(w, angle, x + L.indiX, y + L.indiY, 400, 0);
  p_.Line(ind.x1, ind.y1, ind.x2, ind.y2, PaletteColour(kGreen));
  const Rgb blue = PaletteColour(kBlue);
  // This plus marks the first end of the diameter; another one above the box's left edge repeats
  // it.
  p_.Line(ind.x1 - 45, ind.y1, ind.x1 + 45, ind.y1, blue);
  p_.Line(ind.x1, ind.y1 - 45, ind.x1, ind.y1 + 45, blue);
  ResetPrinter();
  cell("Angle: " + StrText(angle) + " °", x + L.angleX, y + L.angleY, 935, CellAlign::Left);

  p_.DrawWidth = 2;
  p_.Box(x + L.boxLeft, y + L.boxTop, x + L.boxRight, y + L.boxBottom, blue);
  for (int gy : L.gridY) p_.Line(x + L.boxLeft, y + gy, x + L.boxRight, y + gy, blue);
  for (int gx : L.gridX) p_.Line(x + gx, y + L.boxTop, x + gx, y + L.boxBottom, blue);
  p_.DrawWidth = L.plusPen;
  p_.Line(x + L.plusX - kPlusArm, y + L.plusY, x + L.plusX + kPlusArm, y + L.plusY, blue);
  p_.Line(x + L.plusX, y + L.plusY - kPlusArm, x + L.plusX, y + L.plusY + kPlusArm, blue);
  p_.DrawWidth = 1;

  // The labels run from top to bottom in quarters of the scale: low 10 and maximal 20 give 20,
  // 17.5, 15, 12.5 and 10.
  const float mid = (w.low + w.maximal) / 2;
  const float values[5] = {w.maximal, (mid + w.maximal) / 2, mid, (mid + w.low) / 2, w.low};
  // Keeps the numbers clear of the plus, whose arm reaches 45 twips left of the box. In the small
  // plot they end at 720 - 45 - 20 = 655, which leaves a room of 635.
  const float valueRight = L.boxLeft - kPlusArm - kAxisGap;
  for (int i = 0; i < 5; ++i)
    axisNumber(number(values[i], "0.00"), x + valueRight, y + L.valueRows[i], valueRight - kFrameInset, kBlue);
  const std::string positions[5] = {number(-w.test_diam / 2, "0.00"), number(-w.test_diam / 4, "0.00"), "0",
                                    number(w.test_diam / 4, "0.00"), number(w.test_diam / 2, "0.00")};
  for (int i = 0; i < 5; ++i)
    cell(positions[i], x + L.posCentres[i], y + L.posRow, kPositionWidth, CellAlign::Centre, kBlue);

  // The curve comes last, over the box and grid, and needs pixel mode; the labels above were
  // placed in twips.
  p_.ScaleMode = 3;
  float deltaX = 0;
  D1Plot(w, p_, angle, 0, static_cast<int16_t>(L.d1Y0), deltaX, 0, at(left, L.boxLeft), at(top, L.boxTop),
         static_cast<int16_t>(L.d1Width));
  ResetPrinter();
}

void PrintWafer::Print_Small_1DPlot(wafer& w, int16_t left, int16_t top, int16_t angle) {
  plot1D(w, left, top, angle, true);
}

void PrintWafer::Print_1DPlot(wafer& w, int16_t left, int16_t top, int16_t angle) { plot1D(w, left, top, angle, false); }

void PrintWafer::histo(wafer& w, int16_t left, int16_t top, float stat_resol, bool small) {
  const float x = left, y = top;
  const int x0 = left + (small ? 480 : 720), y0 = top + (small ? 590 : 620);
  const int width = small ? 6615 : 9115, height = small ? 3765 : 8005;
  ResetPrinter();
  titledFrame(x, y, small ? kSmallHistoBlock : kFullPlotBlock, "Histogram ");
  const Rgb blue = PaletteColour(kBlue);
  const float lo = histogramLow(w);
  p_.Box(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x0 + width),
         static_cast<float>(y0 + height), blue);

  // About as many classes as a screen histogram 6615 twips wide, at either size.
  constexpr int kTick = 60;
  const float Px = p_.TwipsPerPixelX;
  const float widthPx = width / Px;
  // The density is per printer pixel, so that density times (widthPx + 1) doesn't depend on
  // resolution or size. With 15 screen twips per pixel and a stat_resol of 0.1 it is (441 - 1) ×
  // 0.1 = 44.
  const float density = (6615 / ScreenTwipsPerPixel - 1) * stat_resol / (widthPx + 1);
  p_.ScaleMode = 3;
  Statistic(w, p_, p_, nullptr, roundToInt16(x0), roundToInt16(y0), roundToInt16(width), roundToInt16(height),
            density, kTick, roundToInt16(x0), roundToInt16(y0), locale_);
  ResetPrinter();

  // The counts end left of the axis ticks, the largest in full however many digits it has.
  const float countRight = static_cast<float>(x0 - kTick) - kAxisGap;
  // In the small block the counts end at 480 - 60 - 20 = 400 twips, which leaves 380 up to the
  // frame inset.
  const float countRoom = countRight - (x + kFrameInset);
  axisNumber(FormatSignificant(w.maxHauf, "0", locale_), countRight, y + (small ? 500 : 530), countRoom, kBlue);
  axisNumber("0", countRight, y + (small ? 4235 : 8540), countRoom, kBlue);
  const float endRow = y + (small ? 4470 : 8740);
  cell(number(lo, "0.0"), static_cast<float>(x0), endRow, 500, CellAlign::Centre, kBlue);
  cell(number(w.maxi, "0.0"), static_cast<float>(x0 + width), endRow, 500, CellAlign::Centre, kBlue);

  const float sigmaRow = y + (small ? 4715 : 9030), sigmaMarkRow = y + (small ? 4700 : 9030);
  const float span = w.maxi - lo;
  for (int l = -3; l <= 3; ++l) {
    // Places mean + l deviations on the value axis in pixels. With lo 10, maxi 20, mean 15 and
    // deviation 2, l = 1 lies at 0.7 of the width, while l = 3 would be 21 and falls outside.
    const float pos = widthPx * (w.mean + static_cast<float>(l) * w.StdDev - lo) / span;
    // Written as a negated test so that a NaN position is skipped as well.
    if (!(pos > 0 && pos < widthPx)) continue;
    // The surface is in twips again, so the pixel position is converted back.
    const float X = x0 + Px * pos;
    const std::string label = l == 0 ? std::string("Mean") : FormatSignificant(static_cast<float>(l), "0", locale_);
    cell(label, X, sigmaRow, 600, CellAlign::Centre, kRed);
    // The label is centred on X and ends half its width to the right; the sigma starts half a
    // width beyond that.
    printSigma(X + p_.TextWidth(FitText(p_, label, 600, CellAlign::Centre)), sigmaMarkRow, kRed);
  }
  ResetPrinter();
}

void PrintWafer::Print_Small_Histo(wafer& w, int16_t left, int16_t top, float stat_resol) {
  histo(w, left, top, stat_resol, true);
}

void PrintWafer::Print_Histo(wafer& w, int16_t left, int16_t top, float stat_resol) {
  histo(w, left, top, stat_resol, false);
}

}  // namespace delvaris
