/*
 * Paints four filled strips along the widget's edges and nothing between them, so what lies
 * beneath stays visible.
 */
#include "Casing.h"

#include <QPainter>

namespace tavimo::editors {

Casing::Casing(QColor color, int borderWidth, QWidget* parent)
    : QWidget(parent), color_(color), width_(borderWidth) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void Casing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r.left(), r.top(), r.width(), width_, color_);
  // QRect::bottom() is the last row inside: height 100 and border 3 give 99 - 3 + 1 = 97, filling
  // rows 97 to 99.
  p.fillRect(r.left(), r.bottom() - width_ + 1, r.width(), width_, color_);
  p.fillRect(r.left(), r.top(), width_, r.height(), color_);
  p.fillRect(r.right() - width_ + 1, r.top(), width_, r.height(), color_);
}

}  // namespace tavimo::editors
