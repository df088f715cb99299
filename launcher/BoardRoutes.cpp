/*
 * Serves the board's page and takes posts to it, both on the path "/". A request first has to pass
 * the host check; a post then passes the origin check, the token check and the field checks before
 * it reaches the store. A refused or failed post is answered with the page itself carrying a
 * notice, while a stored one is answered with a redirect.
 */
#include "BoardRoutes.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>

#include "BoardPage.h"
#include "BoardStore.h"
#include "FormFields.h"
#include "Secrets.h"
#include "ServedAddress.h"

namespace tavimo::launcher {

namespace {

using Status = QHttpServerResponse::StatusCode;

constexpr int ShownMessages = 200;

// Each call reads the store afresh, so the list is current even on a refusal page. A notice given
// by the caller wins over the one about a closed store.
QHttpServerResponse pageResponse(BoardStore& store, const QString& formToken, Status status,
                                 const QString& notice = {}, const QString& name = {},
                                 const QString& text = {}) {
  BoardPage page{store.newest(ShownMessages), formToken, notice, name, text};
  if (!store.isOpen() && page.notice.isEmpty())
    page.notice = QString::fromUtf8("留言板现在打不开，留言存不下来。");
  QHttpServerResponse response("text/html; charset=utf-8", page.html(), status);
  response.addHeader("Cache-Control", "no-store");
  return response;
}

// Why a message cannot be taken, or empty when it can.
QString refusal(const QString& name, const QString& text) {
  // Trimming serves only the emptiness test: a name of spaces is refused, but the limits count the
  // untrimmed text, and size() counts UTF-16 units, so one emoji takes two.
  if (name.trimmed().isEmpty()) return QString::fromUtf8("请写上名字。");
  if (name.size() > MaxNameLength)
    return QString::fromUtf8("名字太长了，最多 %1 个字。").arg(MaxNameLength);
  if (text.trimmed().isEmpty()) return QString::fromUtf8("留言是空的，写点什么吧。");
  if (text.size() > MaxTextLength)
    return QString::fromUtf8("留言太长了，最多 %1 个字。").arg(MaxTextLength);
  return {};
}

QHttpServerResponse misdirected() {
  return QHttpServerResponse("text/plain; charset=utf-8",
                             QString::fromUtf8("这里只回答本机的留言板。").toUtf8(),
                             Status::MisdirectedRequest);
}

}  // namespace

void addBoardRoutes(QHttpServer& server, BoardStore& store, const QString& formToken,
                    const ServedAddress& address) {
  // The handlers hold store and address by reference, so both must outlive the server's routes;
  // the token is copied into each handler.
  server.route("/", QHttpServerRequest::Method::Get,
               [&store, formToken, &address](const QHttpServerRequest& request) {
    if (!address.hostAllowed(request)) return misdirected();
    return pageResponse(store, formToken, Status::Ok);
  });

  server.route("/", QHttpServerRequest::Method::Post,
               [&store, formToken, &address](const QHttpServerRequest& request) {
    if (!address.hostAllowed(request)) return misdirected();
    if (!address.originAllowed(request))
      return pageResponse(store, formToken, Status::Forbidden,
                          QString::fromUtf8("这条留言是从别的网页发来的，没有收下。"));
    const QHash<QString, QString> fields = parseFormFields(request.body());
    // A missing token field yields an empty string, which is compared like any other value.
    if (!sameSecret(fields.value("token").toUtf8(), formToken.toUtf8()))
      return pageResponse(store, formToken, Status::Forbidden,
                          QString::fromUtf8("这条留言不是从这个留言板发来的，没有收下。"));
    const QString name = fields.value("xm");
    const QString text = fields.value("nr");
    // The typed values go back into the form cut to the limits, so a 600-character message returns
    // as its first 500.
    if (const QString why = refusal(name, text); !why.isEmpty())
      return pageResponse(store, formToken, Status::BadRequest, why, name.left(MaxNameLength),
                          text.left(MaxTextLength));
    if (!store.add(name, text, QDateTime::currentDateTimeUtc()))
      return pageResponse(store, formToken, Status::InternalServerError,
                          QString::fromUtf8("留言没有存下来，请再试一次。"), name, text);
    // Back to the board, so that reloading the page does not post the message again.
    QHttpServerResponse response(Status::SeeOther);
    response.addHeader("Location", "/");
    return response;
  });
}

}  // namespace tavimo::launcher
