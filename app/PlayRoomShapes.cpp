#include "PlayRoomShapes.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace tavimo::app {

Puck::Puck(QWidget* parent) : QWidget(parent) {
  setFixedSize(17, 17);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

namespace {

void drawBall(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(255, 0, 0));
  p.drawEllipse(QRectF(0.5, 0.5, 16, 16));
}

}  // namespace

const QImage& Puck::picture() {
  const qreal dpr = devicePixelRatioF();
  // At 150 % the ball may sit between two device pixels, where only drawing it there looks the
  // same; at whole device pixels it is drawn once and every tick only copies it.
  if (dpr != std::floor(dpr)) {
    picture_ = QImage();
  } else if (picture_.isNull() || picture_.devicePixelRatio() != dpr) {
    picture_ = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    picture_.setDevicePixelRatio(dpr);
    picture_.fill(Qt::transparent);
    QPainter q(&picture_);
    drawBall(q);
  }
  return picture_;
}

void Puck::setOnScreenElsewhere(bool elsewhere) {
  elsewhere_ = elsewhere;
  // A widget not shown on screen keeps its place without repainting where it was or is.
  setAttribute(Qt::WA_DontShowOnScreen, elsewhere);
}

void Puck::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (elsewhere_) {
    QBackingStore* store = window()->backingStore();
    if (store && p.paintEngine()->paintDevice() == store->paintDevice()) return;
  }
  const QImage& ball = picture();
  if (ball.isNull()) drawBall(p);
  else p.drawImage(0, 0, ball);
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
