// Any clipboard text pasted into any block of a small site table ends in a message or
// none, never a crash, a hang or a number a map cannot hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "edit/site_editor.h"
#include "edit/site_paste.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  // Four bytes set up the table and the selection; the rest is the clipboard.
  const int sites = 1 + data[0] % 6;
  const std::size_t top = data[1] % 8, height = data[2] % 8;
  const int left = 1 + data[3] % 3, width = (data[3] >> 2) % 3;
  const bool comma = data[3] & 0x20, oneDeleted = data[3] & 0x40;
  const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);

  delvaris::SilentPrompter quiet;
  const delvaris::NumberLocale locale = comma ? delvaris::NumberLocale::comma() : delvaris::NumberLocale::point();
  delvaris::SiteEditor editor(quiet, locale, delvaris::WaferDefaults{});
  delvaris::wafer w;
  w.WafDiam = 200.0f;
  w.test_diam = 100.0f;
  w.flat_ratio = 1.0f;
  w.SetNop(sites);
  // The last site lies outside the test circle, so one row is hidden.
  for (int i = 1; i <= sites; ++i)
    w.SetGridValue(i == sites ? 80.0f : static_cast<float>(i), 0.0f, static_cast<float>(i * 10));
  w.MaxMin();
  editor.SetActWaferInfo(w);
  if (oneDeleted) editor.deletePoint(0);

  (void)delvaris::PreparePasteText(text, locale);
  const delvaris::PasteBlock selected{top, top + height, left, left + width > 3 ? 3 : left + width};
  (void)editor.pasteBlock(text, selected);
  (void)editor.paste(text, selected);
  // Whatever was pasted, the table holds Singles a map can keep.
  for (const delvaris::SiteRow& r : editor.rows())
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.value)) std::abort();
  return 0;
}
