// The remote link end to end: the program's link server driven by delvaris-cli link and
// by raw socket clients, in a temporary runtime folder so no test meets the user's own.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QDir>
#include <QThread>
#include <gtest/gtest.h>
#include <limits>

#include "model/map_file.h"
#include "shell/memory_settings_store.h"
#include "shell/ui/link_server.h"
#include "shell/ui/mdi_wafer.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace delvaris {
namespace {

const QString kDemo = QStringLiteral(DEMO_DIR "/demo_polar49.map");
const std::string kFlatDemo = DEMO_DIR "/demo_flat121.map";
constexpr int kWaitMs = 30000;  // every wait below ends by this at the latest

// Lets the window's events run until done() holds or the time is up.
template <class Done>
bool spinUntil(Done done, int ms = kWaitMs) {
  const QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

struct CliResult {
  int exitCode = -1;
  QString out, err;
};

// Runs delvaris-cli link while this process keeps serving the link.
CliResult runLink(const QStringList& args) {
  QProcess cli;
  cli.start(QStringLiteral(CLI_PATH), QStringList{QStringLiteral("link")} + args);
  CliResult r;
  if (!cli.waitForStarted(kWaitMs)) return r;
  if (!spinUntil([&] { return cli.state() == QProcess::NotRunning; })) {
    cli.kill();
    cli.waitForFinished(kWaitMs);
    return r;
  }
  r.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
  r.out = QString::fromLocal8Bit(cli.readAllStandardOutput());
  r.err = QString::fromLocal8Bit(cli.readAllStandardError());
  return r;
}

// A client that speaks the line protocol itself.
class RawClient {
 public:
  RawClient() { socket.connectToServer(QString::fromStdString(LinkSocketPath())); }
  bool connected() { return spinUntil([&] { return socket.state() == QLocalSocket::ConnectedState; }, 5000); }
  void send(const QByteArray& bytes) {
    socket.write(bytes);
    socket.flush();
  }
  // The next answer line; empty when none came.
  QByteArray answer() {
    spinUntil([&] { return socket.canReadLine() || socket.state() == QLocalSocket::UnconnectedState; });
    QByteArray line = socket.readLine();
    if (line.endsWith('\n')) line.chop(1);
    return line;
  }
  QByteArray ask(const QByteArray& line) {
    send(line + '\n');
    return answer();
  }
  bool gone() { return spinUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000); }
  QLocalSocket socket;
};

// A private runtime folder for the link, and the program on the demo map serving it.
class LinkTest : public ::testing::Test {
 protected:
  LinkTest() : oldRuntime(qgetenv("XDG_RUNTIME_DIR")) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QString::fromStdString(runtime.path().string())));
    window = std::make_unique<MDIWafer>(kDemo, &prompter, &store);
    window->show();
    EXPECT_TRUE(window->startLinkServer());
  }
  ~LinkTest() override {
    window.reset();
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
  }

  bool visible(const char* action) const { return window->action(QString::fromLatin1(action))->isVisible(); }
  bool linkIconShown() const { return !window->findChild<QLabel*>(QStringLiteral("imgDDE"))->isHidden(); }
  QMdiSubWindow* subWindowTitled(const QString& title) const {
    for (QMdiSubWindow* sub : window->mdiArea()->subWindowList())
      if (sub->windowTitle() == title) return sub;
    return nullptr;
  }

  QByteArray oldRuntime;
  test::TempDir runtime;
  test::ScriptedPrompter prompter;
  MemorySettingsStore store;
  std::unique_ptr<MDIWafer> window;
};

TEST_F(LinkTest, ScriptLoadsAMapIntoTheSharedLinkSlot) {
  RawClient holder;  // keeps the link open between the scripts' conversations
  ASSERT_TRUE(holder.connected());
  EXPECT_EQ(holder.ask("execute PLOT:2D"), "error not connected");
  ASSERT_EQ(holder.ask("connect Delvarislnk"), "connected");
  EXPECT_EQ(window->shell().DdeIndex, 2);
  EXPECT_EQ(window->action("MFA2")->text(), QStringLiteral("DDE File"));
  EXPECT_TRUE(linkIconShown());
  EXPECT_TRUE(visible("Mreturn"));
  EXPECT_FALSE(window->action("Mquit")->isEnabled());

  const CliResult load = runLink({QStringLiteral("plot: 3ds"), QString::fromStdString("file:" + kFlatDemo)});
  EXPECT_EQ(load.exitCode, 0) << load.err.toStdString();
  EXPECT_EQ(load.out, QStringLiteral("accepted\naccepted\n"));
  // The second conversation shared the slot; the first still holds it.
  EXPECT_EQ(window->shell().DdeIndex, 2);
  EXPECT_FALSE(visible("MFA3"));
  EXPECT_EQ(window->action("MFA2")->text(), QStringLiteral("DDE-demo_flat121.map"));
  EXPECT_TRUE(window->action("MFA2")->isChecked());
  EXPECT_NE(subWindowTitled(QStringLiteral("3D Sigma Range Plot  DDE-demo_flat121.map")), nullptr);

  const CliResult bad = runLink({QStringLiteral("--poke"), QStringLiteral("FILE:/no/such/file.map")});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.out, QStringLiteral("ERROR: No valid map file\n"));
  EXPECT_EQ(window->action("MFA2")->text(), QStringLiteral("DDE File"));
  EXPECT_EQ(subWindowTitled(QStringLiteral("3D Sigma Range Plot  DDE-demo_flat121.map")), nullptr);
  EXPECT_EQ(holder.ask("request DataExchange"), "value ERROR: No valid map file");
  EXPECT_TRUE(prompter.shown.empty());  // the reader said nothing

  // Closing the window only minimises it while the link is open.
  window->close();
  EXPECT_TRUE(window->isMinimized() || window->isVisible());
  EXPECT_TRUE(prompter.shown.empty());

  holder.socket.disconnectFromServer();
  ASSERT_TRUE(spinUntil([&] { return window->shell().DdeIndex == 0; }));
  EXPECT_FALSE(visible("MFA2"));
  EXPECT_EQ(window->shell().ActIndex, 1);
  EXPECT_FALSE(linkIconShown());
  EXPECT_TRUE(window->action("Mquit")->isEnabled());
  EXPECT_FALSE(visible("Mreturn"));
}

TEST_F(LinkTest, CommandsOfAClosedLinkAndOfNoProgram) {
  // Each script is its own conversation: the slot it took is back once it ends.
  const CliResult plot = runLink({QStringLiteral("PLOT:2D"), QStringLiteral("WINDOWSTATE:HIDDEN"), QStringLiteral("hello")});
  EXPECT_EQ(plot.exitCode, 0) << plot.err.toStdString();
  EXPECT_EQ(plot.out, QStringLiteral("accepted\naccepted\naccepted\n"));
  EXPECT_TRUE(spinUntil([&] { return window->shell().DdeIndex == 0; }));
  EXPECT_FALSE(visible("MFA2"));

  EXPECT_EQ(runLink({QStringLiteral("WINDOWSTATE: maximize")}).exitCode, 0);
  EXPECT_TRUE(window->isMaximized());
  EXPECT_EQ(runLink({QStringLiteral("windowstate:MINIMIZE")}).exitCode, 0);
  EXPECT_TRUE(window->isMinimized());
  EXPECT_EQ(runLink({QStringLiteral("WINDOWSTATE:Normal")}).exitCode, 0);
  EXPECT_FALSE(window->isMinimized() || window->isMaximized());

  window.reset();  // no program serves the link any more
  const CliResult none = runLink({QStringLiteral("PLOT:2D")});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_EQ(none.out, QString());
}

// A map whose plot raises a message (a test circle too small for the resolution) must not
// hold the link: the command is answered, the message is not shown, others are served.
TEST_F(LinkTest, NoMapFreezesTheLink) {
  RawClient holder;
  ASSERT_TRUE(holder.connected());
  ASSERT_EQ(holder.ask("connect Delvarislnk"), "connected");
  test::TempDir dir;
  for (const float testDiam : {6.0f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
    wafer w;
    w.WafDiam = 200;
    w.test_diam = testDiam;
    w.SetNop(3);
    for (int k = 0; k < 3; ++k) w.SetGridValue(static_cast<float>(k), 0, 1.0f + static_cast<float>(k));
    const std::string path = dir.file("small" + std::to_string(static_cast<int>(testDiam == testDiam ? testDiam : -1)) + ".map");
    SilentPrompter quiet;
    ASSERT_TRUE(SaveMapFile(w, path, quiet));
    const CliResult r = runLink({QString::fromStdString("FILE:" + path), QStringLiteral("PLOT:3D")});
    EXPECT_NE(r.exitCode, -1) << testDiam;
    EXPECT_NE(r.exitCode, 2) << testDiam << r.err.toStdString();
    EXPECT_TRUE(prompter.shown.empty()) << testDiam << (prompter.shown.empty() ? "" : prompter.shown[0].title);
    prompter.shown.clear();
    RawClient fresh;
    ASSERT_TRUE(fresh.connected());
    EXPECT_EQ(fresh.ask("connect Delvarislnk"), "connected") << testDiam;
  }
}

TEST_F(LinkTest, TenSlotsInUseRefuseTheConversation) {
  for (int i = 0; i < kSlotCount - 1; ++i) {
    auto map = std::make_unique<wafer>();
    ASSERT_TRUE(ReadMapFile(*map, kFlatDemo, prompter));
    ASSERT_TRUE(window->shell().openInFreeSlot(std::move(map), false));
  }
  const CliResult r = runLink({QStringLiteral("PLOT:2D")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, QString());
  EXPECT_TRUE(r.err.contains(QStringLiteral("too many open files")));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Can not open new map file for DDE connection, too many open files.");
  EXPECT_EQ(prompter.shown[0].title, "Open Error");
  EXPECT_TRUE(prompter.shown[0].systemModal);
  EXPECT_EQ(window->shell().DdeIndex, 0);
}

TEST_F(LinkTest, MalformedInputAndFloodsAreSurvived) {
  RawClient longLine;
  ASSERT_TRUE(longLine.connected());
  longLine.send(QByteArray(link_protocol::kMaxLine + 100, 'x'));
  EXPECT_EQ(longLine.answer(), "error line too long");
  EXPECT_TRUE(longLine.gone());

  RawClient binary;
  ASSERT_TRUE(binary.connected());
  ASSERT_EQ(binary.ask("connect Delvarislnk"), "connected");
  EXPECT_EQ(binary.ask(QByteArray("execute FILE:\0\x01\xff/x", 18)), "error bad bytes");
  EXPECT_EQ(binary.ask("execute \x1b[2J"), "error bad bytes");
  EXPECT_EQ(binary.ask("poke Elsewhere PLOT:2D"), "error unknown request");
  EXPECT_EQ(binary.ask("connect Delvarislnk"), "error connected already");
  // A flood of commands all get their answers, in order.
  QByteArray flood;
  for (int i = 0; i < 500; ++i) flood += "execute WINDOWSTATE:NORMAL\n";
  binary.send(flood);
  int answered = 0;
  while (answered < 500 && binary.answer() == "accepted") ++answered;
  EXPECT_EQ(answered, 500);

  // A flood of connections: the server keeps serving no more than it can hold.
  std::vector<std::unique_ptr<QLocalSocket>> crowd;
  for (int i = 0; i < 40; ++i) {
    crowd.push_back(std::make_unique<QLocalSocket>());
    crowd.back()->connectToServer(QString::fromStdString(LinkSocketPath()));
    crowd.back()->write("request DataExchange\n");
  }
  const auto settled = [&] {
    for (auto& c : crowd)
      if (!c->canReadLine() && c->state() != QLocalSocket::UnconnectedState) return false;
    return true;
  };
  spinUntil(settled, 10000);
  int served = 0;
  for (auto& c : crowd) served += c->readLine() == "error not connected\n";
  EXPECT_GT(served, 0);
  EXPECT_LE(served, 16);
  crowd.clear();

  // The link still works, and the conversations that went gave the slot back.
  EXPECT_EQ(binary.ask("execute FILE:" + QByteArray::fromStdString(kFlatDemo)), "accepted");
  binary.socket.disconnectFromServer();
  EXPECT_TRUE(spinUntil([&] { return window->shell().DdeIndex == 0; }));
  const CliResult r = runLink({QStringLiteral("PLOT:2D")});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(prompter.shown.empty());
}

// A line of exactly the limit is read; one byte more ends the connection, but only after
// its client got the answer: the end of the stream, not a reset, also when it sends on.
TEST_F(LinkTest, LinesOverTheLimitGetTheirAnswerBeforeTheEnd) {
  const QByteArray max(link_protocol::kMaxLine, 'x');
  for (const QByteArray& line : {max + '\n', max + "\r\n"}) {
    RawClient client;
    ASSERT_TRUE(client.connected());
    client.send(line);
    EXPECT_EQ(client.answer(), "error not connected") << line.size();
  }
  for (const QByteArray& bytes : {max + "y\n", max + QByteArray(1 << 20, 'y')}) {
    RawClient client;
    ASSERT_TRUE(client.connected());
    client.send(bytes);
    EXPECT_EQ(client.answer(), "error line too long") << bytes.size();
    EXPECT_TRUE(client.gone()) << bytes.size();
    EXPECT_EQ(client.socket.error(), QLocalSocket::PeerClosedError) << bytes.size();
  }
}

// A client that sends and never reads, on a plain socket: nothing in this process reads
// its answers for it.
class GreedyClient {
 public:
  GreedyClient() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = LinkSocketPath();
    std::copy(path.begin(), path.end(), address.sun_path);
    connected_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    for (int i = 0; i < 40000; ++i) pending_ += "request DataExchange\n";
    pending_.insert(0, "connect Delvarislnk\n");
  }
  ~GreedyClient() { ::close(fd_); }
  bool connected() const { return connected_; }
  // Sends what the socket takes; true once the server has ended the connection.
  bool pushAndCheckGone() {
    if (!pending_.empty()) {
      const ssize_t n = ::send(fd_, pending_.data(), pending_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) pending_.erase(0, static_cast<std::size_t>(n));
      if (n < 0 && (errno == EPIPE || errno == ECONNRESET)) return true;
    }
    pollfd p{fd_, 0, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR)) != 0;
  }

 private:
  int fd_;
  bool connected_ = false;
  std::string pending_;
};

// Clients that send and never read their answers are read no further once their answers
// stand at the cap, and are cut off when they stay there; the others are served meanwhile.
TEST_F(LinkTest, ClientsThatDoNotReadAreCutOffWhileOthersAreServed) {
  std::vector<std::unique_ptr<GreedyClient>> greedy;
  for (int i = 0; i < 15; ++i) {
    greedy.push_back(std::make_unique<GreedyClient>());
    ASSERT_TRUE(greedy.back()->connected());
  }
  std::vector<bool> gone(greedy.size(), false);
  const auto pushAll = [&] {
    bool all = true;
    for (std::size_t i = 0; i < greedy.size(); ++i) {
      if (!gone[i]) gone[i] = greedy[i]->pushAndCheckGone();
      all = all && gone[i];
    }
    return all;
  };
  // A newcomer is answered while they flood.
  spinUntil([&] { pushAll(); return false; }, 300);
  RawClient fresh;
  ASSERT_TRUE(fresh.connected());
  fresh.send("connect Delvarislnk\n");
  EXPECT_TRUE(spinUntil([&] { pushAll(); return fresh.socket.canReadLine(); }));
  EXPECT_EQ(fresh.answer(), "connected");
  EXPECT_TRUE(spinUntil(pushAll));
  EXPECT_EQ(fresh.ask("request DataExchange"), "value CONNECTED");
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(LinkTest, ASecondProgramLeavesTheFirstOnesServerAlone) {
  test::ScriptedPrompter otherPrompter;
  MemorySettingsStore otherStore;
  MDIWafer second(QString(), &otherPrompter, &otherStore);
  EXPECT_FALSE(second.startLinkServer());
  const CliResult r = runLink({QStringLiteral("FILE:") + QString::fromStdString(kFlatDemo)});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(second.shell().ActIndex, 0);
}

// The program itself: QUIT: ends it once the answer is back.
TEST(LinkProgram, QuitEndsTheProgram) {
  test::TempDir home;
  const QString root = QString::fromStdString(home.path().string());
  QDir(root).mkpath(QStringLiteral("run"));
  QFile::setPermissions(root + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
  env.insert(QStringLiteral("HOME"), root);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  const QString socketPath = root + QStringLiteral("/run/delvaris/Delvarislnk");

  QProcess program;
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(APP_PATH), {});
  ASSERT_TRUE(program.waitForStarted(kWaitMs));
  const QDeadlineTimer deadline(kWaitMs);
  while (!QFileInfo::exists(socketPath) && !deadline.hasExpired()) QThread::msleep(50);
  ASSERT_TRUE(QFileInfo::exists(socketPath));
  EXPECT_EQ(QFileInfo(socketPath).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther |
                                                  QFileDevice::ReadGroup | QFileDevice::WriteGroup),
            QFileDevice::Permissions());

  QProcess cli;
  cli.setProcessEnvironment(env);
  cli.start(QStringLiteral(CLI_PATH), {QStringLiteral("link"), QString::fromStdString("FILE:" + kFlatDemo),
                                       QStringLiteral("QUIT:")});
  ASSERT_TRUE(cli.waitForFinished(kWaitMs));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  EXPECT_EQ(cli.readAllStandardOutput(), QByteArray("accepted\naccepted\n"));
  const bool ended = program.waitForFinished(kWaitMs);
  if (!ended) program.kill();
  EXPECT_TRUE(ended);
  EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
}  // namespace delvaris
