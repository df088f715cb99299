/*
 * Reads a face bitmap from the Qt resources under :/face/, giving nothing when the resource cannot
 * be opened.
 */
#include "FacePictures.h"

#include <QFile>

namespace tavimo::speech {

std::optional<QByteArray> CompiledFacePictures::bitmap(const QString& name) const {
  QFile file(QStringLiteral(":/face/%1.bmp").arg(name));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

}  // namespace tavimo::speech
