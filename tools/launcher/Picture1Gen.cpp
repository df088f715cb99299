// Draws the launcher's still picture (114 x 257): a sunny hill with a chick saying hello.
// Usage: selvara_picture_gen OUTPUT.png
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

#include "platform/Fonts.h"

using namespace tavimo::platform;

namespace {

// The point is the centre of the left puff, and s scales both the puffs and their spacing: at (58,
// 52) with 0.8 the middle puff is centred on (66, 48.8). The painter keeps the pen and brush set
// here after the call.
void cloud(QPainter& p, double x, double y, double s) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawEllipse(QPointF(x, y), 11 * s, 8 * s);
  p.drawEllipse(QPointF(x + 10 * s, y - 4 * s), 10 * s, 9 * s);
  p.drawEllipse(QPointF(x + 20 * s, y), 10 * s, 7 * s);
}

void flower(QPainter& p, double x, double y, QColor petal) {
  p.setPen(QPen(QColor(60, 150, 60), 1.5));
  p.drawLine(QPointF(x, y), QPointF(x, y + 10));
  p.setPen(Qt::NoPen);
  p.setBrush(petal);
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5;
    p.drawEllipse(QPointF(x + 3.2 * std::cos(a), y + 3.2 * std::sin(a)), 2.6, 2.6);
  }
  p.setBrush(QColor(255, 214, 10));
  p.drawEllipse(QPointF(x, y), 2.0, 2.0);
}

// Painted from back to front around a point between head and body. The figure reaches from y - 17
// at the head to y + 27 at the feet, so at y = 112 it covers about 95 to 139.
void chick(QPainter& p, double x, double y) {
  p.setPen(QPen(QColor(214, 140, 0), 1.2));
  p.setBrush(QColor(255, 220, 60));
  p.drawEllipse(QPointF(x, y + 10), 15, 13);  // body
  p.drawEllipse(QPointF(x + 2, y - 7), 10, 10);  // head
  p.setBrush(QColor(255, 200, 40));
  p.drawEllipse(QPointF(x - 8, y + 10), 6, 8);  // wing
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 30, 30));
  p.drawEllipse(QPointF(x + 5, y - 9), 1.8, 2.2);  // eye
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(x + 5.6, y - 9.8), 0.7, 0.7);
  p.setBrush(QColor(255, 140, 150, 170));
  p.drawEllipse(QPointF(x + 8, y - 4), 2.6, 1.6);  // cheek
  QPainterPath beak;
  beak.moveTo(x + 11, y - 7);
  beak.lineTo(x + 17, y - 5);
  beak.lineTo(x + 11, y - 3);
  beak.closeSubpath();
  p.setBrush(QColor(255, 130, 30));
  p.drawPath(beak);
  p.setPen(QPen(QColor(255, 130, 30), 1.6));
  p.drawLine(QPointF(x - 4, y + 22), QPointF(x - 5, y + 27));
  p.drawLine(QPointF(x + 5, y + 22), QPointF(x + 6, y + 27));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  QImage img(114, 257, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, 150);
  sky.setColorAt(0, QColor(90, 190, 255));
  sky.setColorAt(1, QColor(200, 238, 255));
  p.fillRect(img.rect(), sky);

  // A rainbow behind the hill.
  const QColor bands[] = {{255, 90, 90}, {255, 170, 60}, {255, 225, 70}, {110, 210, 110},
                          {90, 170, 255}, {170, 120, 230}};
  for (int i = 0; i < 6; ++i) {
    p.setPen(QPen(bands[i], 4));
    p.setBrush(Qt::NoBrush);
    // Each radius is 4 smaller than the last, the same as the pen width, so the bands touch
    // without gaps, from 70 down to 50. drawArc counts in sixteenths of a degree, hence the factor
    // 16: the arcs start at 20 degrees and span 140.
    const double r = 70 - i * 4;
    p.drawArc(QRectF(57 - r, 125 - r, 2 * r, 2 * r), 20 * 16, 140 * 16);
  }

  QRadialGradient glow(QPointF(92, 22), 22);
  glow.setColorAt(0, QColor(255, 240, 120));
  glow.setColorAt(0.6, QColor(255, 210, 40));
  // Same colour as the stop before but with alpha 0, so the sun's rim fades into the sky without
  // changing its tint.
  glow.setColorAt(1, QColor(255, 210, 40, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QPointF(92, 22), 22, 22);
  cloud(p, 14, 26, 1.0);
  cloud(p, 58, 52, 0.8);

  // Hill and meadow: everything below the post button stays green.
  QPainterPath hill;
  // Drawn after the rainbow and clouds so that it covers them. The curve rises to about y = 104 in
  // the middle.
  hill.moveTo(0, 118);
  hill.cubicTo(30, 100, 80, 100, 114, 116);
  hill.lineTo(114, 257);
  hill.lineTo(0, 257);
  hill.closeSubpath();
  QLinearGradient grass(0, 100, 0, 257);
  grass.setColorAt(0, QColor(140, 220, 90));
  grass.setColorAt(1, QColor(70, 170, 70));
  // Only the brush is set: the pen is still the NoPen that cloud left, so the hill has no outline.
  p.setBrush(grass);
  p.drawPath(hill);

  flower(p, 12, 128, QColor(255, 120, 170));
  flower(p, 100, 130, QColor(190, 130, 255));
  flower(p, 20, 196, QColor(255, 160, 60));
  flower(p, 92, 200, QColor(255, 120, 170));
  chick(p, 62, 112);

  // A speech bubble: the chick says hello.
  p.setPen(QPen(QColor(255, 150, 60), 1.5));
  p.setBrush(Qt::white);
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(6, 62, 44, 24), 10, 10);
  bubble.moveTo(40, 84);
  bubble.lineTo(52, 96);
  bubble.lineTo(34, 85);
  // The tail is a separate piece overlapping the rounded box. simplified merges the two, otherwise
  // the outline would also run through the inside of the bubble.
  p.drawPath(bubble.simplified());
  p.setPen(QColor(230, 90, 40));
  p.setFont(windowsFont(QString::fromUtf8("黑体"), 9, true));
  p.drawText(QRectF(6, 62, 44, 24), Qt::AlignCenter, QString::fromUtf8("你好！"));
  p.end();

  if (!img.save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
