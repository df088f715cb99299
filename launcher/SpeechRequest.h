#pragma once
// The request URL of the online speech service:
//   host + "/text2audio?tex=" + text + "&vol=9&lan=zh&cuid=" + client id + "&ctp=1&tok=" + token
// The text is sent as UTF-8 and percent-encoded (everything but A-Z a-z 0-9 - . _ ~), so that
// blanks, "&", "#", "%", "+" and Chinese all arrive as the whole value of tex.
#include <QString>
#include <QUrl>

namespace tavimo::launcher {

QUrl speechRequestUrl(const QString& host, const QString& text, const QString& clientId,
                      const QString& token);

// A URL as it may be shown to the user: scheme, host, port and path, never the query, which
// can carry the access token.
QString shownUrl(const QUrl& url);

}  // namespace tavimo::launcher
