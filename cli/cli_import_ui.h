#pragma once

#include <optional>
#include <string>

#include "import/import_ui.h"
#include "stderr_prompter.h"

namespace delvaris::cli {

// The options an import takes from the command line, checked as the dialog checks them.
struct CliImportOptions {
  std::string testDiam = "194";  // first-run import defaults
  std::string wafDiam = "200";
  bool flat = false;
  std::string delimiter = " ";
  std::optional<std::string> select;  // a tile's number or title
};

// Answers an import's dialogs from the flags: the options as given, the picker's tile
// by --select (tile 1 without it), the error listing's message on stderr.
class CliImportUi final : public ImportUi {
 public:
  CliImportUi(CliImportOptions options, const NumberLocale& locale) : options_(std::move(options)), locale_(locale) {}

  Prompter& prompter() override { return prompter_; }
  NumberLocale numberLocale() const override { return locale_; }
  ImportState& state() override { return state_; }
  bool askImportOptions(const ImportOptionsRequest& request) override;
  bool pick(const PickerTiles& tiles) override;
  void showErrorListing(const ErrorListingRequest& request) override;

 private:
  CliImportOptions options_;
  NumberLocale locale_;
  StderrPrompter prompter_;
  ImportState state_;
};

}  // namespace delvaris::cli
