#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "import/import_ui.h"
#include "support/scripted_prompter.h"

namespace delvaris::test {

// Answers an import's dialogs from a script and records what each showed: the options
// stored on every request, the tile chosen by number (1 unless scripted), and the
// error listings shown.
class ScriptedImportUi final : public ImportUi {
 public:
  ScriptedPrompter messages;
  NumberLocale locale = NumberLocale::point();
  ImportState importState;

  // What OK in the options dialog stores.
  float testDiam = 194, wafDiam = 200;
  bool flat = false;
  std::string delimiter = " ";

  std::vector<ImportOptionsRequest> optionRequests;
  std::vector<std::vector<std::string>> pickerTitles;  // each picker's tile titles
  std::vector<std::vector<std::string>> pickerCaptions;
  std::deque<int> picks;                                // tile numbers; 0 leaves without a choice
  std::vector<ErrorListingRequest> listings;
  std::vector<std::vector<ImportKind>> kindQuestions;  // the candidates of each question
  std::optional<ImportKind> kindAnswer;                 // none: the likeliest
  bool declineKind = false;

  Prompter& prompter() override { return messages; }
  NumberLocale numberLocale() const override { return locale; }
  ImportState& state() override { return importState; }

  bool askImportOptions(const ImportOptionsRequest& request) override {
    optionRequests.push_back(request);
    const float t = request.fixedWafDiam != 0 ? request.fixedWafDiam : testDiam;
    const float w = request.fixedWafDiam != 0 ? request.fixedWafDiam : wafDiam;
    importState.StoreImportOptions(t, w, flat ? "0.98" : "1", 1,
                                   request.kind == ImportKind::Ascii ? delimiter : std::string());
    return true;
  }

  bool pick(const PickerTiles& tiles) override {
    std::vector<std::string> titles, captions;
    for (const auto& t : tiles.tiles()) {
      titles.push_back(t.title);
      captions.push_back(t.caption);
    }
    pickerTitles.push_back(titles);
    pickerCaptions.push_back(captions);
    int n = 1;
    if (!picks.empty()) {
      n = picks.front();
      picks.pop_front();
    }
    if (n < 1 || n > static_cast<int>(titles.size())) return false;
    importState.StoreSelection(static_cast<int16_t>(n), captions[static_cast<std::size_t>(n - 1)]);
    return true;
  }

  void showErrorListing(const ErrorListingRequest& request) override { listings.push_back(request); }

  std::optional<ImportKind> chooseImportKind(const std::string&, const std::vector<ImportKind>& candidates) override {
    kindQuestions.push_back(candidates);
    if (declineKind) return std::nullopt;
    return kindAnswer ? kindAnswer : std::optional<ImportKind>(candidates.front());
  }
};

// One reader run: its result, the map and what the dialogs showed.
struct ReaderRun {
  bool ok = false;
  wafer w;
  ScriptedImportUi ui;

  // The one message shown: the error listing's (without its line) or a message box's.
  std::string message() const {
    if (!ui.listings.empty()) return ui.listings[0].label.substr(0, ui.listings[0].label.find('\r'));
    return ui.messages.shown.empty() ? std::string() : ui.messages.shown[0].text;
  }
  std::size_t messageCount() const { return ui.listings.size() + ui.messages.shown.size(); }
};

// A failing input and the message its reader must show.
struct FailCase {
  const char* name;
  std::string text;
  std::string message;
};

}  // namespace delvaris::test
