// Draws the pictures of the children's help pages from the game's own tiles: the man, the crate,
// the target, a crate on its target, the arrow keys and a three-step picture strip of a push.
// Each at 1x from the 30-pixel tiles and at 2x (name@2x.png) from the 60-pixel ones.
// Usage: helpgen TILES_FOLDER OUTPUT_FOLDER
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Cell = 30;
// Tile pictures by their index (see the tile generator).
enum Tile { Floor = 1, Target = 2, Wall = 3, Crate = 4, CrateOnTarget = 5, ManFacingDown = 7, ManFacingRight = 9 };

struct Tiles {
  int k = 1;
  std::vector<QImage> pics;
  bool load(const QDir& dir, int scale) {
    k = scale;
    for (int i = 0; i < 14; ++i) {
      QImage img(dir.filePath(QString("pic%1%2.png").arg(i).arg(k == 1 ? "" : "@2x")));
      if (img.width() != Cell * k) return false;
      img.setDevicePixelRatio(k);
      pics.push_back(img);
    }
    return true;
  }
};

QImage canvas(QSize logical, int k) {
  QImage img(logical * k, QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(k);
  img.fill(Qt::transparent);
  return img;
}

QImage single(const Tiles& t, Tile tile) {
  QImage img = canvas(QSize(Cell, Cell), t.k);
  QPainter(&img).drawImage(QPoint(0, 0), t.pics[size_t(tile)]);
  return img;
}

// A row of tiles framed by walls above and below, so it reads as a piece of the board.
void row(QPainter& p, const Tiles& t, QPoint at, const std::vector<Tile>& tiles) {
  for (size_t i = 0; i < tiles.size(); ++i) {
    const int x = at.x() + int(i) * Cell;
    p.drawImage(QPoint(x, at.y()), t.pics[Wall]);
    p.drawImage(QPoint(x, at.y() + Cell), t.pics[size_t(tiles[i])]);
    p.drawImage(QPoint(x, at.y() + 2 * Cell), t.pics[Wall]);
  }
}

void arrow(QPainter& p, QPointF from, QPointF to, QColor colour, qreal width) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(from, to);
  const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  const QPointF n(-d.y(), d.x());
  QPainterPath head;
  head.moveTo(to + d * width);
  head.lineTo(to - d * width * 2 + n * width * 1.8);
  head.lineTo(to - d * width * 2 - n * width * 1.8);
  head.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(head);
}

// Three pictures of the same corridor: before, the man steps, the crate lands on its target.
QImage pushStrip(const Tiles& t) {
  const int width = 4 * Cell, gap = 34;
  QImage img = canvas(QSize(3 * width + 2 * gap, 3 * Cell), t.k);
  QPainter p(&img);
  const std::vector<Tile> steps[] = {{ManFacingRight, Crate, Floor, Target},
                                     {Floor, ManFacingRight, Crate, Target},
                                     {Floor, Floor, ManFacingRight, CrateOnTarget}};
  for (int i = 0; i < 3; ++i) {
    const int x = i * (width + gap);
    row(p, t, QPoint(x, 0), steps[i]);
    if (i < 2) arrow(p, QPointF(x + width + 7, 45), QPointF(x + width + gap - 10, 45), QColor(224, 96, 27), 3.5);
  }
  return img;
}

// The four arrow keys as on a keyboard: up above, left, down and right below.
QImage arrowKeys(int k) {
  const int key = 40, gap = 5;
  QImage img = canvas(QSize(3 * key + 2 * gap + 4, 2 * key + gap + 4), k);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const struct { int col, rowIndex; QPointF d; } keys[] = {
      {1, 0, {0, -1}}, {0, 1, {-1, 0}}, {1, 1, {0, 1}}, {2, 1, {1, 0}}};
  for (const auto& kk : keys) {
    const QRectF r(2 + kk.col * (key + gap), 2 + kk.rowIndex * (key + gap), key, key);
    p.setPen(QPen(QColor(120, 120, 135), 1.5));
    p.setBrush(QColor(236, 236, 242));
    p.drawRoundedRect(r, 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(252, 252, 255));
    p.drawRoundedRect(r.adjusted(3, 2, -3, -7), 5, 5);
    const QPointF c = r.center() - QPointF(0, 2.5);
    arrow(p, c - kk.d * 9, c + kk.d * 6, QColor(60, 110, 200), 3.5);
  }
  return img;
}

bool save(const QImage& img, const QDir& out, const QString& name, int k) {
  return img.save(out.filePath(k == 1 ? name + ".png" : name + "@2x.png"));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: helpgen TILES_FOLDER OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir tilesDir(argv[1]);
  QDir out(argv[2]);
  out.mkpath(".");
  for (int k : {1, 2}) {
    Tiles t;
    if (!t.load(tilesDir, k)) {
      std::fprintf(stderr, "helpgen: the tiles in %s are missing or of the wrong size\n", argv[1]);
      return 1;
    }
    const bool ok = save(single(t, ManFacingDown), out, "man", k) && save(single(t, Crate), out, "crate", k) &&
                    save(single(t, Target), out, "target", k) &&
                    save(single(t, CrateOnTarget), out, "crate-on-target", k) &&
                    save(arrowKeys(k), out, "arrow-keys", k) && save(pushStrip(t), out, "push-strip", k);
    if (!ok) return 1;
  }
  return 0;
}
