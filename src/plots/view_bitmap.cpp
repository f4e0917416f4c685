/*
 * Writes a map's remarks, statistics and size as text blocks below a plot of width w and height h,
 * with a program line at the bottom. HeightAdded gives the extra height this text takes, and
 * DrawWaferData arranges the blocks by the same width limits, so the two have to change together.
 * drawBlock lays out a title and its rows, and each text passes through drawText, which fits it to
 * its column.
 */
#include "plots/view_bitmap.h"

#include <cmath>
#include <string>

#include "build_info.h"
#include "model/decimal_text.h"
#include "model/number_text.h"
#include "model/rounding.h"
#include "model/text_encoding.h"

namespace delvaris {

namespace {

constexpr float kTitleWidth = 2775;
constexpr float kCellWidth = 1200;

std::string first15(const std::string& s) { return LeadingChars(s, 15); }

}  // namespace

int viewbitmap::HeightAdded(float widthTwips) {
  // One column, then two with the size block under the remarks, then three side by side.
  if (widthTwips < 4900) return 6600;
  if (widthTwips < 7400) return 4400;
  return 3000;
}

void viewbitmap::Resetbitobj() {
  if (picture_ == nullptr) return;
  // The font is not among the settings put back here; drawBlock and DrawWaferData turn underline
  // and bold off again themselves.
  picture_->FontTransparent = true;
  picture_->ScaleMode = 1;
  picture_->DrawWidth = 1;
  picture_->DrawStyle = 0;
  picture_->FillStyle = 0;
  picture_->FillColor = PaletteColour(kWhite);
  picture_->ForeColor = PaletteColour(kBlack);
}

// Cut from the end until the text fits the width, then drawn in black.
void viewbitmap::drawText(float x, float y, const std::string& text, float width) {
  // Converted before measuring, because the cutting removes whole UTF-8 characters. A width too
  // small for even one character leaves an empty text.
  std::string shown = TextToUtf8(text);
  while (!shown.empty() && picture_->TextWidth(shown) > width) PopLastUtf8Char(shown);
  picture_->ForeColor = PaletteColour(kBlack);
  picture_->CurrentX = x;
  picture_->CurrentY = y;
  picture_->Print(shown);
}

void viewbitmap::drawBlock(float x, float y, const char* title, const char* const* captions,
                           const std::string* values, int rows) {
  picture_->Font.underline = true;
  drawText(x, y, title, kTitleWidth);
  picture_->Font.underline = false;
  for (int i = 0; i < rows; ++i) {
    // Eight rows end 360 + 8 * 240 = 2280 below the title's top, within the 2400 between stacked
    // blocks. A larger row height or a ninth row would run into the next block.
    const float rowY = y + 360 + 240 * static_cast<float>(i);
    drawText(x + 120, rowY, captions[i], kCellWidth);
    drawText(x + 1300, rowY, values[i], kCellWidth);
  }
}

void viewbitmap::DrawWaferData(float w, float h) {
  if (picture_ == nullptr || map_ == nullptr) return;
  Resetbitobj();
  const wafer& m = *map_;
  const int added = HeightAdded(w);

  float remarksX = 100, remarksY = h, statsX = 100, statsY = h, sizeX = 100, sizeY = h;
  if (w < 4900) {
    statsY = h + 2400;
    sizeY = h + 4800;
  } else if (w < 7400) {
    // At w = 6100 the statistics start at 3000, beside the remarks.
    statsX = static_cast<float>(roundHalfEven((w - 100) * 0.5));
    sizeY = h + 2400;
  } else {
    // At w = 10100 the columns start at 100, 3300 and 6600.
    statsX = static_cast<float>(roundHalfEven((w - 100) * 0.33));
    sizeX = static_cast<float>(roundHalfEven((w - 100) * 0.66));
  }

  static const char* const kRemarks[] = {"Operator ID:", "FAB Name:", "Equip Info:", "Wafer ID:",
                                         "Lot:",         "Meas. Equip:", "Special:", "Filename:"};
  const std::string remarks[] = {first15(m.operator_), first15(m.fab), first15(m.equip), first15(m.wafer_),
                                 first15(m.lot),       first15(m.meq), first15(m.special), first15(m.filename)};
  drawBlock(remarksX, remarksY, "Wafer Remarks ", kRemarks, remarks, 8);

  const auto number = [&](float v) { return FormatSignificant(v, "0.00", locale_); };
  const float range = m.maxi - m.mini;
  const float sum = m.mini + m.maxi;
  static const char* const kStatistics[] = {"Mean:", "Maximum:", "Minimum:", "Std. Dev:",
                                            "",      "Range:",   "Hi/Lo Var:", "Unit:"};
  // The row with the empty caption shows the deviation as a percentage of the mean, and stays
  // blank for a mean of 0 or less. Hi/Lo Var is the range over the sum of both extremes: 90 and
  // 110 give 20 / 200, so 10 %. A sum of 0 shows as 0 instead of being divided by.
  const std::string statistics[] = {
      number(m.mean),
      number(m.maxi),
      number(m.mini),
      number(m.StdDev),
      m.mean > 0 ? number(std::fabs(m.StdDev / m.mean) * 100) + " %" : std::string(),
      number(range),
      number(sum != 0 ? std::fabs(range / sum) * 100 : 0.0f) + " %",
      first15(m.Meas_unit)};
  drawBlock(statsX, statsY, "Wafer Statistics", kStatistics, statistics, 8);

  static const char* const kSize[] = {"Wafer Diam:", "Test Diam:", "No. Sites:", "Style:"};
  const std::string size[] = {FormatPattern(m.WafDiam, "00.00", locale_) + " mm",
                              FormatPattern(m.test_diam, "00.00", locale_) + " mm",
                              FormatPattern(m.GetNop(), "0", locale_), m.flat_ratio == 1.0f ? "Notch" : "Flat"};
  drawBlock(sizeX, sizeY, "Wafer Size", kSize, size, 4);

  picture_->Font.bold = true;
  picture_->Font.size = 12;
  // The line starts 400 above the end of the added height. In one column that is 6200, just under
  // the size block, which ends at 4800 + 360 + 4 * 240 = 6120.
  drawText(100, h + static_cast<float>(added) - 400,
           std::string("DELVARIS for Win95/NT ") + build::kVersion, w - 200);
  picture_->Font.bold = false;
  picture_->Font.size = 10;
}

}  // namespace delvaris
