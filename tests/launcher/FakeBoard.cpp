/*
 * Serves small fixed pages over HTTP and records what is sent to it. A post to "/post" is parsed
 * into posts, and a GET of "/text2audio" has its query put into speechQueries. Both answers are
 * pages without a form, so a later attempt to post finds none. The handlers run in the event loop
 * of the thread that made the board, so a test must keep that loop running until its entries
 * appear.
 */
#include "FakeBoard.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponse>

#include "launcher/FormFields.h"

using namespace tavimo::launcher;

namespace {

QHttpServerResponse html(const char* body) {
  return QHttpServerResponse("text/html; charset=utf-8",
                             QByteArray("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                        "<title>fake</title></head><body>") + body + "</body></html>");
}

}  // namespace

QList<QPair<QString, QString>> orderedQuery(const QUrl& url) {
  QList<QPair<QString, QString>> fields;
  // Splits the still encoded query and decodes afterwards, so a %26 inside a value does not break
  // the pair apart.
  for (const QByteArray& pair : url.query(QUrl::FullyEncoded).toUtf8().split('&')) {
    const qsizetype eq = pair.indexOf('=');
    // Without the test for eq < 0, mid(0) would return the whole pair as the value.
    fields.append({QString::fromUtf8(pair.left(eq)),
                   QString::fromUtf8(QByteArray::fromPercentEncoding(eq < 0 ? QByteArray() : pair.mid(eq + 1)))});
  }
  return fields;
}

FakeBoard::FakeBoard() {
  server_.route("/", QHttpServerRequest::Method::Get, [] {
    return html("<form method=\"post\" action=\"/post\" accept-charset=\"utf-8\">"
                "<input id=\"xm\" name=\"xm\"><textarea id=\"nr\" name=\"nr\"></textarea>"
                "<input type=\"submit\" id=\"buly\" value=\"post\"></form>");
  });
  server_.route("/post", QHttpServerRequest::Method::Post, [this](const QHttpServerRequest& r) {
    posts.append(parseFormFields(r.body()));
    return html("<p>thanks</p>");
  });
  server_.route("/plain", QHttpServerRequest::Method::Get, [] { return html("<p>no form</p>"); });
  server_.route("/text2audio", QHttpServerRequest::Method::Get, [this](const QHttpServerRequest& r) {
    speechQueries.append(orderedQuery(r.url()));
    return html("<p>spoken</p>");
  });
  // Port 0 lets the system pick a free one, which host() and url() then use.
  port_ = server_.listen(QHostAddress::LocalHost, 0);
}

QUrl FakeBoard::url(const QString& path) const { return QUrl(host() + path); }

QString FakeBoard::host() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
