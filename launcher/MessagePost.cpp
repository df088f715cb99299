#include "MessagePost.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavimo::launcher {

namespace {

// A JavaScript string literal: JSON escapes quotes, backslashes and control characters; "<" and
// the two line separators are escaped as well, so no text can close a script or break a line.
QString stringLiteral(const QString& text) {
  QString json = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
  json = json.mid(1, json.size() - 2);
  json.replace(QLatin1Char('<'), QLatin1String("\\u003c"));
  json.replace(QChar(0x2028), QLatin1String("\\u2028"));
  json.replace(QChar(0x2029), QLatin1String("\\u2029"));
  return json;
}

}  // namespace

QString posterName() { return QString::fromUtf8("文"); }

QString messagePostScript(const QString& name, const QString& text) {
  return QStringLiteral(
             "(function (name, text) {"
             "  var xm = document.getElementById('xm');"
             "  var nr = document.getElementById('nr');"
             "  var buly = document.getElementById('buly');"
             "  if (!xm || !nr || !buly) return false;"
             "  xm.value = name;"
             "  nr.value = text;"
             "  buly.click();"
             "  return true;"
             "})(%1, %2)")
      .arg(stringLiteral(name), stringLiteral(text));
}

}  // namespace tavimo::launcher
