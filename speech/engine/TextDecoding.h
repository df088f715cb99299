#pragma once
// Text files of unknown encoding: UTF-8 when the bytes are valid UTF-8, otherwise GB18030,
// the code page Chinese Windows machines wrote them in.
#include <QByteArray>
#include <QString>

namespace tavimo::speech {

QString decodeText(const QByteArray& bytes);

}  // namespace tavimo::speech
