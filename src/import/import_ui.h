#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/error_listing.h"
#include "import/import_kinds.h"
#include "import/import_state.h"
#include "import/picker_tiles.h"
#include "model/number_locale.h"
#include "model/prompter.h"

namespace delvaris {

// The options dialog for one import (the diameters boxes fixed when fixedWafDiam is
// not 0; the delimiter frame for ASCII).
struct ImportOptionsRequest {
  ImportKind kind = ImportKind::Ascii;
  float fixedWafDiam = 0.0f;
};

// The error dialog: the listing, the line found and the full message under it.
struct ErrorListingRequest {
  std::string path;
  ErrorListing listing;
  std::string label;  // message + CR LF + "Error occured at line N"
};

// What an import asks of its caller. Core code shows no dialog: the GUI answers with
// Qt dialogs, tests and the command-line tool with scripted answers or flags.
class ImportUi {
 public:
  virtual ~ImportUi() = default;

  // Message boxes of the readers ("Import Error" and the position check).
  virtual Prompter& prompter() = 0;

  // The user's number conventions for the locale conversion and the flat text.
  virtual NumberLocale numberLocale() const = 0;

  // The options and choices shared by dispatcher, dialogs and readers.
  virtual ImportState& state() = 0;

  // The options dialog; on OK it stores the options in state(). False when the import
  // cannot go on (no answer to give); the reader then stops without a message.
  virtual bool askImportOptions(const ImportOptionsRequest& request) = 0;

  // A record or column picker; confirming stores the tile's number and caption in
  // state(). False when no tile was chosen; the reader then stops without a message.
  virtual bool pick(const PickerTiles& tiles) = 0;

  // The error dialog with the listing of the file read.
  virtual void showErrorListing(const ErrorListingRequest& request) = 0;

  // Which kind a file is, where its content fits several: candidates best first. Nothing
  // when the user declined. Without anyone to ask, the likeliest.
  virtual std::optional<ImportKind> chooseImportKind(const std::string& path, const std::vector<ImportKind>& candidates) {
    (void)path;
    if (candidates.empty()) return std::nullopt;
    return candidates.front();
  }
};

// Builds the listing of the file text for a reader that stopped after count fields
// and shows it with the message.
void ShowErrorListing(ImportUi& ui, const std::string& path, std::string_view fileText, int64_t count,
                      std::string_view message);

// The whole file a reader reads, or nothing after ReadInstrumentFile has said why.
std::optional<std::string> ReadImportFile(const std::string& path, ImportUi& ui);

// The record picker of a multi-record file. With one record the choice is made
// (ImpSelIndex = 1); with more, fill draws each record r (1-based) into w, which is
// offered as a tile titled header(r) ("Record No. r" when empty or without header) and
// reset afterwards. False when no tile was chosen.
bool ChooseRecord(ImportUi& ui, wafer& w, int records, const std::function<void(wafer&, int)>& fill,
                  const std::function<std::string(int)>& header = {});

// The column picker of a file with several value columns: w gets one site per position
// (X[k], Y[k]) with the values V[column][k] of the column chosen (the only one, without a
// picker). The chosen column (1-based), or 0 when none was chosen.
int StoreChosenColumn(ImportUi& ui, wafer& w, std::string_view names, const std::vector<float>& X,
                      const std::vector<float>& Y, const std::vector<std::vector<float>>& V);

// The options dialog for a reader's kind (diameters fixed when fixedWafDiam is not 0);
// on OK the map takes the confirmed flat or notch. False when the import cannot go on.
bool AskImportOptions(ImportUi& ui, wafer& w, ImportKind kind, float fixedWafDiam = 0.0f);

// The test and wafer diameters of a map, and the wafer's radius.
void SetDiameters(wafer& w, float testDiam, float wafDiam);


}  // namespace delvaris
