#pragma once

#include <functional>

#include "import/import_ui.h"

class QWidget;

namespace delvaris {

// The program's answers to an import: the options dialog, the pickers and the error
// dialog, each modal over the main window.
class QtImportUi final : public ImportUi {
 public:
  QtImportUi(QWidget* parent, Prompter& prompter, const NumberLocale& locale, ImportState& state,
             ImportDefaults defaults)
      : parent_(parent), prompter_(prompter), locale_(locale), state_(state), defaults_(std::move(defaults)) {}

  Prompter& prompter() override { return prompter_; }
  NumberLocale numberLocale() const override { return locale_; }
  ImportState& state() override { return state_; }
  bool askImportOptions(const ImportOptionsRequest& request) override;
  bool pick(const PickerTiles& tiles) override;
  void showErrorListing(const ErrorListingRequest& request) override;
  std::optional<ImportKind> chooseImportKind(const std::string& path, const std::vector<ImportKind>& candidates) override;

 private:
  QWidget* parent_;
  Prompter& prompter_;
  NumberLocale locale_;
  ImportState& state_;
  ImportDefaults defaults_;
};

}  // namespace delvaris
