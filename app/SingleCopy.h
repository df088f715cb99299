#pragma once
// One Tavimo per program folder, so that two copies never overwrite each other's progress. The
// first start holds a lock file in the folder and listens on a local socket named after the
// folder; a later start on the same folder asks that copy to come to the front and ends.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <filesystem>

namespace tavimo::app {

class SingleCopy : public QObject {
  Q_OBJECT
 public:
  explicit SingleCopy(const std::filesystem::path& folder);

  // True when this is the folder's first copy (it listens from now on, or the folder cannot
  // hold a lock at all); false when another copy runs there and has been asked to show itself.
  bool claim();

 signals:
  void showRequested();

 private:
  bool askTheRunningCopy();
  void listen();

  QString socketName_;
  QLockFile lock_;
  QLocalServer server_;
};

}  // namespace tavimo::app
