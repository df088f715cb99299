/*
 * Notes where the man and the boxes stand on a solved board, then animates over them by elapsed
 * time alone. The constructor lays out the sparks once; start() takes the squares and starts clock
 * and timer. tick() copies the clock into elapsed_, from which paintEvent() works out every
 * position, so a late tick skips ahead instead of slowing the show. At DurationMs tick() calls
 * stop().
 */
#include "Celebration.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "game/Board.h"
#include "game/CellCodes.h"
#include "resources/Picture.h"

using namespace tavimo::game;

namespace tavimo::app {

namespace {

constexpr int Cell = 30;
constexpr int FrameMs = 40;

// Every ratio above 1 takes the @2x file, so a screen at 1.5 gets the double-size picture too.
QImage sharp(const QString& name, qreal dpr) {
  QImage img = resources::picture(QStringLiteral(":/tiles/%1%2.png").arg(name, dpr > 1 ? "@2x" : ""));
  img.setDevicePixelRatio(dpr > 1 ? 2 : 1);
  return img;
}

QPainterPath star(QPointF centre, qreal outer, qreal inner, int points) {
  QPainterPath path;
  for (int i = 0; i < 2 * points; ++i) {
    // Corners alternate between the two radii, starting straight up because y grows downwards;
    // with 4 points they stand 45 degrees apart.
    const qreal r = (i % 2) ? inner : outer, a = -M_PI / 2 + i * M_PI / points;
    const QPointF p = centre + QPointF(r * std::cos(a), r * std::sin(a));
    if (i == 0) path.moveTo(p);
    else path.lineTo(p);
  }
  path.closeSubpath();
  return path;
}

}  // namespace

Celebration::Celebration(QWidget* board) : QWidget(board) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
  timer_.setInterval(FrameMs);
  connect(&timer_, &QTimer::timeout, this, &Celebration::tick);

  // One burst, the same every time: sparks fan out upwards from the bottom middle.
  const QColor colours[] = {{255, 80, 80}, {255, 190, 40}, {90, 210, 90}, {70, 160, 255},
                            {200, 110, 240}, {255, 130, 200}};
  for (int i = 0; i < 48; ++i) {
    // 37 shares no factor with 48, so no two sparks get the same spread: i = 1 gives 37 / 47 -
    // 0.5, about 0.29, which starts near x = 274 and drifts right.
    const qreal spread = (i * 37 % 48) / 47.0 - 0.5;  // -0.5 ... 0.5, well mixed
    const qreal speed = 300 + (i * 53 % 29) * 6;
    sparks_.push_back({QPointF(240 + spread * 120, 420),
                       QPointF(spread * 420, -speed), colours[i % 6], 3.0 + (i % 4)});
  }
}

void Celebration::start(const Board& solved) {
  // Read at the first praise, not while the window is built for its first frame.
  if (cheer_[0].isNull()) cheer_ = {sharp("cheer0", devicePixelRatioF()), sharp("cheer1", devicePixelRatioF())};
  boxes_.clear();
  // Stays negative if the board has no man, and paintEvent() then leaves him out.
  man_ = QPoint(-1, -1);
  for (int r = 1; r <= Board::Rows; ++r)
    for (int c = 1; c <= Board::Cols; ++c) {
      const int32_t code = solved.at(r, c);
      const QPoint corner((c - 1) * Cell, (r - 1) * Cell);
      if (code == cell::BoxOnTarget) boxes_.push_back(corner);
      if (cell::isMan(code)) {
        man_ = corner;
        const int under = cell::pictureOf(cell::isManOnTarget(code) ? cell::Target : cell::Floor);
        manFloor_ = sharp(QStringLiteral("pic%1").arg(under), devicePixelRatioF());
      }
    }
  setGeometry(parentWidget()->rect());
  elapsed_ = 0;
  clock_.start();
  timer_.start();
  show();
  raise();
  update();
}

void Celebration::stop() {
  timer_.stop();
  hide();
}

void Celebration::tick() {
  elapsed_ = int(clock_.elapsed());
  if (elapsed_ >= DurationMs) stop();
  else update();
}

void Celebration::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const qreal t = elapsed_ / 1000.0;

  // Sparkles: a twinkling star at two corners of every box on its target.
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const qreal phase = std::sin(t * 12 + i * 1.7);
    const qreal r = 4 + 3 * std::abs(phase);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 200, 230));
    p.drawPath(star(boxes_[i] + QPointF(6, 6), r, r / 3, 4));
    p.setBrush(QColor(255, 240, 120, 230));
    // This star shrinks while the first grows: its radius is 9 - r / 2, so 7 when r is 4 and 5.5
    // when r is 7.
    p.drawPath(star(boxes_[i] + QPointF(24, 22), 7 - r / 2 + 2, 1.5, 4));
  }

  // The burst: sparks rise, slow down and fade.
  const qreal fade = std::max(0.0, 1.0 - t / (DurationMs / 1000.0));
  for (const Spark& s : sparks_) {
    // The squared term pulls downwards: a spark launched at 300 pixels per second turns after
    // about 0.83 s.
    const QPointF at = s.from + s.velocity * t + QPointF(0, 180 * t * t);
    QColor c = s.colour;
    c.setAlphaF(fade);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(star(at, s.size * 1.6, s.size * 0.7, 5));
  }

  // The man: his square without him, and him jumping over it with his arms waving.
  if (man_.x() >= 0) {
    p.drawImage(QRect(man_, QSize(Cell, Cell)), manFloor_);
    // He lands every 0.4 s, while the two pictures swap every 150 ms.
    const qreal jump = 10 * std::abs(std::sin(t * M_PI * 2.5));
    const QImage& frame = cheer_[size_t(elapsed_ / 150 % 2)];
    p.drawImage(QRectF(man_.x(), man_.y() - jump, Cell, Cell), frame);
  }
}

}  // namespace tavimo::app
