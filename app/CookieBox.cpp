#include "CookieBox.h"

#include <QPainter>

namespace tavimo::app {

namespace {

const QColor kSand(0xf7, 0xd7, 0x9a);
const QColor kInk(0x7a, 0x4a, 0x12);
const QColor kBorder(0xc0, 0x8a, 0x3e);

}  // namespace

CookieBox::CookieBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
  // Without a frame the style only fills the box with Base, which is left clear: the box paints
  // its own ground and border, and the text keeps inside the border.
  setFrame(false);
  setTextMargins(1, 1, 1, 1);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, Qt::transparent);
  for (const auto role : {QPalette::Button, QPalette::Window}) pal.setColor(role, kSand);
  for (const auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) pal.setColor(role, kInk);
  QColor placeholder = kInk;
  placeholder.setAlpha(128);
  pal.setColor(QPalette::PlaceholderText, placeholder);
  setPalette(pal);
}

void CookieBox::paintEvent(QPaintEvent* event) {
  {
    QPainter p(this);
    p.fillRect(rect(), kSand);
    const QRectF r(rect());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBorder);
    p.drawRect(QRectF(r.x(), r.bottom() - 1, r.width(), 1));
    p.drawRect(QRectF(r.right() - 1, r.y(), 1, r.height()));
    p.drawRect(QRectF(r.x(), r.y(), 1, r.height()));
    p.drawRect(QRectF(r.x(), r.y(), r.width(), 1));
  }
  QLineEdit::paintEvent(event);
}

}  // namespace tavimo::app
