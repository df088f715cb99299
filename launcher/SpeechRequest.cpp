/*
 * Builds the speech request URL, and shortens a URL for display by dropping query, fragment and
 * user info.
 */
#include "SpeechRequest.h"

namespace tavimo::launcher {

QUrl speechRequestUrl(const QString& host, const QString& text, const QString& clientId,
                      const QString& token) {
  const QByteArray url = host.trimmed().toUtf8() + "/text2audio?tex=" + QUrl::toPercentEncoding(text) +
                         "&vol=9&lan=zh&cuid=" + QUrl::toPercentEncoding(clientId) +
                         "&ctp=1&tok=" + QUrl::toPercentEncoding(token);
  // The values are encoded already, and fromEncoded() keeps "%26" from splitting the query. In
  // strict mode a malformed host gives an invalid URL instead of a repaired one.
  return QUrl::fromEncoded(url, QUrl::StrictMode);
}

QString shownUrl(const QUrl& url) {
  return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
      .toDisplayString();
}

}  // namespace tavimo::launcher
