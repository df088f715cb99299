/*
 * Paints the icon once for each of five sizes, so Qt can choose a drawn size instead of scaling a
 * single picture.
 */
#include "PianoIcon.h"

#include <QPainter>
#include <QPixmap>

namespace tavimo::piano {

namespace {

QPixmap drawIcon(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Shapes are laid out on a 32-unit grid; at size 16 the scale is 0.5.
  const qreal s = size / 32.0;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 192));
  p.drawRoundedRect(QRectF(1 * s, 3 * s, 30 * s, 26 * s), 5 * s, 5 * s);
  p.setBrush(Qt::white);
  for (int w = 0; w < 4; ++w) p.drawRoundedRect(QRectF((4 + 6.25 * w) * s, 9 * s, 5.5 * s, 17 * s), s, s);
  p.setBrush(QColor(255, 200, 60));
  // Covers the third white key, at 16.5 units; the black keys are drawn later so they lie on top.
  p.drawRoundedRect(QRectF((4 + 6.25 * 2) * s, 9 * s, 5.5 * s, 17 * s), s, s);
  p.setBrush(Qt::black);
  for (int b : {0, 1, 2}) p.drawRoundedRect(QRectF((8.2 + 6.25 * b) * s, 9 * s, 3.6 * s, 10 * s), s, s);
  p.setBrush(QColor(128, 128, 255));
  p.drawRect(QRectF(4 * s, 6 * s, 24 * s, 2 * s));
  return pm;
}

}  // namespace

QIcon pianoIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(drawIcon(size));
  return icon;
}

}  // namespace tavimo::piano
