#pragma once

#include <iostream>

#include "model/prompter.h"

namespace delvaris::cli {

// Messages go to stderr as the program's own text (once, however many lines it holds);
// a Yes/No question is answered from the command line: Yes quietly, No with its text.
class AnsweringPrompter final : public Prompter {
 public:
  explicit AnsweringPrompter(bool answerYes) : answerYes_(answerYes) {}

  MessageAnswer message(const MessageRequest& request) override {
    if (request.buttons == MessageButtons::YesNo && answerYes_) return MessageAnswer::Yes;
    std::string text = request.text;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    std::cerr << text << '\n';
    if (request.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
  }
  std::optional<std::string> openFileName(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> saveFileName(const FileDialogRequest&) override { return std::nullopt; }

 private:
  bool answerYes_;
};

}  // namespace delvaris::cli
