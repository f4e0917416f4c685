#pragma once

#include <iostream>

#include "model/prompter.h"

namespace delvaris::cli {

// Messages go to stderr as the program's own text; dialogs are never answered from the
// command line, so they cancel.
class StderrPrompter final : public Prompter {
 public:
  MessageAnswer message(const MessageRequest& request) override {
    std::cerr << request.text << '\n';
    return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
  }
  std::optional<std::string> openFileName(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
};

}  // namespace delvaris::cli
