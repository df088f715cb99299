#pragma once
// The messages of the built-in board, kept in an SQLite file so they survive restarts.
#include <QDateTime>
#include <QList>
#include <QString>

namespace tavimo::launcher {

struct BoardMessage {
  QString name;
  QString text;
  QDateTime time;  // UTC
};

class BoardStore {
 public:
  explicit BoardStore(QString path);
  ~BoardStore();
  BoardStore(const BoardStore&) = delete;
  BoardStore& operator=(const BoardStore&) = delete;

  // Opens (and if needed creates) the file; false with error() set when it cannot.
  bool open();
  bool isOpen() const { return open_; }
  QString error() const { return error_; }

  bool add(const QString& name, const QString& text, const QDateTime& time);
  // The newest messages first, at most limit of them.
  QList<BoardMessage> newest(int limit);

 private:
  QString path_;
  QString connection_;
  bool open_ = false;
  QString error_;
};

}  // namespace tavimo::launcher
