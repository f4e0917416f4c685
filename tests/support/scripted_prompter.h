#pragma once

#include <deque>
#include <string>
#include <vector>

#include "model/prompter.h"

namespace delvaris::test {

// Answers dialogs from a script and records every message shown, so tests can assert on
// the exact texts and titles.
class ScriptedPrompter final : public Prompter {
 public:
  std::vector<MessageRequest> shown;
  std::deque<MessageAnswer> answers;
  std::deque<std::optional<std::string>> fileAnswers;
  // Answers of the multiple-choice open dialog; when none is left, fileAnswers answer.
  std::deque<std::vector<std::string>> fileListAnswers;
  std::vector<FileDialogRequest> dialogs;

  MessageAnswer message(const MessageRequest& request) override {
    shown.push_back(request);
    if (answers.empty()) return MessageAnswer::Ok;
    const MessageAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::string> openFileName(const FileDialogRequest& request) override {
    dialogs.push_back(request);
    return nextFile();
  }
  std::optional<std::string> saveFileName(const FileDialogRequest& request) override {
    dialogs.push_back(request);
    return nextFile();
  }
  std::vector<std::string> openFileNames(const FileDialogRequest& request) override {
    if (fileListAnswers.empty()) return Prompter::openFileNames(request);
    dialogs.push_back(request);
    auto a = fileListAnswers.front();
    fileListAnswers.pop_front();
    return a;
  }

 private:
  std::optional<std::string> nextFile() {
    if (fileAnswers.empty()) return std::nullopt;
    auto a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
  }
};

}  // namespace delvaris::test
