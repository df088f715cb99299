#include "TileSet.h"

#include <QGuiApplication>

namespace tavimo::game {

TileSet::TileSet() : TileSet(qGuiApp ? qGuiApp->devicePixelRatio() : 1.0) {}

TileSet::TileSet(qreal devicePixelRatio) {
  const bool sharp = devicePixelRatio > 1;
  for (int i = 0; i < int(pics_.size()); ++i) {
    QImage& pic = pics_[size_t(i)];
    pic = QImage(QStringLiteral(":/tiles/pic%1%2.png").arg(i).arg(sharp ? "@2x" : ""))
              .convertToFormat(QImage::Format_RGB32);
    pic.setDevicePixelRatio(sharp ? 2 : 1);
  }
}

const QImage* TileSet::pictureOfCode(int32_t code) const {
  const int i = cell::pictureOf(code);
  return i < 0 ? nullptr : &pics_[size_t(i)];
}

}  // namespace tavimo::game
