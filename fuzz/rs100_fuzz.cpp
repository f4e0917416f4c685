// Any bytes given to the sheet-resistance mapper reader end in true or false, through
// its options, picker and error listing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "import/import_ui.h"
#include "import/line_ends.h"
#include "import/rs100_reader.h"

namespace {

// The first byte scripts the answers: test diameter, picked tile, locale.
class FuzzImportUi final : public delvaris::ImportUi {
 public:
  explicit FuzzImportUi(uint8_t script) : script_(script) {}
  delvaris::Prompter& prompter() override { return quiet_; }
  delvaris::NumberLocale numberLocale() const override {
    return script_ & 8 ? delvaris::NumberLocale::comma() : delvaris::NumberLocale::point();
  }
  delvaris::ImportState& state() override { return state_; }
  bool askImportOptions(const delvaris::ImportOptionsRequest&) override {
    // Bit 0 picks the test diameter and bit 2 the flat ratio's text. Bit 3, the locale, is
    // independent of them, so "0,98" is also tried where the decimal sign is a point.
    state_.StoreImportOptions(script_ & 1 ? 300.0f : 194.0f, 200.0f, script_ & 4 ? "0,98" : "1", 1, "");
    return true;
  }
  bool pick(const delvaris::PickerTiles& tiles) override {
    if (tiles.tiles().empty()) return false;
    // The remainder keeps the index inside the list: with a single tile, 1 % 1 falls back to tile
    // 0.
    const std::size_t n = (script_ & 2 ? 1 : 0) % tiles.tiles().size();
    // Stored selections count from 1, while the tiles are indexed from 0.
    state_.StoreSelection(static_cast<int16_t>(n + 1), tiles.tiles()[n].caption);
    return true;
  }
  void showErrorListing(const delvaris::ErrorListingRequest& request) override { listed_ += request.label.size(); }

 private:
  uint8_t script_;
  delvaris::SilentPrompter quiet_;
  delvaris::ImportState state_;
  std::size_t listed_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is no script, and size - 1 below would wrap round.
  if (size == 0) return 0;
  const std::string_view raw(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto text = delvaris::NormalizeLineEndsText(raw);
  FuzzImportUi ui(data[0]);
  delvaris::wafer w;
  // When the normaliser returns nothing, the reader gets the raw bytes instead.
  delvaris::ReadKlaText(text ? *text : std::string(raw), "fuzz.csv", w, ui);
  return 0;
}
