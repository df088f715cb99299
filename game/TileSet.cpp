/*
 * Decodes the tile pictures on a thread the constructor starts, and hands out references into the
 * finished array, which the shared future keeps alive.
 */
#include "TileSet.h"

#include <QGuiApplication>

#include "resources/Picture.h"

namespace tavimo::game {

TileSet::TileSet() : TileSet(qGuiApp ? qGuiApp->devicePixelRatio() : 1.0) {}

TileSet::TileSet(qreal devicePixelRatio)
    : pics_(std::async(std::launch::async, [sharp = devicePixelRatio > 1] {
        Pictures pics;
        for (int i = 0; i < int(pics.size()); ++i) {
          QImage& pic = pics[size_t(i)];
          pic = resources::picture(QStringLiteral(":/tiles/pic%1%2.png").arg(i).arg(sharp ? "@2x" : ""))
                    .convertToFormat(QImage::Format_RGB32);
          pic.setDevicePixelRatio(sharp ? 2 : 1);
        }
        return pics;
      })) {}

const QImage* TileSet::pictureOfCode(int32_t code) const {
  const int i = cell::pictureOf(code);
  return i < 0 ? nullptr : &pictures()[size_t(i)];
}

}  // namespace tavimo::game
