#pragma once
// An in-process stand-in for the hosted services on 127.0.0.1: a board page with the form ids
// the launcher fills, a page without them, and a speech endpoint that records its queries.
#include <QByteArray>
#include <QHash>
#include <QHttpServer>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

class FakeBoard {
 public:
  FakeBoard();
  QUrl url(const QString& path) const;
  QString host() const;  // http://127.0.0.1:port

  QList<QHash<QString, QString>> posts;                 // the fields of every post
  QList<QList<QPair<QString, QString>>> speechQueries;  // every speech query, fields in order

 private:
  QHttpServer server_;
  quint16 port_ = 0;
};

// A query's fields in order, values percent-decoded as UTF-8 ("+" stays "+").
QList<QPair<QString, QString>> orderedQuery(const QUrl& url);
