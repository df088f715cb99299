/*
 * Keeps the messages in one SQLite table, reached through a named Qt connection that belongs to
 * this object. open() has to succeed before add() stores or newest() returns anything; until then
 * they give false and an empty list. The connection is looked up by name for each query, so no
 * database handle is kept as a member.
 */
#include "BoardStore.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace tavimo::launcher {

namespace {

// Qt's connection names are global to the process, and adding one twice replaces the first, so
// every store takes its own number.
QString nextConnectionName() {
  static QAtomicInt counter;
  return QStringLiteral("selvara-board-%1").arg(counter.fetchAndAddRelaxed(1));
}

}  // namespace

BoardStore::BoardStore(QString path) : path_(std::move(path)), connection_(nextConnectionName()) {}

BoardStore::~BoardStore() {
  if (QSqlDatabase::contains(connection_)) {
    // The temporary handle dies at the end of this statement, because removeDatabase() expects no
    // handle to the connection to be left. Passing false avoids opening the file just to close it.
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
  }
}

bool BoardStore::open() {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  db.setDatabaseName(path_);
  if (!db.open()) {
    error_ = db.lastError().text();
    return false;
  }
  QSqlQuery create(db);
  if (!create.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS messages ("
                                  " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                  " name TEXT NOT NULL,"
                                  " text TEXT NOT NULL,"
                                  " posted TEXT NOT NULL)"))) {
    error_ = create.lastError().text();
    db.close();
    return false;
  }
  open_ = true;
  return true;
}

bool BoardStore::add(const QString& name, const QString& text, const QDateTime& time) {
  if (!open_) return false;
  QSqlQuery insert(QSqlDatabase::database(connection_, false));
  insert.prepare(QStringLiteral("INSERT INTO messages (name, text, posted) VALUES (?, ?, ?)"));
  insert.addBindValue(name);
  insert.addBindValue(text);
  insert.addBindValue(time.toUTC().toString(Qt::ISODateWithMs));
  if (!insert.exec()) {
    error_ = insert.lastError().text();
    return false;
  }
  return true;
}

QList<BoardMessage> BoardStore::newest(int limit) {
  QList<BoardMessage> messages;
  if (!open_) return messages;
  QSqlQuery select(QSqlDatabase::database(connection_, false));
  // Ordering by id follows the order of insertion, so a change of the system clock cannot
  // reshuffle the list.
  select.prepare(QStringLiteral("SELECT name, text, posted FROM messages ORDER BY id DESC LIMIT ?"));
  select.addBindValue(limit);
  if (!select.exec()) {
    error_ = select.lastError().text();
    // A failed query also returns an empty list; only error() tells it from an empty board.
    return messages;
  }
  while (select.next()) {
    QDateTime time = QDateTime::fromString(select.value(2).toString(), Qt::ISODateWithMs);
    messages.append({select.value(0).toString(), select.value(1).toString(), time.toUTC()});
  }
  return messages;
}

}  // namespace tavimo::launcher
