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

// Passes every request on to the prompter that shows it, except while held: work driven
// from outside (the remote link) must never wait for a person, so a held request is not
// shown; a message gets the answer of a box closed without a choice, a file dialog is
// cancelled, and the requests are kept for the caller to look at.
class HoldablePrompter final : public Prompter {
 public:
  explicit HoldablePrompter(Prompter& shown) : shown_(shown) {}

  // Holds the prompter while it lives; holds nest.
  class Hold {
   public:
    explicit Hold(HoldablePrompter& p) : p_(p) {
      if (p_.holds_++ == 0) p_.withheld_.clear();
    }
    ~Hold() { --p_.holds_; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    HoldablePrompter& p_;
  };

  bool held() const { return holds_ > 0; }
  // The messages withheld since the outermost hold began.
  const std::vector<MessageRequest>& withheld() const { return withheld_; }

  MessageAnswer message(const MessageRequest& request) override {
    if (!held()) return shown_.message(request);
    withheld_.push_back(request);
    return quiet_.message(request);
  }
  std::optional<std::string> openFileName(const FileDialogRequest& request) override {
    return held() ? std::nullopt : shown_.openFileName(request);
  }
  std::optional<std::string> saveFileName(const FileDialogRequest& request) override {
    return held() ? std::nullopt : shown_.saveFileName(request);
  }
  std::vector<std::string> openFileNames(const FileDialogRequest& request) override {
    return held() ? std::vector<std::string>{} : shown_.openFileNames(request);
  }

 private:
  Prompter& shown_;
  SilentPrompter quiet_;
  int holds_ = 0;
  std::vector<MessageRequest> withheld_;
};

}  // namespace delvaris
