#pragma once
// A blocking HTTP client for tests: one request, redirects not followed.
#include <QByteArray>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

struct HttpAnswer {
  int status = 0;
  QByteArray contentType;
  QByteArray location;
  QByteArray body;
};

inline HttpAnswer httpRequest(const QUrl& url, const QByteArray& postBody = {}, bool post = false) {
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  QNetworkReply* reply;
  if (post) {
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    reply = manager.post(request, postBody);
  } else {
    reply = manager.get(request);
  }
  QEventLoop loop;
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
