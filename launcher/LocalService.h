#pragma once
// The board and the speech service Selvara serves itself on 127.0.0.1, on a free port, for as
// long as this object lives.
#include <QString>
#include <QUrl>
#include <memory>

#include "BoardStore.h"
#include "ServedAddress.h"

class QHttpServer;
class QTcpServer;

namespace tavimo::launcher {

class LocalService {
 public:
  // databasePath: the board's SQLite file.
  explicit LocalService(const QString& databasePath);
  ~LocalService();

  // Listens on a free port; false with error() set when it cannot. Requests wait until serve():
  // the port is known at once, and the page can be asked for while the rest is set up.
  bool listen();
  // Opens the board's file and answers from now on; a file that cannot be opened sets error().
  void serve();
  // Both at once.
  bool start();
  QString error() const { return error_; }

  QUrl boardUrl() const;      // http://127.0.0.1:port/
  QString speechHost() const;  // http://127.0.0.1:port (no trailing slash)
  BoardStore& store() { return store_; }
  // The token speech requests must carry: made for this run, handed to the page by Selvara.
  QString speechToken() const { return speechToken_; }

 private:
  BoardStore store_;
  QString formToken_;
  QString speechToken_;
  ServedAddress address_;
  std::unique_ptr<QTcpServer> listening_;  // handed to server_ by serve()
  std::unique_ptr<QHttpServer> server_;
  quint16 port_ = 0;
  QString error_;
};

}  // namespace tavimo::launcher
