#include "SingleCopy.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <cstdio>

namespace tavimo::app {

namespace {

constexpr char Request[] = "show\n";

QString folderPath(const std::filesystem::path& folder) {
  const QString path = QString::fromStdString(folder.string());
  const QString real = QDir(path).canonicalPath();
  return real.isEmpty() ? QDir(path).absolutePath() : real;
}

}  // namespace

SingleCopy::SingleCopy(const std::filesystem::path& folder)
    : socketName_("tavimo-" + QCryptographicHash::hash(folderPath(folder).toUtf8(),
                                                        QCryptographicHash::Sha256)
                                  .toHex()
                                  .left(24)),
      lock_(folderPath(folder) + "/.tavimo.lock") {
  lock_.setStaleLockTime(0);  // only a copy that is gone leaves the lock to the next
}

bool SingleCopy::claim() {
  // The running copy may hold the lock but not listen yet, for a moment after its own start.
  const QDeadlineTimer deadline(5000);
  while (true) {
    if (lock_.tryLock(0)) {
      listen();
      return true;
    }
    // A folder that cannot hold the lock file (read-only, say) still lets the program run.
    if (lock_.error() != QLockFile::LockFailedError) return true;
    if (askTheRunningCopy()) return false;
    if (deadline.hasExpired()) {
      std::fprintf(stderr, "Tavimo already runs on this folder and does not answer.\n");
      return false;
    }
    QThread::msleep(100);
  }
}

bool SingleCopy::askTheRunningCopy() {
  QLocalSocket socket;
  socket.connectToServer(socketName_);
  if (!socket.waitForConnected(500)) return false;
  socket.write(Request);
  const bool sent = socket.waitForBytesWritten(1000);
  socket.disconnectFromServer();
  return sent;
}

void SingleCopy::listen() {
  QLocalServer::removeServer(socketName_);  // left behind by a copy that crashed
  if (!server_.listen(socketName_)) return;  // later starts then simply wait and end
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = server_.nextPendingConnection()) {
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      const auto read = [this, s] {
        if (s->readAll().contains("show")) emit showRequested();
      };
      connect(s, &QLocalSocket::readyRead, this, read);
      if (s->bytesAvailable() > 0) read();
    }
  });
}

}  // namespace tavimo::app
