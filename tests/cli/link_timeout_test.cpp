// delvaris-cli link against a stand-in for the program that takes the conversation and
// then never answers, in a temporary runtime folder so no test meets the user's own.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/link_protocol.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

// The bound on every wait here: far above the timeouts given, so only a hang reaches it.
constexpr int kHangMs = 30000;

TEST(CliLinkTimeout, BadValuesAreRefused) {
  // The bounds are above 0 and up to 86400 seconds. 100000 lies over the upper one, and 1,5 is
  // refused because the decimal sign is a point, as in the 0.5 used further down.
  for (const std::vector<std::string>& rest : std::vector<std::vector<std::string>>{
           {"--timeout", "abc", "FILE:x"},
           {"--timeout", "0", "FILE:x"},
           {"--timeout", "-1", "FILE:x"},
           {"--timeout", "1,5", "FILE:x"},
           {"--timeout", "100000", "FILE:x"},
       }) {
    std::vector<std::string> args{"link"};
    args.insert(args.end(), rest.begin(), rest.end());
    const auto r = test::runCommand(CLI_PATH, args);
    EXPECT_EQ(r.exitCode, 2) << rest[1];
    EXPECT_EQ(r.err.rfind("--timeout takes seconds, more than 0 and at most 86400: " + rest[1] + "\n", 0), 0u)
        << r.err;
    EXPECT_EQ(r.out, "");
  }
  // As the last word the option has no value to take, which gives a message of its own instead of
  // the range text.
  const auto missing = test::runCommand(CLI_PATH, {"link", "--timeout"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err.rfind("missing value after --timeout\n", 0), 0u) << missing.err;
}

// Says "connected" to the conversation and nothing to any later request.
class SilentProgram {
 public:
  // A constructor can not use ASSERT, so the result of listen is kept for the test to check. The
  // handlers run only while the test processes events.
  explicit SilentProgram(const QString& path) {
    listening_ = server_.listen(path);
    QObject::connect(&server_, &QLocalServer::newConnection, [this] {
      while (QLocalSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QLocalSocket::readyRead, [this, s] {
          // Data may arrive in pieces. A line without its end stays buffered until a later
          // readyRead completes it.
          while (s->canReadLine()) {
            const QByteArray line = s->readLine().trimmed();
            // Each line is recorded before the choice to answer, so the request left without a
            // reply is in the list too.
            heard.push_back(line.toStdString());
            if (line == QByteArray("connect ") + link_protocol::kTopic) s->write("connected\n");
          }
        });
      }
    });
  }
  bool listening() const { return listening_; }
  // Lines from all connections in order of arrival; a second attempt by the client would show up
  // as extra entries.
  std::vector<std::string> heard;

 private:
  // Declared after heard and so destroyed before it, together with the sockets it owns, whose
  // handlers write to that vector.
  QLocalServer server_;
  bool listening_ = false;
};

TEST(CliLinkTimeout, GivesUpOnAProgramThatNeverAnswers) {
  test::TempDir runtime;  // owner-only, as the link's folder must be
  // The child process inherits this environment, so it has to be set before the start for the link
  // to look in the temporary folder.
  ASSERT_EQ(setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1), 0);
  const std::string folder = runtime.file("delvaris");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  // QCoreApplication keeps references to argc and argv, so both must outlive it.
  int argc = 1;
  char name[] = "link_cli_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);

  struct Case {
    std::vector<std::string> args;
    std::string unanswered;
    std::string message;
  };
  // The message adapts to the number: 1 second, but 0.5 seconds.
  const Case cases[] = {
      {{"--timeout", "1", "FILE:x"}, "execute FILE:x", "The DELVARIS program did not answer within 1 second.\n"},
      {{"--poke", "--timeout", "0.5", "PLOT:2D"}, "poke DataExchange PLOT:2D",
       "The DELVARIS program did not answer within 0.5 seconds.\n"},
  };
  for (const Case& c : cases) {
    // A fresh listener for each row. It closes at the end of the turn, which frees the same path
    // for the next one.
    SilentProgram program(QString::fromStdString(folder + "/" + link_protocol::kTopic));
    ASSERT_TRUE(program.listening());
    QProcess cli;
    QStringList args{QStringLiteral("link")};
    for (const std::string& a : c.args) args << QString::fromStdString(a);
    cli.start(QStringLiteral(CLI_PATH), args);
    ASSERT_TRUE(cli.waitForStarted(kHangMs));
    const QDeadlineTimer bound(kHangMs);
    // The listener lives in this thread, so its events must be processed while the client runs. A
    // blocking wait would leave even the connect line unanswered.
    while (cli.state() != QProcess::NotRunning && !bound.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // FAIL returns from the test, so the client is ended and waited for first.
    if (cli.state() != QProcess::NotRunning) {
      cli.kill();
      cli.waitForFinished(kHangMs);
      FAIL() << "link still waits for " << c.unanswered;
    }
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 2) << c.unanswered;
    EXPECT_EQ(cli.readAllStandardError().toStdString(), c.message);
    EXPECT_EQ(cli.readAllStandardOutput().toStdString(), "");
    EXPECT_EQ(program.heard, (std::vector<std::string>{"connect Delvarislnk", c.unanswered}));
  }
}

}  // namespace
}  // namespace delvaris
