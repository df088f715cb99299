/*
 * Splits a form body into pairs before decoding anything, so an encoded "&" or "=" stays inside
 * its name or value.
 */
#include "FormFields.h"

namespace tavimo::launcher {

namespace {

QString decoded(QByteArray part) {
  // Must come before percent-decoding, or the plus from %2B would become a blank too: "a%2Bb+c"
  // gives "a+b c".
  part.replace('+', ' ');
  return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

}  // namespace

QHash<QString, QString> parseFormFields(const QByteArray& body) {
  QHash<QString, QString> fields;
  for (const QByteArray& pair : body.split('&')) {
    if (pair.isEmpty()) continue;
    const qsizetype eq = pair.indexOf('=');
    const QString name = decoded(eq < 0 ? pair : pair.left(eq));
    if (!fields.contains(name)) fields.insert(name, eq < 0 ? QString() : decoded(pair.mid(eq + 1)));
  }
  return fields;
}

}  // namespace tavimo::launcher
