#include "link_command.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <iostream>
#include <optional>

#include "shell/remote_link.h"
#include "shell/link_protocol.h"

namespace delvaris::cli {

namespace {

constexpr const char* kUsage =
    "usage: delvaris-cli link [--poke] COMMAND...\n"
    "  sends each COMMAND (FILE:PATH, PLOT:2D|3D|2DS|3DS|2DC,\n"
    "  WINDOWSTATE:NORMAL|MINIMIZE|MAXIMIZE, QUIT:) to the running program and prints\n"
    "  accepted or rejected for each; --poke pokes each into DataExchange and prints\n"
    "  the item's text read back. Exit 0: all accepted, 1: one rejected, 2: no answer\n";

constexpr int kConnectMs = 3000;
// Loading and drawing the largest map takes a while; a program that says nothing for
// this long is taken for gone.
constexpr int kAnswerMs = 120000;
constexpr qint64 kMaxAnswer = 2 * link_protocol::kMaxLine + 64;

const char* const kNoAnswer = "No running DELVARIS program answers.";

// One request line, its one answer line; nothing when the program went or said nothing.
std::optional<std::string> ask(QLocalSocket& socket, const std::string& request) {
  socket.write(QByteArray::fromStdString(request + "\n"));
  if (!socket.waitForBytesWritten(kConnectMs) && socket.bytesToWrite() > 0) return std::nullopt;
  while (!socket.canReadLine()) {
    if (socket.bytesAvailable() > kMaxAnswer || !socket.waitForReadyRead(kAnswerMs)) return std::nullopt;
  }
  QByteArray line = socket.readLine(kMaxAnswer);
  if (line.endsWith('\n')) line.chop(1);
  return line.toStdString();
}

}  // namespace

int runLink(const std::vector<std::string>& words) {
  bool poke = false;
  std::vector<std::string> commands;
  for (const std::string& w : words) {
    if (w == "--poke" && commands.empty() && !poke) {
      poke = true;
      continue;
    }
    if (w == "--help" && commands.empty()) {
      std::cout << kUsage;
      return 0;
    }
    commands.push_back(w);
  }
  if (commands.empty()) {
    std::cerr << "expected a COMMAND\n" << kUsage;
    return 2;
  }

  int argc = 1;
  char name[] = "delvaris-cli";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);

  const QString path = QString::fromStdString(LinkSocketPath());
  QLocalSocket socket;
  if (!path.isEmpty()) socket.connectToServer(path);
  if (path.isEmpty() || !socket.waitForConnected(kConnectMs)) {
    std::cerr << kNoAnswer << '\n';
    return 2;
  }
  const auto opened = ask(socket, std::string("connect ") + link_protocol::kTopic);
  if (!opened) {
    std::cerr << kNoAnswer << '\n';
    return 2;
  }
  if (*opened != "connected") {
    std::cerr << "Can not open new map file for DDE connection, too many open files.\n";
    return 1;
  }

  bool rejected = false;
  for (const std::string& command : commands) {
    // A line break would end the request early and start another.
    if (command.find_first_of("\r\n") != std::string::npos) {
      std::cout << (poke ? kNoValidMapFile : "rejected") << std::endl;
      rejected = true;
      continue;
    }
    std::optional<std::string> answer;
    if (poke) {
      const std::string item = link_protocol::kItem;
      if (ask(socket, "poke " + item + " " + command) == std::optional<std::string>("ok")) {
        answer = ask(socket, "request " + item);
        if (answer && answer->rfind("value ", 0) == 0) answer = answer->substr(6);
        else answer.reset();
      }
      if (answer) rejected = rejected || *answer == kNoValidMapFile;
    } else {
      answer = ask(socket, "execute " + command);
      if (answer && *answer != "accepted" && *answer != "rejected") answer.reset();
      if (answer) rejected = rejected || *answer == "rejected";
    }
    if (!answer) {
      std::cerr << kNoAnswer << '\n';
      return 2;
    }
    std::cout << *answer << std::endl;
  }
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectMs);
  return rejected ? 1 : 0;
}

}  // namespace delvaris::cli
