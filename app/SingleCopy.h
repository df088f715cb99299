#pragma once
// One Tavimo per program folder, so that two copies never overwrite each other's progress. The
// first start holds a lock on a file in the folder and listens on a local socket named after the
// folder; a later start on the same folder asks that copy to come to the front and ends.
#include <QObject>
#include <QString>
#include <filesystem>
#include <map>
#include <memory>

class QSocketNotifier;

namespace tavimo::app {

class SingleCopy : public QObject {
  Q_OBJECT
 public:
  explicit SingleCopy(const std::filesystem::path& folder);
  ~SingleCopy() override;

  // True when this is the folder's first copy (it listens from now on, or the folder cannot
  // hold a lock at all); false when another copy runs there and has been asked to show itself.
  bool claim();

 signals:
  void showRequested();

 private:
  enum class Lock { Taken, HeldElsewhere, Impossible };
  Lock tryLock();
  bool askTheRunningCopy();
  void listen();
  void accept();
  void read(int client);

  QString lockPath_;
  QString socketPath_;
  int lockFd_ = -1;
  int serverFd_ = -1;
  std::unique_ptr<QSocketNotifier> server_;
  struct Client {
    std::unique_ptr<QSocketNotifier> notifier;
    QByteArray received;
  };
  std::map<int, Client> clients_;
};

}  // namespace tavimo::app
