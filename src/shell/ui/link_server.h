#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <map>
#include <memory>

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
    QByteArray buffer;   // bytes read but not yet handled
    bool open = false;   // the conversation started
  };

  void acceptConnections();
  void serve(QLocalSocket* socket);
  void serveLater(QLocalSocket* socket);
  void handle(QLocalSocket* socket, const QByteArray& line);
  void connectConversation(QLocalSocket* socket, const QByteArray& topic);
  static void reply(QLocalSocket* socket, const QByteArray& answer);
  // Ends a connection: its conversation closes, the socket goes.
  void drop(QLocalSocket* socket, const QByteArray& lastAnswer = {});
  void clientGone(QLocalSocket* socket);
  void finishCommand();

  RemoteLink& link_;
  QLocalServer server_;
  std::unique_ptr<QLockFile> lock_;
  std::map<QLocalSocket*, Client> clients_;
  // A command runs: the plot drawing lets events through, and a second command or a
  // conversation's end must not run inside the first.
  bool busy_ = false;
  int closesPending_ = 0;
};

}  // namespace delvaris
