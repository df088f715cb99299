/*
 * Draws one key and turns a left-button drag into a stream of pointer positions. Qt keeps sending
 * mouse movements to the widget that was pressed, even when the pointer is over another key, so
 * the signal carries global coordinates from which the receiver can find the key underneath.
 */
#include "PianoKey.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavimo::piano {

PianoKey::PianoKey(int index, bool black, QWidget* parent)
    : QWidget(parent), index_(index), black_(black) {
  setCursor(Qt::PointingHandCursor);
  // The corners outside the rounded bottom stay unpainted, so Qt must still draw what lies behind
  // them.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PianoKey::setLit(bool lit) {
  if (lit == lit_) return;
  lit_ = lit;
  update();
}

void PianoKey::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Moved half a pixel inward, the one-pixel outline covers whole pixels and is not cut off at the
  // widget's edge.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // Square top, rounded bottom: the key hangs from the keyboard's top line.
  QPainterPath shape;
  const qreal radius = black_ ? 2.5 : 4.0;
  shape.moveTo(r.topLeft());
  shape.lineTo(r.topRight());
  shape.lineTo(r.right(), r.bottom() - radius);
  shape.quadTo(r.bottomRight(), QPointF(r.right() - radius, r.bottom()));
  shape.lineTo(r.left() + radius, r.bottom());
  shape.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - radius));
  shape.closeSubpath();

  QLinearGradient g(r.topLeft(), r.bottomLeft());
  if (black_) {
    g.setColorAt(0, lit_ ? QColor(255, 150, 60) : QColor(0, 0, 0));
    g.setColorAt(1, lit_ ? QColor(255, 100, 40) : QColor(40, 40, 56));
  } else {
    const QColor base = palette().color(QPalette::Base);
    g.setColorAt(0, lit_ ? QColor(255, 236, 130) : base.darker(106));
    g.setColorAt(0.25, lit_ ? QColor(255, 224, 90) : base);
    g.setColorAt(1, lit_ ? QColor(255, 200, 60) : base);
  }
  p.fillPath(shape, g);
  // A thin outline keeps neighbouring white keys apart.
  p.setPen(QPen(black_ ? QColor(90, 90, 110) : QColor(110, 110, 140), 1));
  p.drawPath(shape);
}

void PianoKey::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  dragging_ = true;
  emit dragOver(e->globalPosition().toPoint());
}

void PianoKey::mouseMoveEvent(QMouseEvent* e) {
  if (dragging_) emit dragOver(e->globalPosition().toPoint());
}

void PianoKey::mouseReleaseEvent(QMouseEvent* e) {
  // Releasing another button leaves the drag running while the left one is held.
  if (e->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace tavimo::piano
