/*
 * Looks up one of sixteen fixed colours by number.
 */
#include "plots/palette.h"

namespace delvaris {

Rgb PaletteColour(int index) {
  static constexpr Rgb kPalette[16] = {
      rgb(0, 0, 0),       rgb(0, 0, 128),   rgb(0, 128, 0),   rgb(0, 128, 128),
      rgb(128, 0, 0),     rgb(128, 0, 128), rgb(128, 128, 0), rgb(192, 192, 192),
      rgb(128, 128, 128), rgb(0, 0, 255),   rgb(0, 255, 0),   rgb(0, 255, 255),
      rgb(255, 0, 0),     rgb(255, 0, 255), rgb(255, 255, 0), rgb(255, 255, 255),
  };
  // Keeps the low four bits, so 16 gives entry 0 and -1 gives 15.
  return kPalette[index & 15];
}

}  // namespace delvaris
