// Draws the desktop icons of Tavimo and Selvara from a few shapes: PNG at every size of the
// hicolor theme and the same shapes as SVG. Usage: icongen OUTPUT_FOLDER (writes OUTPUT/hicolor/...)
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <cstdio>
#include <vector>

namespace {

constexpr double Unit = 64;  // the shapes are drawn on a 64 x 64 grid

// One description of a shape that both png and svg draw from, so the two outputs show the same
// icon. The helpers below fill it by position, so a field that is moved or inserted must be
// changed in each of them too. An invalid colour means that part is absent.
struct Shape {
  enum Kind { RoundRect, Ellipse, Polygon, Line } kind;
  std::vector<QPointF> points;  // RoundRect/Ellipse: top-left and bottom-right; Polygon, Line: the points
  double radius = 0;            // RoundRect's corners
  QColor fill, fillEnd;         // fillEnd valid: top-to-bottom gradient, or radial when radial is set
  bool radial = false;          // a lit ball: the light comes from the upper left
  QColor stroke;
  double strokeWidth = 0;
};

// Needs at least two points. svg calls it for lines and polygons as well, although only
// rectangles, ellipses and gradients use the result.
QRectF box(const Shape& s) { return QRectF(s.points[0], s.points[1]); }

// The corners are stored instead of the size: {3, 3, 58, 58} becomes the points (3, 3) and (61,
// 61). QRectF's bottom right is exactly x + width, without the one-pixel difference of QRect.
Shape roundRect(QRectF r, double radius, QColor top, QColor bottom, QColor stroke, double width) {
  return {Shape::RoundRect, {r.topLeft(), r.bottomRight()}, radius, top, bottom, false, stroke, width};
}
// Turns centre and radius into the enclosing box: (44, 21) with radius 13 gives (31, 8) and (57,
// 34).
Shape ball(QPointF c, double r, QColor light, QColor dark, QColor stroke) {
  return {Shape::Ellipse, {c - QPointF(r, r), c + QPointF(r, r)}, 0, light, dark, true, stroke, 1.5};
}
Shape ellipse(QRectF r, QColor fill) { return {Shape::Ellipse, {r.topLeft(), r.bottomRight()}, 0, fill, {}, false, {}, 0}; }
Shape line(QPointF a, QPointF b, QColor c, double width) { return {Shape::Line, {a, b}, 0, {}, {}, false, c, width}; }
Shape polygon(std::vector<QPointF> pts, QColor fill, QColor stroke, double width) {
  return {Shape::Polygon, std::move(pts), 0, fill, {}, false, stroke, width};
}

// A crate pushed towards a shiny pink ball on the board's blue.
std::vector<Shape> tavimoIcon() {
  // The shapes are painted in list order, so a later one covers an earlier one. The backdrop has
  // to come first and the ball's highlight after the ball.
  const QColor plank(120, 72, 28);
  return {
      roundRect({3, 3, 58, 58}, 12, QColor(132, 222, 232), QColor(78, 160, 200), QColor(40, 110, 140), 1.5),
      roundRect({8, 27, 30, 30}, 3, QColor(222, 160, 84), QColor(168, 104, 44), QColor(96, 56, 18), 2),
      line({9, 37}, {37, 37}, plank, 1.5),
      line({9, 47}, {37, 47}, plank, 1.5),
      line({11, 30}, {35, 54}, plank, 2.5),
      ball({44, 21}, 13, QColor(255, 214, 232), QColor(214, 70, 138), QColor(160, 40, 100)),
      ellipse({37, 13, 7, 5}, QColor(255, 255, 255, 230)),
  };
}

// A speech bubble with written lines and the pink ball: the launcher and its message board.
std::vector<Shape> selvaraIcon() {
  // The bubble's tail takes two polygons. The outlined one lies under the bubble; the smaller
  // white one, with no outline, comes after it and wipes out the stretch of the bubble's lower
  // border where the tail joins, so both read as one form.
  const QColor ink(110, 110, 124);
  return {
      roundRect({3, 3, 58, 58}, 12, QColor(255, 206, 110), QColor(236, 140, 46), QColor(170, 90, 20), 1.5),
      polygon({{18, 38}, {13, 53}, {31, 38}}, Qt::white, QColor(150, 80, 20), 2),
      roundRect({9, 10, 46, 30}, 8, Qt::white, Qt::white, QColor(150, 80, 20), 2),
      polygon({{19, 37}, {15, 49}, {29, 37}}, Qt::white, Qt::white, 0),
      line({17, 19}, {47, 19}, ink, 3),
      line({17, 25}, {47, 25}, ink, 3),
      line({17, 31}, {36, 31}, ink, 3),
      ball({46, 49}, 9, QColor(255, 214, 232), QColor(214, 70, 138), QColor(160, 40, 100)),
  };
}

// Chooses by which colours are valid: no fillEnd gives a flat colour or, without fill, no brush at
// all, as for lines; otherwise a gradient across the shape's box.
QBrush brushOf(const Shape& s) {
  if (!s.fillEnd.isValid()) return s.fill.isValid() ? QBrush(s.fill) : QBrush(Qt::NoBrush);
  const QRectF r = box(s);
  if (s.radial) {
    // The bright point sits 35% across and 30% down the box, for the ball at (31, 8) to (57, 34)
    // at about (40.1, 15.8). svg writes the same fractions as fx and fy, so change them in both
    // places.
    QRadialGradient g(r.center(), r.width() / 2, r.topLeft() + QPointF(r.width() * 0.35, r.height() * 0.3));
    g.setColorAt(0, s.fill);
    g.setColorAt(1, s.fillEnd);
    return g;
  }
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, s.fill);
  g.setColorAt(1, s.fillEnd);
  return g;
}

QImage png(const std::vector<Shape>& shapes, int size) {
  QImage img(size, size, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, and the corners outside the rounded backdrop are never
  // painted.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Unit is a double, so size 16 gives 0.25 where whole numbers would give 0. The scale applies to
  // the pen too: a 1.5 stroke is 0.375 pixels wide at that size.
  p.scale(size / Unit, size / Unit);
  for (const Shape& s : shapes) {
    // A QPen of width 0 would still draw a one-pixel line, so shapes without a stroke need NoPen.
    p.setPen(s.strokeWidth > 0 ? QPen(s.stroke, s.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                               : QPen(Qt::NoPen));
    p.setBrush(brushOf(s));
    switch (s.kind) {
      case Shape::RoundRect: p.drawRoundedRect(box(s), s.radius, s.radius); break;
      case Shape::Ellipse: p.drawEllipse(box(s)); break;
      case Shape::Polygon: p.drawPolygon(s.points.data(), int(s.points.size())); break;
      case Shape::Line: p.drawLine(s.points[0], s.points[1]); break;
    }
  }
  return img;
}

// The result is meant to stand between the quotes of a fill attribute and nowhere else. For a
// see-through colour it closes that quote and opens a second attribute: white with alpha 230 gives
// #ffffff" fill-opacity="0.90, and the caller's own closing quote ends it.
QString colour(const QColor& c) {
  return c.alpha() == 255 ? c.name() : QString("%1\" fill-opacity=\"%2").arg(c.name()).arg(c.alphaF(), 0, 'f', 2);
}

// Gradients are gathered in defs and shapes in body during a single pass, then joined with defs in
// front. Each gradient gets its own number, so ids stay unique within one icon.
QString svg(const std::vector<Shape>& shapes) {
  QString defs, body;
  QTextStream d(&defs), b(&body);
  int n = 0;
  for (const Shape& s : shapes) {
    QString fill = s.fill.isValid() ? colour(s.fill) : "none";
    if (s.fillEnd.isValid()) {
      const QString id = QString("g%1").arg(++n);
      if (s.radial)
        d << "  <radialGradient id=\"" << id << "\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\" fx=\"0.35\" fy=\"0.3\">";
      else
        d << "  <linearGradient id=\"" << id << "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">";
      // name() gives the colour without its alpha, so gradient colours are expected to be opaque,
      // as they are in both icons.
      d << "<stop offset=\"0\" stop-color=\"" << s.fill.name() << "\"/><stop offset=\"1\" stop-color=\""
        << s.fillEnd.name() << "\"/>" << (s.radial ? "</radialGradient>\n" : "</linearGradient>\n");
      fill = "url(#" + id + ")";
    }
    const QString paint = QString(" fill=\"%1\"").arg(fill) +
                          (s.strokeWidth > 0 ? QString(" stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"round\" "
                                                       "stroke-linejoin=\"round\"")
                                                   .arg(s.stroke.name())
                                                   .arg(s.strokeWidth)
                                             : QString());
    const QRectF r = box(s);
    switch (s.kind) {
      case Shape::RoundRect:
        b << QString("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"")
                 .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(s.radius);
        break;
      case Shape::Ellipse:
        b << QString("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\"")
                 .arg(r.center().x()).arg(r.center().y()).arg(r.width() / 2).arg(r.height() / 2);
        break;
      case Shape::Polygon: {
        QStringList pts;
        for (const QPointF& p : s.points) pts << QString("%1,%2").arg(p.x()).arg(p.y());
        b << "  <polygon points=\"" << pts.join(' ') << "\"";
        break;
      }
      case Shape::Line:
        b << QString("  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"")
                 .arg(s.points[0].x()).arg(s.points[0].y()).arg(s.points[1].x()).arg(s.points[1].y());
        break;
    }
    // Each case of the switch leaves its element open; the paint attributes and the closing mark
    // are added here for all kinds.
    b << paint << "/>\n";
  }
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n"
         "<defs>\n" + defs + "</defs>\n" + body + "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Has to be set before the application object is built, since the platform is chosen there. With
  // it the tool runs without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: icongen OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]) + "/hicolor");
  const std::pair<const char*, std::vector<Shape>> icons[] = {{"tavimo", tavimoIcon()}, {"selvara", selvaraIcon()}};
  for (const auto& [name, shapes] : icons) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
      // Both places marked %1 take the same number, so 16 gives 16x16/apps.
      const QString folder = QString("%1x%1/apps").arg(size);
      // The folder is made first because saving an image does not create it. The first failure
      // ends the run and leaves the icons already written.
      if (!out.mkpath(folder) || !png(shapes, size).save(out.filePath(folder + "/" + name + ".png"))) return 1;
    }
    QFile f(out.filePath(QString("scalable/apps/%1.svg").arg(name)));
    if (!out.mkpath("scalable/apps") || !f.open(QIODevice::WriteOnly)) return 1;
    f.write(svg(shapes).toUtf8());
  }
  return 0;
}
