/*
 * Adds one GET route that turns the text in the query into a WAV answer. The handler checks host,
 * token and text in that order and synthesizes only when all of them pass; a failure at any step
 * is answered with a small HTML page and an error status.
 */
#include "SpeechRoutes.h"

#include <algorithm>

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QUrlQuery>

#include "Secrets.h"
#include "ServedAddress.h"
#include "speech/engine/WavSynthesis.h"

using namespace tavimo::speech;

namespace tavimo::launcher {

namespace {

using Status = QHttpServerResponse::StatusCode;

QHttpServerResponse refusal(const char* text, Status status) {
  const QString html = QStringLiteral("<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                                      "<title>语音合成</title></head><body style=\"font-size:18px;"
                                      "color:#c92a2a;padding:24px 16px\"><p>%1</p></body></html>")
                           .arg(QString::fromUtf8(text));
  return QHttpServerResponse("text/html; charset=utf-8", html.toUtf8(), status);
}

}  // namespace

int speechVolume(const QString& vol) {
  bool ok = false;
  const int v = vol.toInt(&ok);
  // Integer division rounds down: "9" gives 900 / 15 = 60, "20" is clamped to 15 and gives 100,
  // and a missing value counts as 5 and gives 33.
  return (ok ? std::clamp(v, 0, 15) : 5) * 100 / 15;
}

void addSpeechRoutes(QHttpServer& server, const QString& token, const ServedAddress& address) {
  // The token is copied into the handler, but the address is held by reference and must outlive
  // the server's routes.
  server.route("/text2audio", QHttpServerRequest::Method::Get,
               [token, &address](const QHttpServerRequest& request) {
    if (!address.hostAllowed(request))
      return refusal("这里只为本机朗读。", Status::MisdirectedRequest);
    const QUrlQuery query = request.query();
    // The empty token needs its own test: a request without "tok" yields an empty value, which
    // sameSecret() would find equal to it.
    if (token.isEmpty() || !sameSecret(query.queryItemValue("tok", QUrl::FullyDecoded).toUtf8(), token.toUtf8()))
      return refusal("访问令牌不对，不能朗读。", Status::Forbidden);
    const QString text = query.queryItemValue("tex", QUrl::FullyDecoded);
    if (text.trimmed().isEmpty()) return refusal("没有要朗读的字。", Status::BadRequest);
    if (text.size() > MaxSpokenText) return refusal("要朗读的字太多了。", Status::BadRequest);
    const bool mandarin = query.queryItemValue("lan") == QLatin1String("zh");
    const SynthesizedWav spoken =
        synthesizeWav(text, mandarin, speechVolume(query.queryItemValue("vol")));
    if (!spoken.error.isEmpty()) return refusal("朗读没有成功。", Status::InternalServerError);
    QHttpServerResponse response("audio/wav", spoken.wav);
    // Keeps the browser from storing an answer whose URL carries the token.
    response.addHeader("Cache-Control", "no-store");
    return response;
  });
}

}  // namespace tavimo::launcher
