/*
 * Paints a push button as a rounded, coloured shape with a white border and centred white text,
 * without calling the base class's painting. The fill goes down first, in the pressed colour while
 * the button is held, then the four border sides cover its edge, and the text comes last. Fill and
 * border share the same two constants, which keeps their corners aligned.
 */
#include "RoomButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace tavimo::app {

namespace {

constexpr int kBorder = 2;
// Measured to the border's outer edge. The straight parts are the side less 24 pixels, so a button
// needs at least that width and height for them not to run backwards.
constexpr int kRadius = 12;

// The fill's outline runs along the middle of the border, so the border's inner half covers
// the fill's antialiased edge.
QPainterPath fillOutline(const QRect& r) {
  const QRectF rect(r);
  // The diameter of the border's middle line: 2 * 12 - 2 = 22, a radius of 11.
  const int b = kBorder, d = 2 * kRadius - kBorder;
  QPainterPath path;
  qreal y = rect.y() + b / 2.0;
  path.moveTo(rect.x() + kRadius, y);
  path.lineTo(rect.right() - kRadius, y);
  qreal x = rect.right() - b / 2.0;
  // In a button 100 wide, x is 99 and the arc's box runs from 77 to 99. The arc starts at (88, 1),
  // just where the top line ended, and turns clockwise because the sweep is negative.
  path.arcTo(x - 2 * kRadius + b, y, d, d, 90, -90);
  path.lineTo(x, rect.bottom() - kRadius);
  y = rect.bottom() - b / 2.0;
  path.arcTo(x - 2 * kRadius + b, y - 2 * kRadius + b, d, d, 0, -90);
  path.lineTo(rect.x() + kRadius, y);
  x = rect.left() + b / 2.0;
  path.arcTo(x, rect.bottom() - 2 * kRadius + b / 2.0, d, d, 270, -90);
  path.lineTo(x, rect.top() + kRadius);
  path.arcTo(x, rect.top() + b / 2.0, d, d, 180, -90);
  path.closeSubpath();
  return path;
}

// One side of the border: its straight part between the corners, then the half of each corner
// next to it, drawn with a square-capped pen as wide as the border.
enum class Side { Bottom, Right, Left, Top };

void drawSide(QPainter& p, const QRectF& br, Side side) {
  const qreal r = kRadius, b = kBorder;
  qreal x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  switch (side) {
    case Side::Bottom: x1 = br.x() + r; y1 = br.y() + br.height() - b; x2 = br.x() + br.width() - r; y2 = br.y() + br.height(); break;
    case Side::Right: x1 = br.x() + br.width() - b; y1 = br.y() + r; x2 = br.x() + br.width(); y2 = br.y() + br.height() - r; break;
    case Side::Left: x1 = br.x(); y1 = br.y() + r; x2 = br.x() + b; y2 = br.y() + br.height() - r; break;
    case Side::Top: x1 = br.x() + r; y1 = br.y(); x2 = br.left() + br.width() - r; y2 = br.y() + b; break;
  }
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(x1, y1, x2 - x1, y2 - y1));

  // A side's thickness is its short dimension: the height for top and bottom, the width for left
  // and right.
  const qreal pw = (side == Side::Top || side == Side::Bottom) ? y2 - y1 : x2 - x1;
  const qreal half = pw / 2, d = 2 * r - pw;
  QPen pen(Qt::white, pw, Qt::SolidLine, Qt::FlatCap);
  // The square cap carries each arc half a pen width past its end, so the two halves of a corner
  // overlap at the diagonal and leave no gap.
  pen.setCapStyle(Qt::SquareCap);
  p.setBrush(Qt::NoBrush);
  p.setPen(pen);
  // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. The top side
  // covers 135 to 90 degrees at its left corner and 45 to 90 at its right; the left and right
  // sides draw the remaining halves.
  switch (side) {
    case Side::Top:
      p.drawArc(QRectF(x1 - r + half, y1 + half, d, d), 135 * 16, -45 * 16);
      p.drawArc(QRectF(x2 - r + half, y1 + half, d, d), 45 * 16, 45 * 16);
      break;
    case Side::Bottom:
      p.drawArc(QRectF(x1 - r + half, y2 - 2 * r + half, d, d), -90 * 16, -45 * 16);
      p.drawArc(QRectF(x2 - r + half, y2 - 2 * r + half, d, d), -90 * 16, 45 * 16);
      break;
    case Side::Left:
      p.drawArc(QRectF(x1 + half, y1 - r + half, d, d), 135 * 16, 45 * 16);
      p.drawArc(QRectF(x1 + half, y2 - r + half, d, d), 180 * 16, 45 * 16);
      break;
    case Side::Right:
      p.drawArc(QRectF(x2 - 2 * r + half, y1 - r + half, d, d), 45 * 16, -45 * 16);
      p.drawArc(QRectF(x2 - 2 * r + half, y2 - r + half, d, d), 315 * 16, 45 * 16);
      break;
  }
}

}  // namespace

RoomButton::RoomButton(QColor colour, QColor pressed, QWidget* parent)
    : QPushButton(parent), colour_(colour), pressed_(pressed) {}

void RoomButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(fillOutline(r), isDown() ? pressed_ : colour_);
  for (Side side : {Side::Bottom, Side::Right, Side::Left, Side::Top}) drawSide(p, QRectF(r), side);
  p.setRenderHint(QPainter::Antialiasing, false);

  int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
  // The ampersand marking a shortcut is never drawn as text; its underline appears only when the
  // style asks for it.
  if (!style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this)) flags |= Qt::TextHideMnemonic;
  p.setPen(Qt::white);
  p.drawText(r.adjusted(kBorder, kBorder, -kBorder, -kBorder), flags, text());
}

}  // namespace tavimo::app
