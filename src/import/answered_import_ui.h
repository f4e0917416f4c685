#pragma once

#include <optional>
#include <string>
#include <vector>

#include "import/import_kinds.h"
#include "import/import_ui.h"

namespace delvaris {

// An import's dialog answers given up front (command line, scripts), as the dialog
// would take them; the diameters are texts the caller checked with DiameterInputError.
struct ImportAnswers {
  std::string testDiam = "194";  // first-run import defaults
  std::string wafDiam = "200";
  bool flat = false;
  std::string delimiter = " ";
  std::optional<std::string> select;  // a tile's number or title; tile 1 without it
  bool listOnly = false;              // a picker records its tiles and chooses none
};

// Answers an import's dialogs from ImportAnswers. A picker whose tile is not found, and
// the error listing, are reported through the prompter as one message.
class AnsweredImportUi final : public ImportUi {
 public:
  AnsweredImportUi(ImportAnswers answers, const NumberLocale& locale, Prompter& prompter)
      : answers_(std::move(answers)), locale_(locale), prompter_(prompter) {}

  Prompter& prompter() override { return prompter_; }
  NumberLocale numberLocale() const override { return locale_; }
  ImportState& state() override { return state_; }
  bool askImportOptions(const ImportOptionsRequest& request) override;
  bool pick(const PickerTiles& tiles) override;
  void showErrorListing(const ErrorListingRequest& request) override;

  // The titles of the last picker shown; empty when none was.
  const std::vector<std::string>& offered() const { return offered_; }
  // True when the answers named a tile the picker did not have.
  bool selectRefused() const { return selectRefused_; }

 private:
  ImportAnswers answers_;
  NumberLocale locale_;
  Prompter& prompter_;
  ImportState state_;
  std::vector<std::string> offered_;
  bool selectRefused_ = false;
};

// The delimiter a name stands for (blank, tab, comma, semicolon), else the text itself.
std::string DelimiterByName(const std::string& name);

// The delimiter an import of kind uses: the one named; else, for an ASCII table whose kind
// was detected, the one seen in the file at path; else blank.
std::string ImportDelimiter(const std::optional<std::string>& named, bool detected, ImportKind kind,
                            const std::string& path);

// The kind "auto" imports a file as: "map" for a map file, else a FORMAT; refusal says
// why not when the content does not tell (unknown, or several kinds alike).
struct AutoImportKind {
  std::string name;
  std::string refusal;
};
AutoImportKind DetectImportKind(const std::string& path);

}  // namespace delvaris
