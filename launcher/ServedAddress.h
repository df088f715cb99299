#pragma once
// Who may talk to the built-in service: only a page that reaches it under its own address. A
// web page whose name is rebound to 127.0.0.1 sends its own name as Host (and as Origin on a
// post), and is turned away.
#include <QByteArray>

class QHttpServerRequest;

namespace tavimo::launcher {

class ServedAddress {
 public:
  // The port is known only once the service listens.
  void setPort(quint16 port) { port_ = port; }

  // Host is 127.0.0.1:port or localhost:port.
  bool hostAllowed(const QHttpServerRequest& request) const;
  // A post may come only from a page of this service: an Origin, when sent, is this one.
  bool originAllowed(const QHttpServerRequest& request) const;

 private:
  bool isServedHost(const QByteArray& hostAndPort) const;

  quint16 port_ = 0;
};

}  // namespace tavimo::launcher
