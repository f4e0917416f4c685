/*
 * Sends commands to a running program over a local socket and prints one result line for each.
 * After the options are parsed, a connect request opens the conversation, and each command then
 * makes one round trip, or two when poking. ask() does every exchange and tells a silent program
 * from one that went away. A missing or unexpected answer to a command ends the run with 2, while
 * a rejected command only turns the final status into 1.
 */
#include "link_command.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <algorithm>
#include <iostream>
#include <optional>

#include "cli_args.h"
#include "model/number_locale.h"
#include "shell/link_protocol.h"
#include "shell/remote_link.h"

namespace delvaris::cli {

namespace {

constexpr const char* kUsage =
    "usage: delvaris-cli link [--poke] [--timeout S] COMMAND...\n"
    "  sends each COMMAND (FILE:PATH, PLOT:2D|3D|2DS|3DS|2DC,\n"
    "  WINDOWSTATE:NORMAL|MINIMIZE|MAXIMIZE, QUIT:) to the running program and prints\n"
    "  accepted or rejected for each; --poke pokes each into DataExchange and prints\n"
    "  the item's text read back; --timeout: seconds to wait for each answer (default 30).\n"
    "  Exit 0: all accepted, 1: one rejected, 2: no answer\n";

constexpr int kConnectMs = 3000;
// Loading and drawing the largest map takes a few seconds; a program that says nothing
// for this long is taken for hung.
constexpr const char* kDefaultTimeout = "30";
// Keeps the milliseconds within an int: 86400 * 1000 is 86,400,000.
constexpr int kMaxTimeoutSeconds = 86400;
constexpr qint64 kMaxAnswer = 2 * link_protocol::kMaxLine + 64;

const char* const kNoAnswer = "No running DELVARIS program answers.";

// timeoutText is kept beside timeoutMs so that messages can quote the wait as it was typed.
struct LinkLine {
  bool poke = false;
  std::string timeoutText = kDefaultTimeout;
  int timeoutMs = 0;
  std::vector<std::string> commands;
  bool help = false;
};

// Options come before the first COMMAND; an empty text when the line is good.
std::string parseLine(const std::vector<std::string>& words, LinkLine& line) {
  // CliArgs is not used because position matters here. From the first command on, each word except
  // --help is a command: "--timeout 5 QUIT: --poke" yields the commands "QUIT:" and "--poke".
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "--help") {
      line.help = true;
      return {};
    }
    if (!line.commands.empty()) {
      line.commands.push_back(w);
    } else if (w == "--poke" && !line.poke) {
      line.poke = true;
    } else if (w == "--timeout") {
      if (i + 1 >= words.size()) return "missing value after --timeout";
      line.timeoutText = words[++i];
    } else {
      line.commands.push_back(w);
    }
  }
  const auto seconds = NumberLocale::point().toNumber(line.timeoutText);
  // Written as a negated range so that a NaN is refused too.
  if (!seconds || !(*seconds > 0 && *seconds <= kMaxTimeoutSeconds))
    return "--timeout takes seconds, more than 0 and at most " + std::to_string(kMaxTimeoutSeconds) + ": " +
           line.timeoutText;
  // The cast cuts fractions, so 0.0005 s would become 0 ms; it is raised to 1. 2.5 s gives 2500.
  line.timeoutMs = std::max(1, static_cast<int>(*seconds * 1000));
  if (line.commands.empty()) return "expected a COMMAND";
  return {};
}

// One request line and its one answer line; nothing when the program went, or said
// nothing within the time (silent then tells which).
struct Reply {
  std::optional<std::string> line;
  bool silent = false;
};

Reply ask(QLocalSocket& socket, const std::string& request, int timeoutMs) {
  // One deadline covers both sending and receiving, so a slow write shortens the wait for the
  // answer. With at least 1 ms given, remainingTime() does not return -1, which Qt takes as no
  // limit.
  const QDeadlineTimer deadline(timeoutMs);
  // Still being connected when a wait fails means the program is there but silent.
  const auto noAnswer = [&] { return Reply{std::nullopt, socket.state() == QLocalSocket::ConnectedState}; };
  socket.write(QByteArray::fromStdString(request + "\n"));
  while (socket.bytesToWrite() > 0) {
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return noAnswer();
  }
  while (!socket.canReadLine()) {
    // An answer this long without a line end is given up, and counts as no answer rather than as
    // silence.
    if (socket.bytesAvailable() > kMaxAnswer) return {};
    if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) return noAnswer();
  }
  QByteArray line = socket.readLine(kMaxAnswer);
  // The callers compare whole answers such as "connected", so the line feed has to go.
  if (line.endsWith('\n')) line.chop(1);
  return {line.toStdString(), false};
}

// Why the conversation ended without an answer, on stderr; the exit status 2.
int noAnswer(const Reply& reply, const LinkLine& line) {
  if (reply.silent)
    std::cerr << "The DELVARIS program did not answer within " << line.timeoutText
              << (line.timeoutText == "1" ? " second.\n" : " seconds.\n");
  else
    std::cerr << kNoAnswer << '\n';
  return 2;
}

}  // namespace

int runLink(const std::vector<std::string>& words) {
  LinkLine line;
  const std::string error = parseLine(words, line);
  if (line.help) return PrintUsage(kUsage);
  if (!error.empty()) return UsageError(error, kUsage);

  // QCoreApplication keeps references to argc and argv, so both must outlive app. The socket is
  // declared after app and is therefore destroyed before it.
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
  const Reply opened = ask(socket, std::string("connect ") + link_protocol::kTopic, line.timeoutMs);
  if (!opened.line) return noAnswer(opened, line);
  // The program did answer, so this refusal returns 1 and not 2.
  if (*opened.line != "connected") {
    std::cerr << "Can not open new map file for DDE connection, too many open files.\n";
    return 1;
  }

  bool rejected = false;
  for (const std::string& command : line.commands) {
    // A line break would end the request early and start another.
    if (command.find_first_of("\r\n") != std::string::npos) {
      // Nothing is sent, but the command still gets its output line, with the text that counts as
      // a rejection in the mode in use.
      std::cout << (line.poke ? kNoValidMapFile : "rejected") << std::endl;
      rejected = true;
      continue;
    }
    Reply reply;
    if (line.poke) {
      const std::string item = link_protocol::kItem;
      reply = ask(socket, "poke " + item + " " + command, line.timeoutMs);
      // Poking takes two exchanges, each with the full timeout: the item is asked for only after
      // "ok", and "value abc" is printed as "abc". Any other reply is cleared and ends the run as
      // no answer.
      if (reply.line == std::optional<std::string>("ok")) {
        reply = ask(socket, "request " + item, line.timeoutMs);
        if (reply.line && reply.line->rfind("value ", 0) == 0) reply.line = reply.line->substr(6);
        else reply.line.reset();
      } else {
        reply.line.reset();
      }
      if (reply.line) rejected = rejected || *reply.line == kNoValidMapFile;
    } else {
      reply = ask(socket, "execute " + command, line.timeoutMs);
      if (reply.line && *reply.line != "accepted" && *reply.line != "rejected") reply.line.reset();
      if (reply.line) rejected = rejected || *reply.line == "rejected";
    }
    // Returns 2 even if earlier commands were accepted or rejected; the commands after this one
    // are not sent.
    if (!reply.line) return noAnswer(reply, line);
    // endl flushes, so each result shows while the next command is still waiting.
    std::cout << *reply.line << std::endl;
  }
  socket.disconnectFromServer();
  // The socket may have closed at once, and Qt does not allow waiting on an unconnected one.
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectMs);
  return rejected ? 1 : 0;
}

}  // namespace delvaris::cli
