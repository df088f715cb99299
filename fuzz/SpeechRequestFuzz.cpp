// The launcher's outgoing texts of any content: the speech request carries text, client id and
// token as whole values in their order, the URL shown to the user carries no query, and the post
// script's two literals read back as exactly the name and the text, with nothing that could end
// a script or a line.
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include "FuzzSupport.h"
#include "launcher/MessagePost.h"
#include "launcher/SpeechRequest.h"

using namespace tavimo::launcher;

namespace {

QString text(std::string_view part) { return QString::fromUtf8(part.data(), qsizetype(part.size())); }

// The query's values in order, each percent-decoded as UTF-8.
QStringList values(const QUrl& url) {
  QStringList out;
  for (const QByteArray& pair : url.query(QUrl::FullyEncoded).toUtf8().split('&'))
    out.append(QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(pair.indexOf('=') + 1))));
  return out;
}

}  // namespace

// Parts apart by NUL bytes: host, text, client id, token.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzzParts(data, size, 4);
  const QString host = text(parts[0]), spoken = text(parts[1]), client = text(parts[2]),
                token = text(parts[3]);

  const QUrl url = speechRequestUrl(host, spoken, client, token);
  if (url.isValid() && QUrl(host.trimmed()).query().isEmpty() && !host.contains('#') &&
      !host.contains('?')) {
    FUZZ_CHECK(values(url) == QStringList({spoken, "9", "zh", client, "1", token}));
    FUZZ_CHECK(!shownUrl(url).contains('?'));
  }

  const QString script = messagePostScript(spoken, client);
  for (const QChar c : {QChar('<'), QChar(0x2028), QChar(0x2029), QChar('\n'), QChar('\r')})
    FUZZ_CHECK(!script.contains(c));
  const qsizetype call = script.indexOf(QLatin1String("})(\""));
  FUZZ_CHECK(call > 0 && script.endsWith(')'));
  const QString literals = script.mid(call + 3, script.size() - call - 4);
  QJsonParseError error{};
  const QJsonDocument parsed = QJsonDocument::fromJson(("[" + literals + "]").toUtf8(), &error);
  FUZZ_CHECK(error.error == QJsonParseError::NoError);
  FUZZ_CHECK(parsed.array() == QJsonArray({spoken, client}));
  return 0;
}
