#pragma once

#include <optional>
#include <string>
#include <vector>

namespace delvaris {

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Question, Exclamation, Critical };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MessageRequest {
  std::string text;
  std::string title;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
  bool systemModal = false;
};

struct FileDialogRequest {
  std::string title;
  std::string filter;       // "DELVARIS (*.map)|*.map": description|pattern pairs, joined by "|"
  std::string initialPath;  // folder or file to start from
  bool fileMustExist = false;     // open: only existing files
  bool confirmOverwrite = false;  // save: ask before replacing a file
  bool confirmCreate = false;     // save: ask before creating a new file
};

// Core code never shows a dialog: it asks the caller's Prompter. The GUI answers with
// Qt dialogs, tests and the command-line tool with scripted answers.
class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual MessageAnswer message(const MessageRequest& request) = 0;
  virtual std::optional<std::string> openFileName(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> saveFileName(const FileDialogRequest& request) = 0;
  virtual std::vector<std::string> openFileNames(const FileDialogRequest& request) {
    auto one = openFileName(request);
    return one ? std::vector<std::string>{*one} : std::vector<std::string>{};
  }
};

// Says nothing and cancels every dialog: for callers that report failures themselves.
class SilentPrompter final : public Prompter {
 public:
  MessageAnswer message(const MessageRequest& request) override {
    return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
  }
  std::optional<std::string> openFileName(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
};

}  // namespace delvaris
