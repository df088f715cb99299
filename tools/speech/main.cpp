// Draws the speech trainer's pictures: the photograph beside the speak flags (512 x 384, of
// which the window shows the top-left corner, so the scene is built around that corner) and
// the window icon. Usage: speechgen <output folder>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {

// Offsets and radii are multiples of s around `at`, so the shape scales as a whole. The bar ends
// at 16 * s below `at`, level with the two side puffs, which gives the cloud a flat base.
void cloud(QPainter& p, QPointF at, double s) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawEllipse(at + QPointF(-28 * s, 0), 22 * s, 16 * s);
  p.drawEllipse(at + QPointF(0, -10 * s), 26 * s, 22 * s);
  p.drawEllipse(at + QPointF(28 * s, 0), 22 * s, 16 * s);
  p.drawRoundedRect(QRectF(at.x() - 44 * s, at.y() - 4 * s, 88 * s, 20 * s), 10 * s, 10 * s);
}

// The stem goes first so the petals cover its top, and the centre goes last to cover where they
// meet. The pen is left off on return, which the drawing after the last flower relies on.
void flower(QPainter& p, QPointF at, QColor petal, double r) {
  p.setPen(QPen(QColor(40, 140, 40), 2));
  p.drawLine(at, at + QPointF(0, 3 * r));
  p.setPen(Qt::NoPen);
  p.setBrush(petal);
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5;
    p.drawEllipse(at + QPointF(std::cos(a) * r, std::sin(a) * r), r * 0.8, r * 0.8);
  }
  p.setBrush(QColor(255, 220, 40));
  p.drawEllipse(at, r * 0.7, r * 0.7);
}

// Both the image size and the painter are multiplied by k, so the coordinates below stay in 512 x
// 384 units at either scale. Things are painted from back to front: moving a block changes what
// hides what.
QImage photograph(int k) {
  QImage img(512 * k, 384 * k, QImage::Format_RGB32);
  QPainter p(&img);
  p.scale(k, k);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, 260);
  sky.setColorAt(0, QColor(90, 180, 255));
  sky.setColorAt(1, QColor(200, 235, 255));
  p.fillRect(QRect(0, 0, 512, 384), sky);

  // Rainbow arching over the scene.
  const QColor bands[] = {{235, 60, 60}, {250, 150, 40}, {250, 220, 50}, {80, 190, 80}, {60, 140, 230}, {140, 90, 200}};
  // Each radius is 9 less than the one before and the pen is 9 wide, so the bands touch without
  // gaps. Arc angles are in sixteenths of a degree, and 180 * 16 draws the upper half. The feet
  // end at y = 260, where the hills painted later cover them.
  for (int i = 0; i < 6; ++i) {
    p.setPen(QPen(bands[i], 9, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    const double r = 230 - i * 9;
    p.drawArc(QRectF(300 - r, 260 - r, 2 * r, 2 * r), 0, 180 * 16);
  }

  // The sun in the corner the window shows, with a smile.
  QRadialGradient glow(52, 50, 60);
  // The glow reaches zero alpha at radius 60, the radius of the ellipse it fills, so no rim shows.
  glow.setColorAt(0, QColor(255, 250, 200));
  glow.setColorAt(1, QColor(255, 250, 200, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QPointF(52, 50), 60, 60);
  p.setPen(QPen(QColor(255, 190, 20), 4, Qt::SolidLine, Qt::RoundCap));
  // Twelve rays, 30 degrees apart, run from radius 34 to 46 and leave a ring of sky around the
  // disc of radius 27.
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    p.drawLine(QPointF(52 + std::cos(a) * 34, 50 + std::sin(a) * 34), QPointF(52 + std::cos(a) * 46, 50 + std::sin(a) * 46));
  }
  p.setPen(QPen(QColor(240, 160, 0), 2));
  p.setBrush(QColor(255, 215, 30));
  p.drawEllipse(QPointF(52, 50), 27, 27);
  p.setBrush(QColor(90, 60, 20));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(43, 44), 3, 4);
  p.drawEllipse(QPointF(61, 44), 3, 4);
  p.setPen(QPen(QColor(200, 80, 30), 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Negative angles run clockwise from three o'clock, so this arc goes from -20 to -160 degrees
  // through the bottom and curves as a smile.
  p.drawArc(QRectF(40, 44, 24, 18), -20 * 16, -140 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 140, 120, 160));
  p.drawEllipse(QPointF(36, 55), 4, 3);
  p.drawEllipse(QPointF(68, 55), 4, 3);

  cloud(p, QPointF(112, 100), 0.8);
  cloud(p, QPointF(360, 60), 1.1);

  // A red kite on its string.
  QPainterPath kite;
  kite.moveTo(105, 125);
  kite.lineTo(122, 142);
  kite.lineTo(105, 170);
  kite.lineTo(88, 142);
  kite.closeSubpath();
  p.setBrush(QColor(230, 50, 70));
  p.setPen(QPen(QColor(150, 20, 40), 2));
  p.drawPath(kite);
  p.drawLine(QPointF(105, 125), QPointF(105, 170));
  p.drawLine(QPointF(88, 142), QPointF(122, 142));
  QPainterPath tail;
  // The tail starts at the kite's lowest corner, (105, 170), as the string does further down.
  tail.moveTo(105, 170);
  tail.cubicTo(95, 185, 118, 192, 108, 208);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(60, 60, 160), 1.5));
  p.drawPath(tail);
  for (const QPointF b : {QPointF(100, 180), QPointF(111, 195)}) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 40));
    p.drawEllipse(b, 3, 2);
  }
  p.setPen(QPen(QColor(90, 90, 90), 1));
  // The string runs on to y = 330, but the hills are painted over its lower end, so it seems to go
  // down behind them.
  p.drawLine(QPointF(105, 170), QPointF(250, 330));

  // Birds.
  p.setPen(QPen(QColor(50, 50, 70), 2, Qt::SolidLine, Qt::RoundCap));
  // A bird is two upper half-ellipses, 8 wide, that meet at b.x to form the wings.
  for (const QPointF b : {QPointF(20, 120), QPointF(40, 132), QPointF(230, 40)}) {
    p.drawArc(QRectF(b.x() - 8, b.y(), 8, 6), 0, 180 * 16);
    p.drawArc(QRectF(b.x(), b.y(), 8, 6), 0, 180 * 16);
  }

  // Green hills with flowers.
  QPainterPath back;
  back.moveTo(0, 210);
  back.cubicTo(120, 150, 240, 230, 512, 190);
  // The two corner points carry the shape down to the bottom edge; filling closes the path along
  // the left side.
  back.lineTo(512, 384);
  back.lineTo(0, 384);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 200, 90));
  p.drawPath(back);
  QPainterPath front;
  front.moveTo(0, 260);
  front.cubicTo(150, 230, 300, 300, 512, 250);
  front.lineTo(512, 384);
  front.lineTo(0, 384);
  p.setBrush(QColor(80, 170, 70));
  p.drawPath(front);
  flower(p, QPointF(22, 172), QColor(255, 120, 170), 5);
  flower(p, QPointF(60, 182), QColor(255, 255, 255), 4);
  flower(p, QPointF(130, 176), QColor(170, 120, 255), 5);
  flower(p, QPointF(30, 272), QColor(255, 90, 90), 6);
  flower(p, QPointF(90, 290), QColor(255, 230, 60), 6);
  flower(p, QPointF(400, 300), QColor(255, 120, 170), 7);

  // A little house far off on the right.
  p.setBrush(QColor(250, 240, 220));
  // The house has no outlines because flower() left the pen off. Walls and door both end at y =
  // 206.
  p.drawRect(QRectF(400, 170, 50, 36));
  p.setBrush(QColor(210, 80, 60));
  QPainterPath roof;
  roof.moveTo(394, 172);
  // The eaves stand 6 units out from the walls on both sides.
  roof.lineTo(425, 146);
  roof.lineTo(456, 172);
  roof.closeSubpath();
  p.drawPath(roof);
  p.setBrush(QColor(120, 80, 50));
  p.drawRect(QRectF(419, 186, 12, 20));
  return img;
}

QImage icon(int k) {
  QImage img(64 * k, 64 * k, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so the parts around the bubble must be cleared first.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.scale(k, k);
  p.setRenderHint(QPainter::Antialiasing);
  // A speech bubble with a smiling mouth in the trainer's yellow.
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(4, 6, 56, 40), 16, 16);
  QPainterPath tail;
  tail.moveTo(16, 42);
  tail.lineTo(10, 60);
  tail.lineTo(30, 44);
  tail.closeSubpath();
  // Uniting the shapes gives one outline; drawn apart, the tail's top edge would show as a line
  // inside the bubble.
  bubble = bubble.united(tail);
  p.setPen(QPen(QColor(60, 70, 170), 3));
  p.setBrush(QColor(254, 216, 25));
  p.drawPath(bubble);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 70, 170));
  p.drawEllipse(QPointF(22, 20), 4, 5);
  p.drawEllipse(QPointF(42, 20), 4, 5);
  p.setBrush(QColor(220, 60, 70));
  QPainterPath mouth;
  mouth.moveTo(18, 29);
  // The curve is pulled towards y = 44 but dips just to 36.5 in the middle, and closing it makes a
  // flat upper lip.
  mouth.quadTo(32, 44, 46, 29);
  mouth.closeSubpath();
  p.drawPath(mouth);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: speechgen <output folder>\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  // Qt picks up an @2x file beside the plain one on high-density screens, so the two names must
  // match up to the suffix.
  for (int k : {1, 2}) {
    const QString suffix = k == 1 ? ".png" : "@2x.png";
    // The folder must already exist, as nothing here creates it. The first failed save ends the
    // run, and files written before it stay.
    if (!photograph(k).save(out + "/picture1" + suffix) || !icon(k).save(out + "/trainer-icon" + suffix)) {
      std::fprintf(stderr, "speechgen: cannot write into %s\n", argv[1]);
      return 1;
    }
  }
  return 0;
}
