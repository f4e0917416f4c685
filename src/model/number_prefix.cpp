/*
 * Reads numbers out of text independently of the C locale. ParsePlainField8 handles the fixed
 * fields of map files; NumberPrefix takes any text, trying the radix forms first, then a plain
 * digit loop, and last a copy without blanks that goes to from_chars. A shortcut that meets
 * something it does not cover gives up, and for what it accepts it must give the same value as the
 * general path.
 */
#include "model/number_prefix.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>

namespace delvaris {

namespace {

// A CR is not a blank here, so it ends a number.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Walks the text skipping blanks wherever they stand.
class BlankSkippingReader {
 public:
  explicit BlankSkippingReader(std::string_view text) : text_(text) { skip(); }
  bool atEnd() const { return pos_ >= text_.size(); }
  // The '\0' at the end is no digit, sign or letter, so reading loops stop there without an end
  // test of their own.
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }
  void advance() {
    ++pos_;
    skip();
  }
  std::size_t position() const { return pos_; }
  // Takes only a value from position(), which already stands on a character that is not blank, or
  // at the end.
  void rewind(std::size_t pos) { pos_ = pos; }

 private:
  void skip() {
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Reads up to the first character that is no digit of the radix: "FFFF" in 16 gives 65535, "18" in
// 8 gives 1, and no digit at all gives 0. Summing in a double lets long texts lose precision
// instead of wrapping round.
double radixNumber(BlankSkippingReader& in, int radix) {
  double value = 0.0;
  for (;;) {
    const char c = in.peek();
    int digit;
    if (isDigit(c)) {
      digit = c - '0';
    } else if (radix == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (radix == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      break;
    }
    if (digit >= radix) break;
    value = value * radix + digit;
    in.advance();
  }
  return value;
}

// Rough power of ten of a digit string "ddd.ddde[+-]ddd": only its sign matters.
long decimalMagnitude(std::string_view digits) {
  const auto ePos = digits.find('e');
  const std::string_view mantissa = digits.substr(0, ePos);
  long exponent = 0;
  if (ePos != std::string_view::npos) {
    std::size_t i = ePos + 1;
    const bool minus = i < digits.size() && digits[i] == '-';
    if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) ++i;
    // The cap keeps a very long exponent from overflowing the long.
    for (; i < digits.size() && exponent < 100000; ++i) exponent = exponent * 10 + (digits[i] - '0');
    if (minus) exponent = -exponent;
  }
  const auto point = mantissa.find('.');
  const std::size_t intEnd = point == std::string_view::npos ? mantissa.size() : point;
  // Example "0.00123e5": starts at 1, the three zeros before the 1 bring it to -2, and the
  // exponent makes it 3; the value 123 lies just below ten to the 3.
  long position = static_cast<long>(intEnd);  // power of ten just above the first digit
  for (char c : mantissa) {
    if (c == '.') continue;
    if (c != '0') break;
    --position;
  }
  return position + exponent;
}

}  // namespace

// Treats the eight characters as one 64-bit word. "-45.0000" becomes "045.0000", then without its
// point "00450000" with 4 decimals, then 450000 / 10000 = 45, and the sign is put back at the end.
bool ParsePlainField8(const char* field, double& value) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  uint64_t chunk;
  std::memcpy(&chunk, field, 8);  // byte 0 is the first character (little endian)
  static_assert(std::endian::native == std::endian::little);

  const bool negative = field[0] == '-';
  if (negative) chunk = (chunk & ~uint64_t{0xFF}) | '0';  // a leading 0 keeps the value
  // Remove the point by moving the characters before it up one place, '0' in front.
  const uint64_t dots = chunk ^ (kOnes * '.');
  // Sets the top bit of each byte that held a point. The borrow of the subtraction can also mark a
  // "/" right after a point; the field is then refused as having two points, which is right
  // because "/" is no digit.
  const uint64_t dotMask = (dots - kOnes) & ~dots & kHigh;
  int decimals = 0;
  if (dotMask != 0) {
    if ((dotMask & (dotMask - 1)) != 0) return false;  // two points
    // The mark is bit 7 of its byte, so dividing by 8 gives the position of the point, 0 to 7.
    const int dot = std::countr_zero(dotMask) / 8;
    decimals = 7 - dot;
    // Positions 0 and 7 are handled apart, here and for high, because they would need a shift by
    // 64 bits, which is undefined.
    const uint64_t lowMask = dot == 0 ? 0 : (~uint64_t{0} >> (64 - 8 * dot));
    const uint64_t low = chunk & lowMask;
    const uint64_t high = dot == 7 ? 0 : chunk & (~uint64_t{0} << (8 * (dot + 1)));
    chunk = high | (low << 8) | '0';
  }
  // All eight must now be digits.
  if ((((chunk + kOnes * 0x46) | (chunk - kOnes * 0x30)) & kHigh) != 0) return false;

  uint64_t v = chunk - kOnes * '0';
  // Joins neighbouring digits: bytes 0, 2, 4 and 6 now hold the pairs, 00 45 00 00 in the example.
  // The other bytes hold leftovers, which the masks below remove.
  v = (v * 10) + (v >> 8);
  // The two products add up the pairs in their upper 32 bits with the weights 1000000, 10000, 100
  // and 1: 45 * 10000 = 450000.
  v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
       (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
  // Both operands are exact doubles, so the single division is the only rounding.
  const double magnitude = static_cast<double>(v) / kPowers[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

double NumberPrefix(std::string_view text) {
  BlankSkippingReader in(text);
  if (in.peek() == '&') {
    in.advance();
    const char kind = in.peek();
    if (kind == 'H' || kind == 'h') {
      in.advance();
      return radixNumber(in, 16);
    }
    if (kind == 'O' || kind == 'o') in.advance();
    // A bare "&" counts as octal as well: "&17" gives 15.
    return radixNumber(in, 8);
  }

  // Fast path for plain fields ("-45.0000", "1234.567"): up to 15 digits and no exponent
  // are exact as an integer, and one division by an exact power of ten rounds correctly,
  // so the result equals from_chars's. Anything else takes the general path below.
  {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end && isBlank(*p)) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // Long digit strings may wrap this unsigned value; the digit limit below discards it then.
    uint64_t mantissa = 0;
    const char* const digitsStart = p;
    while (p < end && isDigit(*p)) mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - '0');
    long digits = p - digitsStart;
    long decimals = 0;
    if (p < end && *p == '.') {
      const char* const fractionStart = ++p;
      while (p < end && isDigit(*p)) mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - '0');
      decimals = p - fractionStart;
      digits += decimals;
    }
    while (p < end && isBlank(*p)) ++p;
    // A digit, point or exponent letter after the blanks may continue the number: "1 234" has to
    // give 1234 and therefore goes to the general path.
    const bool plainEnd =
        p == end || !(isDigit(*p) || *p == '.' || *p == 'E' || *p == 'e' || *p == 'D' || *p == 'd');
    if (digits > 0 && digits <= 15 && plainEnd) {
      static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
      // The digit count includes the decimals, so the index is at most 15.
      const double value = static_cast<double>(mantissa) / kPowers[decimals];
      return negative ? -value : value;
    }
  }

  // Collect the longest prefix that forms a number, without blanks, in a form from_chars reads.
  char small[64];
  std::string large;
  std::size_t len = 0;
  auto put = [&](char c) {
    if (len < sizeof small) {
      small[len++] = c;
      return;
    }
    // Happens once, at the 65th character; from then on large holds the whole copy and small is no
    // longer used.
    if (large.empty()) large.assign(small, len);
    large.push_back(c);
    ++len;
  };

  bool negative = false;
  if (in.peek() == '+' || in.peek() == '-') {
    negative = in.peek() == '-';
    in.advance();
  }
  int mantissaDigits = 0;
  while (isDigit(in.peek())) {
    put(in.peek());
    ++mantissaDigits;
    in.advance();
  }
  if (in.peek() == '.') {
    put('.');
    in.advance();
    while (isDigit(in.peek())) {
      put(in.peek());
      ++mantissaDigits;
      in.advance();
    }
  }
  // Without a digit, as in "-" or ".", the result is plain 0 and from_chars is not called.
  if (mantissaDigits == 0) return 0.0;

  const char e = in.peek();
  if (e == 'E' || e == 'e' || e == 'D' || e == 'd') {
    const std::size_t mark = in.position();
    const std::size_t lenBefore = len;
    in.advance();
    put('e');
    if (in.peek() == '+' || in.peek() == '-') {
      put(in.peek());
      in.advance();
    }
    int exponentDigits = 0;
    while (isDigit(in.peek())) {
      put(in.peek());
      ++exponentDigits;
      in.advance();
    }
    if (exponentDigits == 0) {  // "1.5E" is just 1.5
      in.rewind(mark);
      len = lenBefore;
      // large contains the copy from its first character, so the cut is right even when it falls
      // below 64.
      if (!large.empty()) large.resize(len);
    }
  }

  const char* first = large.empty() ? small : large.data();
  double value = 0.0;
  const auto result = std::from_chars(first, first + len, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone: decide between overflow and underflow ourselves.
    value = decimalMagnitude(std::string_view(first, len)) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  // The sign also applies to the replaced values: "-1E999" gives minus infinity.
  return negative ? -value : value;
}

}  // namespace delvaris
