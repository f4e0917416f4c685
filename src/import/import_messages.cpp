/*
 * Builds the one-button error box of the readers and uses it to report a file diameter that is out
 * of range.
 */
#include "import/import_messages.h"

#include <utility>

#include <cmath>

#include "model/decimal_text.h"
#include "model/rounding.h"

namespace delvaris {

void ShowImportError(Prompter& prompter, std::string text) {
  MessageRequest request;
  request.text = std::move(text);
  request.title = kImportErrorTitle;
  request.buttons = MessageButtons::Ok;
  request.systemModal = true;
  prompter.message(request);
}

bool CheckFileDiameter(Prompter& prompter, float diameter, const std::string& path, const NumberLocale& locale) {
  // The dialog shows the diameter rounded to whole millimetres and checks that.
  const double shown = std::isfinite(diameter) ? roundHalfEven(static_cast<double>(diameter)) : 0.0;
  // Both bounds are exclusive and apply after rounding: 1.4 becomes 1 and is refused, 1.6 becomes
  // 2 and passes, 999.5 becomes 1000 and is refused. A NaN or infinity was turned into 0 and fails
  // too.
  if (shown > 1 && shown < 1000) return true;
  ShowImportError(prompter, "Wafer diameter not valid (" + LocaleDecimalText(diameter, locale) + " mm) in file " + path);
  return false;
}

}  // namespace delvaris
