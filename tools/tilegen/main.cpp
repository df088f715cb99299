// Draws the 14 tile pictures (30 x 30), the cheering man and the program icon, each at 1x and at
// 2x (name@2x.png, drawn from the same shapes, not enlarged), and writes them as PNG.
// Usage: tilegen OUTPUT_FOLDER
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {

// Side of a tile in drawing units. Painters are scaled by k, so shapes stay within 0 to 30 at both
// sizes.
constexpr int S = 30;

// The fill matters because a new QImage has undefined pixels; a tile index without a drawing comes
// out black.
QImage blank(int k) {
  QImage img(S * k, S * k, QImage::Format_RGB32);
  img.fill(Qt::black);
  return img;
}

// A fine checker of two blues, one device pixel each, so it reads as one calm colour at any scale.
void background(QImage& img) {
  // This colours pixels directly, with no painter scale. The sides are even (30 or 60), so the
  // checker carries on unbroken from one tile to the next.
  const QColor a(132, 222, 232), b(88, 186, 196);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixelColor(x, y, ((x + y) % 2) ? a : b);
}

// Needs a painter without antialiasing, so callers lay the floor before they turn it on.
void floorBricks(QPainter& p) {
  p.fillRect(0, 0, S, S, QColor(78, 120, 214));
  p.setPen(QColor(166, 196, 244));
  for (int row = 0; row < 4; ++row) {
    // Multiplying before the integer division spreads the rows over the tile: 0, 7, 15 and 22.
    // Dividing first would give 0, 7, 14 and 21.
    const int y = row * 15 / 2;
    p.drawLine(0, y, S, y);
    // Odd rows shift their joints by about half a brick, to x = 7 and 22 instead of 0 and 15.
    const int off = (row % 2) ? 7 : 0;
    for (int x = off; x < S; x += 15) p.drawLine(x, y, x, y + 7);
  }
  p.setPen(QColor(98, 142, 230));
  // The highlight lies one unit under each mortar line and is drawn last, so it also crosses the
  // upright joints.
  for (int row = 0; row < 4; ++row) p.drawLine(1, row * 15 / 2 + 1, S - 1, row * 15 / 2 + 1);
}

// Expects the floor to be painted already and leaves antialiasing on. The gradient's centre lies
// up and left of the ball's centre, as if lit from there; parts further than 8 units from it keep
// the last, darkest colour.
void targetBall(QPainter& p) {
  QRadialGradient g(QPointF(13.5, 12.5), 8);
  g.setColorAt(0, QColor(255, 255, 255));
  g.setColorAt(0.45, QColor(255, 190, 220));
  g.setColorAt(1, QColor(226, 92, 150));
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(170, 50, 110), 1));
  p.setBrush(g);
  p.drawEllipse(QPointF(15, 15), 7, 7);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(12.5, 12), 1.8, 1.4);
}

void wall(QPainter& p) {
  p.fillRect(0, 0, S, S, QColor(150, 150, 158));
  const QRect blocks[] = {{0, 0, 15, 15}, {15, 0, 15, 15}, {0, 15, 15, 15}, {15, 15, 15, 15}};
  for (const QRect& r : blocks) {
    // Insetting by 1 leaves joints 2 wide between blocks, and the 1 left at the tile's edge makes
    // the same 2 with a neighbouring wall tile.
    const QRect in = r.adjusted(1, 1, -1, -1);
    p.fillRect(in, QColor(212, 212, 218));
    p.setPen(QColor(240, 240, 246));
    p.drawLine(in.topLeft(), in.topRight());
    p.drawLine(in.topLeft(), in.bottomLeft());
    // Light edges above and left, dark ones below and right, make the block look raised. The dark
    // lines come second and so own the two shared corners.
    p.setPen(QColor(168, 168, 176));
    p.drawLine(in.bottomLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomRight());
  }
}

// Works inwards by painting over: a dark edge, a wooden frame, then the panel. The colours are
// parameters so that tiles 4 and 5 share one shape.
void crate(QPainter& p, QColor wood, QColor dark, QColor panel, QColor cross) {
  p.fillRect(0, 0, S, S, dark);
  p.fillRect(1, 1, S - 2, S - 2, wood);
  p.fillRect(6, 6, S - 12, S - 12, panel);
  p.setPen(dark);
  // This outline covers 5 to 24, just around the panel's 6 to 23, because a drawn rectangle is one
  // unit larger than its width and height.
  p.drawRect(5, 5, S - 11, S - 11);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(cross, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8.5, 8.5), QPointF(21.5, 21.5));
  p.drawLine(QPointF(21.5, 8.5), QPointF(8.5, 21.5));
  // Smoothing is wanted for the slanted cross alone; the straight highlights and nails below need
  // sharp edges.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(wood.lighter(125));
  p.drawLine(1, 1, S - 2, 1);
  p.drawLine(1, 1, 1, S - 2);
  // nails
  p.setPen(Qt::NoPen);
  // With the pen off, a 1 x 1 rectangle fills exactly one unit; a pen would widen it.
  p.setBrush(dark);
  for (QPoint n : {QPoint(3, 3), QPoint(26, 3), QPoint(3, 26), QPoint(26, 26)}) p.drawRect(n.x(), n.y(), 1, 1);
}

enum Facing { Up, Down, Left, Right };

const QColor Skin(255, 214, 170), Hair(110, 64, 30), Shirt(240, 90, 60), Trousers(52, 84, 170),
    Shoe(60, 40, 30), Eye(30, 30, 40);

// Paints its own floor, then the figure from back to front, so limbs tuck under the shirt and hair
// lies over the head. frameB selects the second pose for the same direction.
void man(QPainter& p, Facing f, bool frameB) {
  floorBricks(p);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // shadow
  p.setBrush(QColor(40, 60, 130, 120));
  p.drawEllipse(QPointF(15, 27.5), 8, 2);

  const bool side = (f == Left || f == Right);
  // Seen from front or back, one leg starts higher and the other lower, but both end at 26 (17.5 +
  // 8.5 and 20.5 + 5.5), so the shoes need no shift.
  const double legL = frameB && !side ? -1.5 : 0, legR = frameB && !side ? 1.5 : 0;
  // legs
  p.setBrush(Trousers);
  if (side) {
    // From the side the legs part by 2.5 each way in the second pose, and dx pushes both shoes
    // towards the walking direction.
    const double swing = frameB ? 2.5 : 0;
    p.drawRoundedRect(QRectF(11.5 - swing, 19, 3.5, 7), 1, 1);
    p.drawRoundedRect(QRectF(15 + swing, 19, 3.5, 7), 1, 1);
    p.setBrush(Shoe);
    const double dx = f == Left ? -1.5 : 1.5;
    p.drawRoundedRect(QRectF(11 - swing + dx, 25, 4.5, 2.2), 1, 1);
    p.drawRoundedRect(QRectF(14.5 + swing + dx, 25, 4.5, 2.2), 1, 1);
  } else {
    p.drawRoundedRect(QRectF(10.5, 19 + legL, 4, 7 - legL), 1, 1);
    p.drawRoundedRect(QRectF(15.5, 19 + legR, 4, 7 - legR), 1, 1);
    p.setBrush(Shoe);
    p.drawRoundedRect(QRectF(10, 25, 5, 2.4), 1, 1);
    p.drawRoundedRect(QRectF(15, 25, 5, 2.4), 1, 1);
  }
  // arms
  p.setPen(QPen(Skin, 2.6, Qt::SolidLine, Qt::RoundCap));
  if (side && frameB) {  // arms raised
    p.drawLine(QPointF(9.5, 14), QPointF(6.5, 7.5));
    p.drawLine(QPointF(20.5, 14), QPointF(23.5, 7.5));
  } else if (side) {
    p.drawLine(QPointF(f == Left ? 12.5 : 17.5, 14), QPointF(f == Left ? 10.5 : 19.5, 20.5));
  } else {
    const double a = frameB ? 1.5 : 0;
    p.drawLine(QPointF(9.2, 14), QPointF(7.2, 20 - a));
    // In the second pose this is 20 + 1.5 - 3 = 18.5, the same height as the other hand.
    p.drawLine(QPointF(20.8, 14), QPointF(22.8, 20 + a - (frameB ? 3 : 0)));
  }
  // body
  p.setPen(Qt::NoPen);
  p.setBrush(Shirt);
  p.drawRoundedRect(QRectF(side ? 10.5 : 9.5, 12.5, side ? 9 : 11, 8), 3, 3);
  if (f == Down) {
    p.setBrush(QColor(255, 236, 120));
    p.drawEllipse(QPointF(15, 16.3), 1.6, 1.6);  // a star badge
  }
  // head
  p.setBrush(Skin);
  p.drawEllipse(QPointF(15, 8.2), 6, 6);
  p.setBrush(Hair);
  // From behind, a disc slightly larger than the head hides it almost wholly.
  if (f == Up) {
    p.drawEllipse(QPointF(15, 7.8), 6.1, 6.1);
  } else {
    QPainterPath hair;
    hair.moveTo(8.8, 7.5);
    hair.cubicTo(9, 1.0, 21, 1.0, 21.2, 7.5);
    // The lower hairline slants: it is higher on the side he faces, which bares the forehead, and
    // lower at the back.
    if (f == Left) hair.lineTo(19.5, 6.0), hair.lineTo(11, 4.6);
    else if (f == Right) hair.lineTo(19, 4.6), hair.lineTo(10.5, 6.0);
    else hair.lineTo(18, 4.8), hair.lineTo(12, 4.8);
    hair.closeSubpath();
    p.drawPath(hair);
  }
  // face
  p.setBrush(Eye);
  // Facing Up matches neither branch, so no face is drawn.
  if (f == Down) {
    p.drawEllipse(QPointF(12.7, 8.6), 1.1, 1.3);
    p.drawEllipse(QPointF(17.3, 8.6), 1.1, 1.3);
    p.setBrush(QColor(255, 150, 150, 160));
    p.drawEllipse(QPointF(11.2, 10.8), 1.3, 0.8);
    p.drawEllipse(QPointF(18.8, 10.8), 1.3, 0.8);
    p.setPen(QPen(QColor(170, 60, 50), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // From 200 degrees through 140 more, the arc passes the bottom and smiles.
    p.drawArc(QRectF(12.8, 8.8, 4.4, 3.6), 200 * 16, 140 * 16);
  } else if (side) {
    const double x = f == Left ? 11.8 : 18.2;
    p.drawEllipse(QPointF(x, 8.6), 1.0, 1.3);
    p.setPen(QPen(QColor(170, 60, 50), 1.0, Qt::SolidLine, Qt::RoundCap));
    const double m = f == Left ? 11.0 : 19.0;
    p.drawLine(QPointF(m, 11.4), QPointF(m + (f == Left ? 1.8 : -1.8), 11.4));
  }
}

// The index is the number in the file name. Poses follow the order of Facing, 6 to 9 for the first
// and 10 to 13 for the second, so the second pose is 4 further on: 8 and 12 both face left.
QImage tile(int index, int k) {
  QImage img = blank(k);
  // Returns before a scaled painter exists, since background() counts device pixels.
  if (index == 0) {
    background(img);
    return img;
  }
  QPainter p(&img);
  p.scale(k, k);
  switch (index) {
    case 1: floorBricks(p); break;
    case 2: floorBricks(p); targetBall(p); break;
    case 3: wall(p); break;
    case 4: crate(p, QColor(246, 200, 72), QColor(160, 108, 30), QColor(236, 178, 54), QColor(40, 160, 70)); break;
    case 5: crate(p, QColor(228, 64, 56), QColor(120, 20, 20), QColor(206, 48, 44), QColor(130, 16, 20)); break;
    case 6: man(p, Up, false); break;
    case 7: man(p, Down, false); break;
    case 8: man(p, Left, false); break;
    case 9: man(p, Right, false); break;
    case 10: man(p, Up, true); break;
    case 11: man(p, Down, true); break;
    case 12: man(p, Left, true); break;
    case 13: man(p, Right, true); break;
  }
  return img;
}

// The man facing the viewer with both arms up; the arms wave between the two frames. Drawn
// without a floor, over whatever the caller has painted.
void cheeringMan(QPainter& p, int frame) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Trousers);
  // Legs, shoes, shirt, badge, head and hair repeat the numbers of man() facing Down in its first
  // pose; change both together to keep him the same figure.
  p.drawRoundedRect(QRectF(10.5, 19, 4, 7), 1, 1);
  p.drawRoundedRect(QRectF(15.5, 19, 4, 7), 1, 1);
  p.setBrush(Shoe);
  p.drawRoundedRect(QRectF(10, 25, 5, 2.4), 1, 1);
  p.drawRoundedRect(QRectF(15, 25, 5, 2.4), 1, 1);
  // In frame 1 the hands move 2.5 outwards and 1.25 down. With a radius of 1.7 they span 0.8 to
  // 29.2, just inside the tile, so a wider wave would be cut off.
  const double wave = frame ? 2.5 : 0;
  p.setPen(QPen(Skin, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(9.5, 14), QPointF(5 - wave, 5.5 + wave / 2));
  p.drawLine(QPointF(20.5, 14), QPointF(25 + wave, 5.5 + wave / 2));
  p.setPen(Qt::NoPen);
  p.setBrush(Skin);
  p.drawEllipse(QPointF(5 - wave, 5 + wave / 2), 1.7, 1.7);
  p.drawEllipse(QPointF(25 + wave, 5 + wave / 2), 1.7, 1.7);
  p.setBrush(Shirt);
  p.drawRoundedRect(QRectF(9.5, 12.5, 11, 8), 3, 3);
  p.setBrush(QColor(255, 236, 120));
  p.drawEllipse(QPointF(15, 16.3), 1.6, 1.6);
  p.setBrush(Skin);
  p.drawEllipse(QPointF(15, 8.2), 6, 6);
  p.setBrush(Hair);
  QPainterPath hair;
  hair.moveTo(8.8, 7.5);
  hair.cubicTo(9, 1.0, 21, 1.0, 21.2, 7.5);
  hair.lineTo(18, 4.8);
  hair.lineTo(12, 4.8);
  hair.closeSubpath();
  p.drawPath(hair);
  // Happy closed eyes and a wide open smile.
  p.setPen(QPen(Eye, 0.9, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Arcs from 20 to 160 degrees bend upwards, unlike the mouth arc in man().
  p.drawArc(QRectF(11.4, 7.6, 2.6, 2.2), 20 * 16, 140 * 16);
  p.drawArc(QRectF(16.0, 7.6, 2.6, 2.2), 20 * 16, 140 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 150, 150, 160));
  p.drawEllipse(QPointF(11.2, 10.8), 1.3, 0.8);
  p.drawEllipse(QPointF(18.8, 10.8), 1.3, 0.8);
  QPainterPath mouth;
  mouth.moveTo(12.6, 10.2);
  mouth.cubicTo(13.2, 13.8, 16.8, 13.8, 17.4, 10.2);
  mouth.closeSubpath();
  p.setBrush(QColor(170, 40, 50));
  p.drawPath(mouth);
}

// Clearing is needed here too, as callers paint just part of the image.
QImage transparent(int w, int h, int k) {
  QImage img(w * k, h * k, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

QImage cheer(int frame, int k) {
  QImage img = transparent(S, S, k);
  QPainter p(&img);
  p.scale(k, k);
  cheeringMan(p, frame);
  return img;
}

// The picture of the praise box: the cheering man in a ring of coloured stars, 64 x 64.
QImage praise(int k) {
  QImage img = transparent(64, 64, k);
  QPainter p(&img);
  p.scale(k, k);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colours[] = {{255, 90, 90}, {255, 190, 40}, {80, 200, 90}, {70, 150, 255}, {190, 100, 240}};
  for (int i = 0; i < 10; ++i) {
    // Ten stars stand 36 degrees apart on a ring of radius 27. Their tips reach 30.6 from the
    // centre, inside the 32 available.
    const double a = i * 36 * M_PI / 180;
    QPainterPath star;
    for (int j = 0; j < 10; ++j) {
      // Outer and inner points alternate every 36 degrees to give five tips. Starting at angle a
      // turns the first tip away from the centre.
      const double r = (j % 2) ? 1.5 : 3.6, b = a + j * M_PI / 5;
      const QPointF pt(32 + 27 * std::cos(a) + r * std::cos(b), 32 + 27 * std::sin(a) + r * std::sin(b));
      if (j == 0) star.moveTo(pt);
      else star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    // Five colours over ten stars put the same colour on opposite sides of the ring.
    p.setBrush(colours[i % 5]);
    p.drawPath(star);
  }
  // Moves the man's point (15, 16) to the centre, (32, 32). The shift comes before the scale
  // because it is in units of the 64 x 64 picture: it is 8 across and 6.4 down.
  p.translate(32 - 1.6 * 15, 32 - 1.6 * 16);
  p.scale(1.6, 1.6);
  cheeringMan(p, 0);
  return img;
}

// The program icon, 64 x 64: a crate with the man in front of it.
QImage icon(int k) {
  QImage img = transparent(64, 64, k);
  QPainter p(&img);
  p.scale(k, k);
  // save and restore keep the shift, scale and clip of one tile from reaching the next. An index
  // of 4 draws the crate in tile 4's colours; other values draw the man facing Down.
  const auto drawTile = [&](int index, QRectF at) {
    p.save();
    p.translate(at.topLeft());
    p.scale(at.width() / S, at.height() / S);
    p.setClipRect(QRectF(0, 0, S, S));
    if (index == 4) crate(p, QColor(246, 200, 72), QColor(160, 108, 30), QColor(236, 178, 54), QColor(40, 160, 70));
    else man(p, Down, false);
    p.restore();
  };
  drawTile(4, QRectF(4, 20, 40, 40));
  // Painted second, so the man's tile, with its own floor bricks, covers the crate's upper right
  // part.
  drawTile(7, QRectF(26, 4, 36, 36));
  return img;
}

bool save(const QImage& img, const QDir& out, const QString& name, int k) {
  // The @ suffix gets its number before it is joined to the name, and the extension makes Qt write
  // PNG.
  return img.save(out.filePath(k == 1 ? name + ".png" : name + QString("@%1x.png").arg(k)));
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which chooses its platform when constructed;
  // offscreen lets the tool run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: tilegen OUTPUT_FOLDER\n");
    return 2;
  }
  QDir out(argv[1]);
  // Makes missing parent folders too; if that fails, the first save fails and the program returns
  // 1.
  out.mkpath(".");
  for (int k : {1, 2}) {
    // One pass writes 18 pictures: 14 tiles, 2 cheering frames, the praise picture and the icon.
    for (int i = 0; i < 14; ++i)
      if (!save(tile(i, k), out, QString("pic%1").arg(i), k)) return 1;
    for (int f = 0; f < 2; ++f)
      if (!save(cheer(f, k), out, QString("cheer%1").arg(f), k)) return 1;
    if (!save(praise(k), out, "praise", k) || !save(icon(k), out, "tavimo", k)) return 1;
  }
  return 0;
}
