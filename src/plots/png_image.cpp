#include "plots/png_image.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace delvaris {

namespace {

constexpr size_t kMostColours = 256;
constexpr size_t kIdatBytes = size_t{1} << 20;  // one IDAT chunk at most; readers stream them

// PNG numbers are four bytes, most significant first.
void bigEndian(unsigned char* at, uint32_t v) {
  for (int k = 0; k < 4; ++k) at[k] = static_cast<unsigned char>(v >> (24 - 8 * k));
}

void putU32(std::string& out, uint32_t v) {
  unsigned char bytes[4];
  bigEndian(bytes, v);
  out.append(reinterpret_cast<const char*>(bytes), 4);
}

void putChunk(std::string& out, const char (&type)[5], const unsigned char* data, size_t length) {
  putU32(out, static_cast<uint32_t>(length));
  const size_t start = out.size();
  out.append(type, 4);
  if (length > 0) out.append(reinterpret_cast<const char*>(data), length);
  const auto* typed = reinterpret_cast<const Bytef*>(out.data() + start);
  putU32(out, static_cast<uint32_t>(crc32(0, typed, static_cast<uInt>(length + 4))));
}

uint32_t rgbOf(uint32_t pixel) { return pixel & 0xffffffu; }

// The picture's colours in the order they first appear and each pixel's place among
// them, or false when there are more than a palette holds. Open addressing over a table
// twice the palette's size, looked up once for each run of one colour.
class Palette {
 public:
  bool index(const PixelRows& p, std::vector<unsigned char>& rows) {
    const int width = p.width;
    rows.resize((static_cast<size_t>(width) + 1) * static_cast<size_t>(p.height));
    slots_.fill(kEmpty);
    unsigned char* out = rows.data();
    for (int y = 0; y < p.height; ++y) {
      const uint32_t* row = p.pixels + static_cast<std::ptrdiff_t>(y) * p.stride;
      *out++ = 0;  // filter: none, as advised for palette pictures
      for (int x = 0; x < width;) {
        const uint32_t c = rgbOf(row[x]);
        const int found = place(c);
        if (found < 0) return false;
        int end = x + 1;
        while (end < width && rgbOf(row[end]) == c) ++end;
        std::memset(out, found, static_cast<size_t>(end - x));
        out += end - x;
        x = end;
      }
    }
    return true;
  }
  // PLTE's body: red, green, blue of each colour.
  std::vector<unsigned char> entries() const {
    std::vector<unsigned char> bytes;
    for (const uint32_t c : colours_) {
      bytes.push_back(static_cast<unsigned char>(c >> 16));
      bytes.push_back(static_cast<unsigned char>(c >> 8));
      bytes.push_back(static_cast<unsigned char>(c));
    }
    return bytes;
  }

 private:
  static constexpr uint32_t kEmpty = 0xffffffffu;  // no RGB value has its top byte set
  int place(uint32_t c) {
    size_t slot = (c * 2654435761u) >> 23;  // 9 bits: 512 slots
    while (slots_[slot] != kEmpty) {
      if (colours_[slots_[slot]] == c) return static_cast<int>(slots_[slot]);
      slot = (slot + 1) & (slots_.size() - 1);
    }
    if (colours_.size() == kMostColours) return -1;
    slots_[slot] = static_cast<uint32_t>(colours_.size());
    colours_.push_back(c);
    return static_cast<int>(colours_.size() - 1);
  }

  std::array<uint32_t, 2 * kMostColours> slots_{};
  std::vector<uint32_t> colours_;
};

// Full colour: each row filtered with Sub (the difference to the pixel on the left),
// which turns the plots' flat areas into zeros and costs one subtraction a byte.
void rgbRows(const PixelRows& p, std::vector<unsigned char>& rows) {
  const size_t line = static_cast<size_t>(p.width) * 3 + 1;
  rows.resize(line * static_cast<size_t>(p.height));
  for (int y = 0; y < p.height; ++y) {
    const uint32_t* row = p.pixels + static_cast<std::ptrdiff_t>(y) * p.stride;
    unsigned char* out = rows.data() + line * static_cast<size_t>(y);
    *out++ = 1;
    uint32_t left = 0;
    for (int x = 0; x < p.width; ++x) {
      const uint32_t c = row[x];
      *out++ = static_cast<unsigned char>((c >> 16) - (left >> 16));
      *out++ = static_cast<unsigned char>((c >> 8) - (left >> 8));
      *out++ = static_cast<unsigned char>(c - left);
      left = c;
    }
  }
}

std::vector<unsigned char> deflated(const std::vector<unsigned char>& rows, int level) {
  if (rows.size() > UINT32_MAX) throw std::invalid_argument("a picture too large for one PNG");
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("no memory for compressing a picture");
  std::vector<unsigned char> out(deflateBound(&z, static_cast<uLong>(rows.size())));
  z.next_in = const_cast<Bytef*>(rows.data());
  z.avail_in = static_cast<uInt>(rows.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (result != Z_STREAM_END) throw std::runtime_error("a picture could not be compressed");
  return out;
}

}  // namespace

std::string PngBytes(const PixelRows& picture, int dotsPerMeter) {
  if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0)
    throw std::invalid_argument("an empty picture has no PNG");
  std::vector<unsigned char> rows;
  Palette palette;
  const bool indexed = palette.index(picture, rows);
  if (!indexed) rgbRows(picture, rows);
  // Palette rows are a third of full colour and mostly runs: the fastest level loses
  // little there. Full colour keeps a middle level.
  const std::vector<unsigned char> data = deflated(rows, indexed ? 2 : 4);

  std::string out("\x89PNG\r\n\x1a\n", 8);
  unsigned char header[13] = {};
  bigEndian(header, static_cast<uint32_t>(picture.width));
  bigEndian(header + 4, static_cast<uint32_t>(picture.height));
  header[8] = 8;                   // bits per sample or index
  header[9] = indexed ? 3 : 2;     // palette or RGB
  putChunk(out, "IHDR", header, sizeof header);
  if (dotsPerMeter > 0) {
    unsigned char phys[9] = {};
    bigEndian(phys, static_cast<uint32_t>(dotsPerMeter));
    bigEndian(phys + 4, static_cast<uint32_t>(dotsPerMeter));
    phys[8] = 1;  // the unit is the metre
    putChunk(out, "pHYs", phys, sizeof phys);
  }
  if (indexed) {
    const std::vector<unsigned char> plte = palette.entries();
    putChunk(out, "PLTE", plte.data(), plte.size());
  }
  for (size_t at = 0; at < data.size(); at += kIdatBytes)
    putChunk(out, "IDAT", data.data() + at, std::min(kIdatBytes, data.size() - at));
  putChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace delvaris
