#include "print/fit_text.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace delvaris {

namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The part of the text still shown: [begin, end).
struct Kept {
  std::size_t begin = 0, end = 0;
  bool empty() const { return begin >= end; }
};

// The texts a cell passes through as it loses one character after another. Measuring
// each of them would be quadratic in the text's length, so the drops are generated once
// and the widths of the dropped characters (a few distinct ones) taken from a cache; that
// estimate picks the step, and real measures only confirm it.
class Cut {
 public:
  Cut(const PlotSurface& surface, std::string_view text, CellAlign align, double fullWidth)
      : surface_(surface), text_(text), align_(align), kept_{{0, text.size()}}, estimate_{fullWidth} {}

  // Whole text of step k, or false past the step that leaves nothing.
  bool reach(std::size_t k) {
    while (kept_.size() <= k) {
      const Kept last = kept_.back();
      if (last.empty()) return false;
      Kept next = last;
      const bool fromEnd = align_ == CellAlign::Left || (align_ == CellAlign::Centre && kept_.size() % 2 == 1);
      if (fromEnd) {
        while (next.end > next.begin && isContinuation(text_[next.end - 1])) --next.end;
        if (next.end > next.begin) --next.end;
      } else {
        std::size_t n = 1;
        while (n < next.end - next.begin && isContinuation(text_[next.begin + n])) ++n;
        next.begin += n;
      }
      const std::string_view dropped =
          fromEnd ? text_.substr(next.end, last.end - next.end) : text_.substr(last.begin, next.begin - last.begin);
      kept_.push_back(next);
      estimate_.push_back(estimate_.back() - widthOf(dropped));
    }
    return true;
  }

  std::size_t steps() const { return kept_.size() - 1; }
  double estimate(std::size_t k) const { return estimate_[k]; }
  std::string_view text(std::size_t k) const { return text_.substr(kept_[k].begin, kept_[k].end - kept_[k].begin); }
  bool fits(std::size_t k, float maxWidth) const { return kept_[k].empty() || !(surface_.TextWidth(text(k)) > maxWidth); }

 private:
  double widthOf(std::string_view ch) {
    auto [it, added] = widths_.try_emplace(std::string(ch), 0.0);
    if (added) it->second = surface_.TextWidth(ch);
    return it->second;
  }

  const PlotSurface& surface_;
  std::string_view text_;
  CellAlign align_;
  std::vector<Kept> kept_;
  std::vector<double> estimate_;
  std::unordered_map<std::string, double> widths_;
};

}  // namespace

std::string FitText(const PlotSurface& surface, std::string_view text, float maxWidth, CellAlign align) {
  if (text.empty()) return {};
  const float full = surface.TextWidth(text);
  if (!(full > maxWidth)) return std::string(text);

  Cut cut(surface, text, align, full);
  std::size_t guess = 1;
  while (cut.reach(guess) && cut.estimate(guess) > maxWidth) ++guess;
  if (guess > cut.steps()) guess = cut.steps();

  // Step 0 does not fit and the last step (nothing left) does; the first fitting step lies
  // between. Widths grow with the text, so a gallop from the guess and a bisection find it.
  std::size_t miss = 0, hit = guess;
  if (cut.fits(guess, maxWidth)) {
    for (std::size_t stride = 1; hit - miss > 1; stride *= 2) {
      const std::size_t probe = hit > miss + stride ? hit - stride : miss;
      if (probe == miss || !cut.fits(probe, maxWidth)) {
        miss = probe;
        break;
      }
      hit = probe;
    }
  } else {
    miss = guess;
    for (std::size_t stride = 1;; stride *= 2) {
      const std::size_t probe = miss + stride;
      if (!cut.reach(probe)) {
        hit = cut.steps();
        break;
      }
      if (cut.fits(probe, maxWidth)) {
        hit = probe;
        break;
      }
      miss = probe;
    }
  }
  while (hit - miss > 1) {
    const std::size_t mid = miss + (hit - miss) / 2;
    (cut.fits(mid, maxWidth) ? hit : miss) = mid;
  }
  return std::string(cut.text(hit));
}

}  // namespace delvaris
