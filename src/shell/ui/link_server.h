#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <optional>

#include "shell/link_protocol.h"

class QLocalSocket;
class QLockFile;

namespace delvaris {

class RemoteLink;

// The link's server: one per user session, reachable by the user only. Each
// connection that connects is one conversation of the link.
class LinkServer final : public QObject {
  Q_OBJECT

 public:
  LinkServer(RemoteLink& link, QObject* parent = nullptr);
  ~LinkServer() override;

  // Listens unless another program serves the link already; false when it does not.
  bool start();
  bool isListening() const { return server_.isListening(); }

 private:
  struct Client {
    LinkLineBuffer input;    // bytes read but not yet handled
    bool open = false;       // the conversation started
    bool scheduled = false;  // a turn of its own is queued
    bool closing = false;    // its last answer goes out, then the connection ends
    std::optional<int> stall;  // while its unsent answers stand at the cap: which stall
  };

  void acceptConnections();
  void serve(QLocalSocket* socket);
  // Queues one more turn for the client, after the turns of the others and the window's
  // own events; a client has at most one turn queued.
  void serveLater(QLocalSocket* socket);
  void handle(QLocalSocket* socket, const std::string& line);
  void connectConversation(QLocalSocket* socket, const std::string& topic);
  static void reply(QLocalSocket* socket, const QByteArray& answer);
  // Ends a connection: its conversation closes, the socket goes.
  void drop(QLocalSocket* socket, const QByteArray& lastAnswer = {});
  // Sends the last answer and ends the connection once it has gone out; what the client
  // still sends meanwhile is read and thrown away, so it gets the answer, not a reset.
  void closeAfter(QLocalSocket* socket, const QByteArray& lastAnswer);
  void answersTaken(QLocalSocket* socket);
  // A client that does not take its answers is no longer read; one that stays so is cut off.
  void stalled(QLocalSocket* socket, Client& client);
  void cutOff(QLocalSocket* socket);
  void clientGone(QLocalSocket* socket);
  void closeConversation(bool open);
  void finishCommand();

  RemoteLink& link_;
  QLocalServer server_;
  std::unique_ptr<QLockFile> lock_;
  std::map<QLocalSocket*, Client> clients_;
  // A command runs: the plot drawing lets events through, and a second command or a
  // conversation's end must not run inside the first.
  bool busy_ = false;
  int closesPending_ = 0;
  int stalls_ = 0;
};

}  // namespace delvaris
