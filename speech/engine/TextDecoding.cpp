/*
 * Tries the strict encodings first and takes the first that decodes without error; Latin-1 comes
 * last because it has a character for every byte.
 */
#include "TextDecoding.h"

#include <QStringDecoder>

namespace tavimo::speech {

QString decodeText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
  QStringDecoder gb("GB18030");
  if (gb.isValid()) {
    text = gb.decode(bytes);
    if (!gb.hasError()) return text;
  }
  return QString::fromLatin1(bytes);
}

}  // namespace tavimo::speech
