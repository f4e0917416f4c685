#pragma once

#include <cstdint>

namespace delvaris {

// A colour as 0xRRGGBB.
using Rgb = uint32_t;

constexpr Rgb rgb(unsigned r, unsigned g, unsigned b) { return (r << 16) | (g << 8) | b; }
constexpr unsigned red(Rgb c) { return (c >> 16) & 0xFF; }
constexpr unsigned green(Rgb c) { return (c >> 8) & 0xFF; }
constexpr unsigned blue(Rgb c) { return c & 0xFF; }

// The classic 16-colour text-mode palette the plots pick their colours from.
Rgb PaletteColour(int index);

enum PaletteIndex : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// The two system colours the windows use: the normal window background (button face)
// and the system colour with index 0 (scroll bar).
inline constexpr Rgb kButtonFace = rgb(240, 240, 240);
inline constexpr Rgb kScrollBarColour = rgb(200, 200, 200);

}  // namespace delvaris
