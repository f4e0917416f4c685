#pragma once

#include "model/number_locale.h"
#include "model/prompter.h"

namespace delvaris {

// What an import asks of its caller. Core code shows no dialog: the GUI answers with
// Qt dialogs, tests and the command-line tool with scripted answers or flags.
// The readers add their own needs here (options dialog, record and column pickers,
// the error listing) as they are built.
class ImportUi {
 public:
  virtual ~ImportUi() = default;

  // Message boxes of the readers ("Import Error" and the position check).
  virtual Prompter& prompter() = 0;

  // The user's number conventions for the locale conversion and the flat text.
  virtual NumberLocale numberLocale() const = 0;
};

}  // namespace delvaris
