#include "plots/png_image.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "plots/in_parallel.h"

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

// Colours in the order they were first met, each with its place among them, up to as
// many as a palette holds. Open addressing over a table twice the palette's size.
class Palette {
 public:
  // The colour's place, added when new; -1 when the palette is full.
  int place(uint32_t c) {
    size_t slot = slotOf(c);
    if (slots_[slot] != kEmpty) return static_cast<int>(slots_[slot]);
    if (colours_.size() == kMostColours) return -1;
    slots_[slot] = static_cast<uint32_t>(colours_.size());
    colours_.push_back(c);
    return static_cast<int>(colours_.size() - 1);
  }
  // The place of a colour the palette holds.
  unsigned char at(uint32_t c) const { return static_cast<unsigned char>(slots_[slotOf(c)]); }
  const std::vector<uint32_t>& colours() const { return colours_; }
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
  // The colour's slot, or the empty slot where it would go.
  size_t slotOf(uint32_t c) const {
    size_t slot = (c * 2654435761u) >> 23;  // 9 bits: 512 slots
    while (slots_[slot] != kEmpty && colours_[slots_[slot]] != c) slot = (slot + 1) & (slots_.size() - 1);
    return slot;
  }

  std::array<uint32_t, 2 * kMostColours> slots_ = [] {
    std::array<uint32_t, 2 * kMostColours> empty{};
    empty.fill(kEmpty);
    return empty;
  }();
  std::vector<uint32_t> colours_;
};

// Calls run(x, end, colour) for each run of one colour in a row.
template <typename Run>
void forRuns(const uint32_t* row, int width, Run&& run) {
  for (int x = 0; x < width;) {
    const uint32_t c = rgbOf(row[x]);
    int end = x + 1;
    while (end < width && rgbOf(row[end]) == c) ++end;
    run(x, end, c);
    x = end;
  }
}

// Row y (> 0) has the same pixels as the row above it: plots repeat rows, and a repeated
// row's work is done once.
bool repeatsRowAbove(const PixelRows& p, int y) {
  const uint32_t* row = p.pixels + static_cast<std::ptrdiff_t>(y) * p.stride;
  return std::memcmp(row, row - p.stride, static_cast<size_t>(p.width) * sizeof(uint32_t)) == 0;
}

// The colours of a band as its rows meet them; false when there are more than a palette
// holds, or when another band has found that the picture has (given up at the next row).
bool collectColours(const PixelRows& p, Palette& palette, std::atomic<bool>& tooMany) {
  for (int y = 0; y < p.height; ++y) {
    if (tooMany.load(std::memory_order_relaxed)) return false;
    if (y > 0 && repeatsRowAbove(p, y)) continue;
    bool full = false;
    const uint32_t* row = p.pixels + static_cast<std::ptrdiff_t>(y) * p.stride;
    forRuns(row, p.width, [&](int, int, uint32_t c) { full = full || palette.place(c) < 0; });
    if (full) {
      tooMany = true;
      return false;
    }
  }
  return true;
}

// One row as PNG samples after its filter byte: each pixel's place in the palette
// (filter none, as advised for palette pictures), or full colour filtered with Sub (the
// difference to the pixel on the left, which turns flat areas into zeros).
unsigned char* indexRow(const uint32_t* row, int width, const Palette& palette, unsigned char* out) {
  *out++ = 0;
  forRuns(row, width, [&](int x, int end, uint32_t c) { std::memset(out + x, palette.at(c), size_t(end - x)); });
  return out + width;
}

unsigned char* rgbRow(const uint32_t* row, int width, unsigned char* out) {
  *out++ = 1;
  uint32_t left = 0;
  for (int x = 0; x < width; ++x) {
    const uint32_t c = row[x];
    *out++ = static_cast<unsigned char>((c >> 16) - (left >> 16));
    *out++ = static_cast<unsigned char>((c >> 8) - (left >> 8));
    *out++ = static_cast<unsigned char>(c - left);
    left = c;
  }
  return out;
}

// A picture is encoded in bands of rows, each compressed on its own and all on as many
// cores as there are: an even number of bands (two cores share them evenly) of about
// kBandPixels, fixed by the picture's size alone, so the file is the same on any machine.
constexpr size_t kBandPixels = size_t{1} << 19;

size_t bandsFor(const PixelRows& p) {
  const size_t pixels = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
  if (pixels < kBandPixels) return 1;
  const size_t even = 2 * ((pixels + 2 * kBandPixels - 1) / (2 * kBandPixels));
  return std::min<size_t>({even, static_cast<size_t>(p.height), 64});
}

PixelRows bandOf(const PixelRows& p, size_t band, size_t bands) {
  const auto row = [&](size_t k) { return static_cast<int>(static_cast<size_t>(p.height) * k / bands); };
  return PixelRows{p.pixels + static_cast<std::ptrdiff_t>(row(band)) * p.stride, p.width, row(band + 1) - row(band),
                   p.stride};
}

struct Band {
  PixelRows pixels;
  Palette colours;
  bool indexed = false;
  std::vector<unsigned char> data;  // raw deflate
  uLong adler = 1;                  // of the band's samples
  size_t samples = 0;               // bytes of samples, filter bytes included
};

// The band's rows as raw deflate, made a few rows at a time (no copy of the whole band
// is held). All but the last band end on a byte boundary with the stream left open, so
// the bands follow one another as one stream.
void deflateBand(Band& band, const Palette* palette, bool last) {
  const PixelRows& p = band.pixels;
  const size_t line = static_cast<size_t>(p.width) * (palette ? 1 : 3) + 1;
  z_stream z{};
  // Palette rows are mostly runs: the fastest level loses little there; full colour keeps
  // a middle level. A smaller hash than the default compresses these pictures as well.
  if (deflateInit2(&z, palette ? 2 : 4, Z_DEFLATED, -15, 6, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("no memory for compressing a picture");
  const int rowsAtOnce = static_cast<int>(std::max<size_t>(1, (size_t{16} << 10) / line));
  std::vector<unsigned char> rows(line * static_cast<size_t>(rowsAtOnce));
  band.data.resize(size_t{8} << 10);
  z.next_out = band.data.data();
  z.avail_out = static_cast<uInt>(band.data.size());
  bool whole = false;
  for (int y = 0; !whole;) {
    if (z.avail_in == 0 && y < p.height) {
      unsigned char* out = rows.data();
      for (const int end = std::min(p.height, y + rowsAtOnce); y < end; ++y) {
        // A row like the one above it, already made in this chunk, is copied.
        if (out != rows.data() && repeatsRowAbove(p, y)) {
          std::memcpy(out, out - line, line);
          out += line;
          continue;
        }
        const uint32_t* row = p.pixels + static_cast<std::ptrdiff_t>(y) * p.stride;
        out = palette ? indexRow(row, p.width, *palette, out) : rgbRow(row, p.width, out);
      }
      const auto made = static_cast<size_t>(out - rows.data());
      band.adler = adler32_z(band.adler, rows.data(), made);
      band.samples += made;
      z.next_in = rows.data();
      z.avail_in = static_cast<uInt>(made);
    }
    if (z.avail_out == 0) {  // more room, where deflate goes on
      const size_t used = band.data.size();
      band.data.resize(used * 2);
      z.next_out = band.data.data() + used;
      z.avail_out = static_cast<uInt>(band.data.size() - used);
    }
    const bool ending = y == p.height;
    const int result = deflate(&z, !ending ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH);
    if (result == Z_STREAM_ERROR) break;
    // A flush is done when deflate has taken everything and has room left over.
    whole = last ? result == Z_STREAM_END : ending && z.avail_in == 0 && z.avail_out > 0;
  }
  band.data.resize(z.total_out);
  deflateEnd(&z);
  if (!whole) throw std::runtime_error("a picture could not be compressed");
}

// The bands' colours, in the order the bands and their rows meet them, make the picture's
// palette, as one pass over the whole picture would. False when together they hold more
// colours than a palette does.
bool joinPalettes(const std::vector<Band>& bands, Palette& joined) {
  for (const Band& band : bands) {
    if (!band.indexed) return false;
    for (const uint32_t c : band.colours.colours())
      if (joined.place(c) < 0) return false;
  }
  return true;
}

// The zlib stream of the bands: its header, the bands one after the other, and the
// check of all their samples.
std::vector<unsigned char> zlibStream(const std::vector<Band>& bands) {
  std::vector<unsigned char> data = {0x78, 0x5e};  // deflate with a 32 KiB window, a fast level
  uLong adler = 1;
  for (const Band& band : bands) {
    data.insert(data.end(), band.data.begin(), band.data.end());
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.samples));
  }
  for (int k = 0; k < 4; ++k) data.push_back(static_cast<unsigned char>(adler >> (24 - 8 * k)));
  return data;
}

}  // namespace

std::string PngBytes(const PixelRows& picture, int dotsPerMeter) {
  if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0)
    throw std::invalid_argument("an empty picture has no PNG");
  std::vector<Band> bands(bandsFor(picture));
  for (size_t k = 0; k < bands.size(); ++k) bands[k].pixels = bandOf(picture, k, bands.size());
  std::atomic<bool> tooMany{false};
  InParallel(bands.size(), [&](size_t k) {
    bands[k].indexed = collectColours(bands[k].pixels, bands[k].colours, tooMany);
  });
  Palette palette;
  const bool indexed = joinPalettes(bands, palette);
  InParallel(bands.size(), [&](size_t k) {
    deflateBand(bands[k], indexed ? &palette : nullptr, k + 1 == bands.size());
  });
  const std::vector<unsigned char> data = zlibStream(bands);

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
