#pragma once
// The board and the speech service Selvara serves itself on 127.0.0.1, on a free port, for as
// long as this object lives.
#include <QHttpServer>
#include <QString>
#include <QUrl>

#include "BoardStore.h"
#include "ServedAddress.h"

namespace tavimo::launcher {

class LocalService {
 public:
  // databasePath: the board's SQLite file.
  explicit LocalService(const QString& databasePath);

  // Listens on a free port; false with error() set when it cannot.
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
  QHttpServer server_;
  quint16 port_ = 0;
  QString error_;
};

}  // namespace tavimo::launcher
