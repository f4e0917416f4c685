#include "import/import_messages.h"

#include <utility>

namespace delvaris {

void ShowImportError(Prompter& prompter, std::string text) {
  MessageRequest request;
  request.text = std::move(text);
  request.title = kImportErrorTitle;
  request.buttons = MessageButtons::Ok;
  request.systemModal = true;
  prompter.message(request);
}

}  // namespace delvaris
