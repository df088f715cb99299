#include "SingleCopy.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace tavimo::app {

namespace {

constexpr char Request[] = "show\n";
constexpr int MaxRequestBytes = 64;  // a client that sends more is not one of ours

QString folderPath(const std::filesystem::path& folder) {
  const QString path = QString::fromStdString(folder.string());
  const QString real = QDir(path).canonicalPath();
  return real.isEmpty() ? QDir(path).absolutePath() : real;
}

// The socket's address; false when the path does not fit one.
bool addressOf(const QString& path, sockaddr_un& address) {
  const QByteArray bytes = QFile::encodeName(path);
  address = {};
  address.sun_family = AF_UNIX;
  if (size_t(bytes.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
  return true;
}

}  // namespace

SingleCopy::SingleCopy(const std::filesystem::path& folder)
    : lockPath_(folderPath(folder) + "/.tavimo.lock"),
      socketPath_(QDir::tempPath() + "/tavimo-" +
                  QCryptographicHash::hash(folderPath(folder).toUtf8(), QCryptographicHash::Sha256)
                      .toHex()
                      .left(24)) {}

SingleCopy::~SingleCopy() {
  for (auto& [fd, client] : clients_) ::close(fd);
  clients_.clear();
  server_.reset();
  if (serverFd_ >= 0) {
    ::close(serverFd_);
    ::unlink(QFile::encodeName(socketPath_).constData());
  }
  if (lockFd_ >= 0) ::close(lockFd_);  // the lock goes with the file's last descriptor
}

bool SingleCopy::claim() {
  // The running copy may hold the lock but not listen yet, for a moment after its own start.
  const QDeadlineTimer deadline(5000);
  while (true) {
    switch (tryLock()) {
      case Lock::Taken: listen(); return true;
      // A folder that cannot hold the lock file (read-only, say) still lets the program run.
      case Lock::Impossible: return true;
      case Lock::HeldElsewhere: break;
    }
    if (askTheRunningCopy()) return false;
    if (deadline.hasExpired()) {
      std::fprintf(stderr, "Tavimo already runs on this folder and does not answer.\n");
      return false;
    }
    QThread::msleep(100);
  }
}

SingleCopy::Lock SingleCopy::tryLock() {
  // The kernel lets the lock go when the process ends, however it ends, so no lock is stale;
  // nothing is written to the file, so taking it waits for no disk.
  if (lockFd_ < 0) lockFd_ = ::open(QFile::encodeName(lockPath_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (lockFd_ < 0) return Lock::Impossible;
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return Lock::Taken;
  return errno == EWOULDBLOCK ? Lock::HeldElsewhere : Lock::Impossible;
}

bool SingleCopy::askTheRunningCopy() {
  sockaddr_un address;
  if (!addressOf(socketPath_, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const timeval timeout{1, 0};  // a copy that is stuck must not hold this start up for long
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (sent) sent = ::send(fd, Request, sizeof Request - 1, MSG_NOSIGNAL) == ssize_t(sizeof Request - 1);
  ::close(fd);
  return sent;
}

void SingleCopy::listen() {
  sockaddr_un address;
  if (!addressOf(socketPath_, address)) return;  // later starts then simply wait and end
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return;
  ::unlink(address.sun_path);  // left behind by a copy that crashed; the lock says it is gone
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0) {
    ::close(fd);
    return;
  }
  serverFd_ = fd;
  server_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(server_.get(), &QSocketNotifier::activated, this, &SingleCopy::accept);
}

void SingleCopy::accept() {
  int fd;
  while ((fd = ::accept4(serverFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) {
    Client& client = clients_[fd];
    client.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(client.notifier.get(), &QSocketNotifier::activated, this, [this, fd] { read(fd); });
    read(fd);
  }
}

void SingleCopy::read(int fd) {
  const auto it = clients_.find(fd);
  if (it == clients_.end()) return;
  QByteArray& received = it->second.received;
  char buffer[MaxRequestBytes];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && received.size() <= MaxRequestBytes)
    received.append(buffer, n);
  const bool show = received.contains("show");
  const bool more = n < 0 && (errno == EAGAIN || errno == EINTR) && received.size() <= MaxRequestBytes;
  if (more && !show) return;
  // The client is answered once and let go; one that said too much or nothing is let go too.
  it->second.notifier->setEnabled(false);
  it->second.notifier.release()->deleteLater();
  clients_.erase(it);
  ::close(fd);
  if (show) emit showRequested();
}

}  // namespace tavimo::app
