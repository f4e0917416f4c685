#include "shell/ui/link_server.h"

#include <sys/socket.h>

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
constexpr auto kMaxBuffered = static_cast<qint64>(link_protocol::kMaxBuffered);
constexpr int kLinesPerTurn = 32;        // then the others and the window get their turn
constexpr int kStallMs = 3000;           // answers at the cap this long: cut off
constexpr int kClosingMs = 2000;         // a last answer not taken by then: cut off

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
    connect(socket, &QLocalSocket::bytesWritten, this, [this, socket] { answersTaken(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { clientGone(socket); });
    if (socket->bytesAvailable() > 0) serveLater(socket);
  }
}

void LinkServer::serveLater(QLocalSocket* socket) {
  const auto it = clients_.find(socket);
  if (it == clients_.end() || it->second.scheduled) return;
  it->second.scheduled = true;
  QTimer::singleShot(0, this, [this, guard = QPointer<QLocalSocket>(socket)] {
    if (!guard) return;
    const auto it = clients_.find(guard);
    if (it == clients_.end()) return;
    it->second.scheduled = false;
    serve(guard);
  });
}

void LinkServer::serve(QLocalSocket* socket) {
  if (busy_) return;  // finishCommand serves everyone again
  QPointer<QLocalSocket> guard(socket);
  for (int handled = 0; handled < kLinesPerTurn; ++handled) {
    auto it = clients_.find(socket);
    if (!guard || it == clients_.end()) return;
    Client& client = it->second;
    if (client.closing) {
      socket->readAll();  // thrown away: only the last answer still matters
      return;
    }
    if (socket->bytesToWrite() >= kMaxBuffered) {
      stalled(socket, client);
      return;
    }
    client.stall.reset();
    if (client.input.room() > 0 && socket->bytesAvailable() > 0)
      client.input.append(toStd(socket->read(static_cast<qint64>(client.input.room()))));
    std::string line;
    switch (client.input.next(line)) {
      case LinkLineBuffer::Next::NeedMore: return;  // its next bytes bring the next turn
      case LinkLineBuffer::Next::TooLong:
        // Without its end the stream cannot be followed any further.
        closeAfter(socket, "error line too long");
        return;
      case LinkLineBuffer::Next::Line: break;
    }
    handle(socket, line);
  }
  serveLater(socket);  // more may wait: after the others' turns and the window's own events
}

void LinkServer::handle(QLocalSocket* socket, const std::string& line) {
  const LinkRequest request = ParseLinkRequest(line);
  if (request.verb == LinkRequest::Verb::BadBytes) {
    reply(socket, "error bad bytes");
    return;
  }
  Client& client = clients_[socket];
  if (request.verb == LinkRequest::Verb::Connect) {
    if (client.open) {
      reply(socket, "error connected already");
      return;
    }
    connectConversation(socket, request.argument);
    return;
  }
  if (!client.open) {
    reply(socket, "error not connected");
    return;
  }
  const QPointer<QLocalSocket> guard(socket);
  busy_ = true;
  QByteArray answer;
  switch (request.verb) {
    case LinkRequest::Verb::Execute: {
      bool cancel = true;
      link_.LinkExecute(request.argument, cancel);
      answer = cancel ? "rejected" : "accepted";
      break;
    }
    case LinkRequest::Verb::Poke:
      link_.pokeDataExchange(request.argument);
      answer = "ok";
      break;
    case LinkRequest::Verb::Request: answer = "value " + fromStd(link_.DataExchange()); break;
    default: answer = "error unknown request"; break;
  }
  if (guard) reply(socket, answer);  // before the end that QUIT: ordered
  finishCommand();
}

void LinkServer::connectConversation(QLocalSocket* socket, const std::string& topic) {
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

void LinkServer::closeAfter(QLocalSocket* socket, const QByteArray& lastAnswer) {
  const auto it = clients_.find(socket);
  if (it == clients_.end()) return;
  Client& client = it->second;
  const bool open = client.open;
  client.open = false;
  client.closing = true;
  client.input = LinkLineBuffer();
  reply(socket, lastAnswer);
  socket->readAll();
  answersTaken(socket);
  QTimer::singleShot(kClosingMs, this, [this, guard = QPointer<QLocalSocket>(socket)] {
    if (guard && clients_.count(guard) != 0) cutOff(guard);
  });
  closeConversation(open);
}

void LinkServer::answersTaken(QLocalSocket* socket) {
  const auto it = clients_.find(socket);
  if (it == clients_.end()) return;
  if (it->second.closing) {
    // The answer is out: the client reads it, then the end of the stream.
    if (socket->bytesToWrite() == 0) ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
    return;
  }
  if (it->second.stall && socket->bytesToWrite() < kMaxBuffered) serveLater(socket);
}

void LinkServer::stalled(QLocalSocket* socket, Client& client) {
  if (client.stall) return;  // the cut-off is on its way
  const int stall = ++stalls_;
  client.stall = stall;
  QTimer::singleShot(kStallMs, this, [this, stall, guard = QPointer<QLocalSocket>(socket)] {
    if (!guard) return;
    const auto it = clients_.find(guard);
    if (it != clients_.end() && it->second.stall == stall && guard->bytesToWrite() >= kMaxBuffered) cutOff(guard);
  });
}

void LinkServer::cutOff(QLocalSocket* socket) {
  socket->disconnect(this);
  clientGone(socket);
  socket->abort();  // what it never took is thrown away
}

void LinkServer::clientGone(QLocalSocket* socket) {
  const auto it = clients_.find(socket);
  if (it == clients_.end()) return;
  const bool open = it->second.open;
  clients_.erase(it);
  socket->deleteLater();
  closeConversation(open);
}

void LinkServer::closeConversation(bool open) {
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
    if (!client.input.empty() || socket->bytesAvailable() > 0) serveLater(socket);
}

}  // namespace delvaris
