#include "TileSet.h"

TileSet::TileSet() {
  for (int i = 0; i < int(pics_.size()); ++i)
    pics_[size_t(i)] = QImage(QStringLiteral(":/tiles/pic%1.png").arg(i)).convertToFormat(QImage::Format_RGB32);
}

const QImage* TileSet::pictureOfCode(int32_t code) const {
  const int i = cell::pictureOf(code);
  return i < 0 ? nullptr : &pics_[size_t(i)];
}
