#include "PlayRoomShapes.h"

#include <QPainter>

namespace tavimo::app {

Puck::Puck(QWidget* parent) : QWidget(parent) {
  setFixedSize(17, 17);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void Puck::paintEvent(QPaintEvent*) {
  // The ball is drawn once at the screen's resolution; every tick only copies it.
  const qreal dpr = devicePixelRatioF();
  if (picture_.isNull() || picture_.devicePixelRatio() != dpr) {
    picture_ = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    picture_.setDevicePixelRatio(dpr);
    picture_.fill(Qt::transparent);
    QPainter p(&picture_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 0, 0));
    p.drawEllipse(QRectF(0.5, 0.5, 16, 16));
  }
  QPainter(this).drawImage(0, 0, picture_);
}

OutlineRect::OutlineRect(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void OutlineRect::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace tavimo::app
