/*
 * Keeps a drawing in an image, copies it to the widget at each paint event and reports the mouse
 * with the border subtracted. Changing the image shows nothing until refresh() asks for a repaint.
 */
#include "PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavimo::editors {

PictureBox::PictureBox(QSize inner, bool border, QWidget* parent)
    : QFrame(parent) {
  // Backed at the screen's own resolution: drawing stays in inner pixels, the result is sharp.
  const qreal dpr = devicePixelRatioF();
  image_ = QImage(inner * dpr, QImage::Format_RGB32);
  // Makes painters count inner pixels: at ratio 1.5 a 480 x 420 box has 720 x 630 real ones.
  image_.setDevicePixelRatio(dpr);
  image_.fill(Qt::white);
  if (border) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
  } else {
    setFrameStyle(QFrame::NoFrame);
  }
  // Read after the frame is set; a bordered 480 x 420 box becomes 484 x 424.
  const int f = frameWidth();
  setFixedSize(inner.width() + 2 * f, inner.height() + 2 * f);
  // Otherwise moves would arrive only while a button is held.
  setMouseTracking(true);
}

void PictureBox::paintPicture(int x, int y, const QImage& picture) {
  QPainter p(&image_);
  p.drawImage(x, y, picture);
}

void PictureBox::paintEvent(QPaintEvent* e) {
  {
    // Scoped so that this painter ends before QFrame opens its own on the same widget.
    QPainter p(this);
    p.drawImage(contentsRect().topLeft(), image_);
  }
  QFrame::paintEvent(e);
}

QPointF PictureBox::inner(const QPointF& widgetPoint) const {
  return widgetPoint - QPointF(contentsRect().topLeft());
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
  // A press on the border can give negative values, such as (-2, -2) at the outer corner.
  const QPointF p = inner(e->position());
  emit pressed(float(p.x()), float(p.y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
  const QPointF p = inner(e->position());
  emit moved(float(p.x()), float(p.y()));
}

}  // namespace tavimo::editors
