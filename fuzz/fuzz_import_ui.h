#pragma once

// Shared by the reader fuzzers: the first input byte scripts the dialogs' answers, the
// rest is the file, its line ends normalised as an import would.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "import/import_ui.h"
#include "import/line_ends.h"

namespace delvaris::fuzz {

// Bit 0: test diameter 300 (else 194); bit 1: pick tile 2; bit 2: flat; bit 3: comma locale.
class FuzzImportUi final : public ImportUi {
 public:
  explicit FuzzImportUi(uint8_t script) : script_(script) {}
  Prompter& prompter() override { return quiet_; }
  NumberLocale numberLocale() const override {
    return script_ & 8 ? NumberLocale::comma() : NumberLocale::point();
  }
  ImportState& state() override { return state_; }
  bool askImportOptions(const ImportOptionsRequest&) override {
    state_.StoreImportOptions(testDiam(), 200.0f, script_ & 4 ? "0,98" : "1", 1, "");
    return true;
  }
  bool pick(const PickerTiles& tiles) override {
    if (tiles.tiles().empty()) return false;
    const std::size_t n = (script_ & 2 ? 1 : 0) % tiles.tiles().size();
    state_.StoreSelection(static_cast<int16_t>(n + 1), tiles.tiles()[n].caption);
    return true;
  }
  void showErrorListing(const ErrorListingRequest& request) override { listed_ += request.label.size(); }
  float testDiam() const { return script_ & 1 ? 300.0f : 194.0f; }

 private:
  uint8_t script_;
  SilentPrompter quiet_;
  ImportState state_;
  std::size_t listed_ = 0;
};

// The file part of the input as the reader would see it.
inline std::string FuzzFileText(const uint8_t* data, size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto text = NormalizeLineEndsText(raw);
  return text ? *text : std::string(raw);
}

}  // namespace delvaris::fuzz
