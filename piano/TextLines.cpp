/*
 * Decodes the whole file at once, cuts the text at each LF and hands the pieces back as UTF-8.
 */
#include "TextLines.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>

namespace tavimo::piano {

std::optional<std::vector<std::string>> readTextLines(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(bytes);
  // The error state is known only after decoding, so the bytes are then decoded a second time from
  // the start.
  if (utf8.hasError()) {
    QStringDecoder gb("GB18030");
    if (gb.isValid()) text = gb(bytes);
  }
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  std::vector<std::string> lines;
  qsizetype start = 0;
  // "a\n\nb\n" gives "a", "" and "b"; an empty file gives an empty list.
  while (start < text.size()) {
    qsizetype end = text.indexOf('\n', start);
    if (end < 0) end = text.size();
    QString line = text.mid(start, end - start);
    if (line.endsWith('\r')) line.chop(1);
    lines.push_back(line.toStdString());
    start = end + 1;
  }
  return lines;
}

}  // namespace tavimo::piano
