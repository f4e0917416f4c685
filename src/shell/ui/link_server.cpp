#include "shell/ui/link_server.h"

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QTimer>

#include "shell/remote_link.h"

namespace delvaris {

namespace {

constexpr int kMaxClients = 16;          // live connections; more are turned away
constexpr int kMaxPending = 8;           // connections waiting to be accepted
constexpr qint64 kMaxBuffered = 64 * 1024;  // unread input and unsent answers per client
constexpr int kLinesPerTurn = 32;        // then the window gets its turn

// Text a client may send: no control bytes but the tab.
bool plainText(const QByteArray& line) {
  for (const char c : line) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && b != '\t') || b == 0x7f) return false;
  }
  return true;
}

std::string toStd(const QByteArray& bytes) { return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())); }

QByteArray fromStd(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

LinkServer::LinkServer(RemoteLink& link, QObject* parent) : QObject(parent), link_(link) {
  connect(&server_, &QLocalServer::newConnection, this, &LinkServer::acceptConnections);
}

LinkServer::~LinkServer() {
  // The link's state belongs to the window going away: no conversation closes into it.
  for (auto& [socket, client] : clients_) {
    socket->disconnect(this);
    delete socket;
  }
  server_.close();
}

bool LinkServer::start() {
  const QString path = QFile::decodeName(QByteArray::fromStdString(LinkSocketPath()));
  if (path.isEmpty()) return false;
  // The lock says which program serves the link; a lock of a program that died is taken over.
  lock_ = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    lock_.reset();
    return false;
  }
  // A socket that still answers is someone's live server: leave it alone.
  {
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(500)) {
      probe.abort();
      lock_.reset();
      return false;
    }
  }
  QLocalServer::removeServer(path);  // the file a crashed program left behind
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  server_.setMaxPendingConnections(kMaxPending);
  if (server_.listen(path)) return true;
  lock_.reset();
  return false;
}

void LinkServer::acceptConnections() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    socket->setParent(this);
    if (static_cast<int>(clients_.size()) >= kMaxClients) {
      reply(socket, "error busy");
      socket->disconnectFromServer();
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      if (socket->state() == QLocalSocket::UnconnectedState) socket->deleteLater();
      continue;
    }
    socket->setReadBufferSize(kMaxBuffered);
    clients_[socket] = Client{};
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { clientGone(socket); });
    if (socket->bytesAvailable() > 0) serveLater(socket);
  }
}

void LinkServer::serveLater(QLocalSocket* socket) {
  QTimer::singleShot(0, this, [this, guard = QPointer<QLocalSocket>(socket)] {
    if (guard) serve(guard);
  });
}

void LinkServer::serve(QLocalSocket* socket) {
  if (busy_) return;  // finishCommand serves everyone again
  QPointer<QLocalSocket> guard(socket);
  for (int handled = 0; handled < kLinesPerTurn; ++handled) {
    auto it = clients_.find(socket);
    if (!guard || it == clients_.end()) return;
    QByteArray& buffer = it->second.buffer;
    if (buffer.size() < kMaxBuffered && socket->bytesAvailable() > 0)
      buffer += socket->read(kMaxBuffered - buffer.size());
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0 ? buffer.size() > link_protocol::kMaxLine : end > link_protocol::kMaxLine + 1) {
      // Without its end the stream cannot be followed any further.
      drop(socket, "error line too long");
      return;
    }
    if (end < 0) return;
    QByteArray line = buffer.left(end);
    buffer.remove(0, end + 1);
    if (line.endsWith('\r')) line.chop(1);
    handle(socket, line);
    // A client that sends and never reads its answers is cut off.
    if (guard && clients_.count(socket) != 0 && socket->bytesToWrite() > kMaxBuffered) {
      drop(socket);
      return;
    }
  }
  serveLater(socket);  // more may wait: after the window's own events
}

void LinkServer::handle(QLocalSocket* socket, const QByteArray& line) {
  if (!plainText(line)) {
    reply(socket, "error bad bytes");
    return;
  }
  const qsizetype blank = line.indexOf(' ');
  const QByteArray verb = blank < 0 ? line : line.left(blank);
  const QByteArray rest = blank < 0 ? QByteArray() : line.mid(blank + 1);
  Client& client = clients_[socket];
  if (verb == "connect") {
    if (client.open) {
      reply(socket, "error connected already");
      return;
    }
    connectConversation(socket, rest);
    return;
  }
  if (!client.open) {
    reply(socket, "error not connected");
    return;
  }
  const QByteArray itemPrefix = QByteArray(link_protocol::kItem);
  const QPointer<QLocalSocket> guard(socket);
  busy_ = true;
  QByteArray answer;
  if (verb == "execute") {
    bool cancel = true;
    link_.LinkExecute(toStd(rest), cancel);
    answer = cancel ? "rejected" : "accepted";
  } else if (verb == "poke" && (rest == itemPrefix || rest.startsWith(itemPrefix + ' '))) {
    link_.pokeDataExchange(toStd(rest.mid(itemPrefix.size() + 1)));
    answer = "ok";
  } else if (verb == "request" && rest == itemPrefix) {
    answer = "value " + fromStd(link_.DataExchange());
  } else {
    answer = "error unknown request";
  }
  if (guard) reply(socket, answer);  // before the end that QUIT: ordered
  finishCommand();
}

void LinkServer::connectConversation(QLocalSocket* socket, const QByteArray& topic) {
  if (topic != link_protocol::kTopic) {
    reply(socket, "error unknown topic");
    return;
  }
  bool cancel = true;
  if (!link_.slotAvailable()) {
    // The client hears of the refusal before the message holds the window.
    drop(socket, "refused");
    link_.LinkOpen(cancel);
    return;
  }
  link_.LinkOpen(cancel);
  if (cancel) {
    drop(socket, "refused");
    return;
  }
  clients_[socket].open = true;
  reply(socket, "connected");
}

void LinkServer::reply(QLocalSocket* socket, const QByteArray& answer) {
  socket->write(answer + '\n');
  socket->flush();
}

void LinkServer::drop(QLocalSocket* socket, const QByteArray& lastAnswer) {
  if (!lastAnswer.isEmpty()) reply(socket, lastAnswer);
  socket->disconnect(this);
  clientGone(socket);
  socket->disconnectFromServer();
}

void LinkServer::clientGone(QLocalSocket* socket) {
  const auto it = clients_.find(socket);
  if (it == clients_.end()) return;
  const bool open = it->second.open;
  clients_.erase(it);
  socket->deleteLater();
  if (!open) return;
  if (busy_) {
    ++closesPending_;
    return;
  }
  link_.LinkClose();
}

void LinkServer::finishCommand() {
  busy_ = false;
  for (; closesPending_ > 0; --closesPending_) link_.LinkClose();
  // Lines that came in while the command ran.
  for (const auto& [socket, client] : clients_)
    if (!client.buffer.isEmpty() || socket->bytesAvailable() > 0) serveLater(socket);
}

}  // namespace delvaris
