#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace delvaris {

// An opaque picture in memory: rows of 0xAARRGGBB pixels (alpha ignored), `stride`
// pixels apart.
struct PixelRows {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;
};

// The picture as the bytes of a PNG file. Plots use few colours: a picture with at most
// 256 of them is written with a palette, which is smaller and several times faster to
// compress than full colour; others are 8-bit RGB. dotsPerMeter > 0 is written as the
// picture's resolution. Decoded, both give back exactly the pixels given.
std::string PngBytes(const PixelRows& picture, int dotsPerMeter);

}  // namespace delvaris
