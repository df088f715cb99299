#include "BoardView.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavimo::game {

namespace {
constexpr int Width = Board::Cols * TileSet::Size, Height = Board::Rows * TileSet::Size;
}

BoardView::BoardView(const TileSet& tiles, QWidget* parent)
    : QWidget(parent), tiles_(tiles) {
  // Backed at the screen's own resolution, so the tiles' 2x drawings stay sharp when zoomed.
  const qreal dpr = devicePixelRatioF();
  image_ = QImage(QSize(Width, Height) * dpr, QImage::Format_RGB32);
  image_.setDevicePixelRatio(dpr);
  image_.fill(Qt::white);
  setFixedSize(Width, Height);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void BoardView::DrawCell(int row, int col, int32_t code) {
  const QImage* pic = tiles_.pictureOfCode(code);
  if (!pic) return;
  if (Board::inside(row, col)) {
    const QImage*& shown = shown_[size_t((row - 1) * Board::Cols + (col - 1))];
    if (shown == pic) return;
    shown = pic;
  }
  const QRect square((col - 1) * TileSet::Size, (row - 1) * TileSet::Size, TileSet::Size, TileSet::Size);
  QPainter p(&image_);
  p.setRenderHint(QPainter::SmoothPixmapTransform);  // only used between scales, e.g. at 150 %
  p.drawImage(square, *pic);
  update(square);
}

void BoardView::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QRectF r = e->rect();
  const qreal dpr = image_.devicePixelRatio();
  p.drawImage(r, image_, QRectF(r.topLeft() * dpr, r.size() * dpr));
}

void BoardView::mousePressEvent(QMouseEvent* e) {
  emit pressed(float(e->position().x()), float(e->position().y()));
}

void BoardView::mouseReleaseEvent(QMouseEvent* e) {
  if (rect().contains(e->position().toPoint())) emit clicked();
}

}  // namespace tavimo::game
