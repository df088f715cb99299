/*
 * Both ways of sending run a local event loop until the answer is in or 30 seconds have passed, so
 * a server living in the same thread can work meanwhile. httpRequest() goes through Qt's network
 * classes, which build a proper request, while rawHttp() writes the caller's bytes to a socket and
 * picks the answer apart itself. Neither reports an error of its own: without an answer the status
 * stays 0.
 */
#pragma once
// A blocking HTTP client for tests: one request, redirects not followed.
#include <QByteArray>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// rawHttp() fills in only status and body.
struct HttpAnswer {
  int status = 0;
  QByteArray contentType;
  QByteArray location;
  QByteArray body;
};

// postBody is used only when post is true; httpPost() sets both.
inline HttpAnswer httpRequest(const QUrl& url, const QByteArray& postBody = {}, bool post = false) {
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  // Lets a test see a 303 and its Location instead of the page behind it.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  QNetworkReply* reply;
  if (post) {
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    reply = manager.post(request, postBody);
  } else {
    reply = manager.get(request);
  }
  QEventLoop loop;
  // Connecting after the request was sent is not too late, because finished comes from the event
  // loop, which starts below.
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  loop.exec();
  HttpAnswer answer;
  answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
  answer.location = reply->rawHeader("Location");
  answer.body = reply->readAll();
  delete reply;
  return answer;
}

inline HttpAnswer httpPost(const QUrl& url, const QByteArray& body) { return httpRequest(url, body, true); }

// Sends request bytes exactly as given (any Host, Origin or none) to 127.0.0.1:port and answers
// the status and body; for headers an ordinary client would correct.
inline HttpAnswer rawHttp(quint16 port, const QByteArray& request) {
  QTcpSocket socket;
  QByteArray received;
  QEventLoop loop;
  // The service keeps the connection open, so the answer ends after Content-Length bytes.
  auto complete = [&] {
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0) return false;
    const qsizetype at = received.toLower().indexOf("\r\ncontent-length:");
    const qsizetype length =
        at < 0 || at > headEnd
            ? 0
            : received.mid(at + 17, received.indexOf("\r\n", at + 2) - at - 17).trimmed().toLongLong();
    return received.size() >= headEnd + 4 + length;
  };
  // The handlers are connected before connectToHost(), so no signal can come too early.
  QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(request); });
  QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
    received += socket.readAll();
    if (complete()) loop.quit();
  });
  // A closed or failed connection also ends the wait, and whatever arrived until then is still
  // parsed.
  QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  socket.connectToHost("127.0.0.1", port);
  loop.exec();
  HttpAnswer answer;
  const qsizetype headEnd = received.indexOf("\r\n\r\n");
  const QList<QByteArray> statusLine = received.left(received.indexOf("\r\n")).split(' ');
  if (statusLine.size() >= 2) answer.status = statusLine[1].toInt();
  if (headEnd >= 0) answer.body = received.mid(headEnd + 4);
  return answer;
}
