#include "BoardView.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavimo::game {

namespace {
constexpr int Width = Board::Cols * TileSet::Size, Height = Board::Rows * TileSet::Size;
}

BoardView::BoardView(const TileSet& tiles, QWidget* parent)
    // Painted at the screen's own resolution, so the tiles' 2x drawings stay sharp when zoomed.
    : QWidget(parent), tiles_(tiles), dpr_(devicePixelRatioF()) {
  setFixedSize(Width, Height);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void BoardView::DrawCell(int row, int col, int32_t code) {
  const QImage* pic = tiles_.pictureOfCode(code);
  if (!pic || !Board::inside(row, col)) return;
  const QImage*& shown = shown_[size_t((row - 1) * Board::Cols + (col - 1))];
  if (shown == pic) return;
  shown = pic;
  const QRect square((col - 1) * TileSet::Size, (row - 1) * TileSet::Size, TileSet::Size, TileSet::Size);
  if (!showSquare_ || !showSquare_(square)) update(square);
}

QImage BoardView::image() const {
  QImage board(QSize(Width, Height) * dpr_, QImage::Format_RGB32);
  board.setDevicePixelRatio(dpr_);
  QPainter p(&board);
  paintSquares(p, QRect(0, 0, Width, Height));
  return board;
}

void BoardView::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  // A pixel wider: between scales the region's device pixels may reach into the next square;
  // the painter clips to the region anyway.
  paintSquares(p, e->rect().adjusted(-1, -1, 1, 1));
}

void BoardView::paintSquares(QPainter& p, const QRect& area) const {
  p.fillRect(area, Qt::white);
  const QRect squares = area & QRect(0, 0, Width, Height);
  if (squares.isEmpty()) return;
  // The tiles are at the screen's pixels already. Placed in device pixels they are copied; in
  // the painter's own units a zoom would resample them, at a scale of one (at 150 % that took
  // about 2 ms of the first frame).
  p.save();
  p.scale(1 / dpr_, 1 / dpr_);
  const qreal side = TileSet::Size * dpr_;
  for (int row = squares.top() / TileSet::Size; row <= squares.bottom() / TileSet::Size; ++row)
    for (int col = squares.left() / TileSet::Size; col <= squares.right() / TileSet::Size; ++col)
      if (const QImage* pic = shown_[size_t(row * Board::Cols + col)]) {
        const QImage& tile = onScreen(*pic);
        p.drawImage(QRectF(col * side, row * side, side, side), tile, QRectF(tile.rect()));
      }
  p.restore();
}

const QImage& BoardView::onScreen(const QImage& pic) const {
  const QSize pixels = QSize(TileSet::Size, TileSet::Size) * dpr_;
  if (pic.size() == pixels) return pic;
  auto [it, added] = scaled_.try_emplace(&pic);
  if (added) {
    it->second = QImage(pixels, QImage::Format_RGB32);
    it->second.setDevicePixelRatio(dpr_);
    QPainter p(&it->second);
    p.setRenderHint(QPainter::SmoothPixmapTransform);  // only used between scales, e.g. at 150 %
    p.drawImage(QRect(0, 0, TileSet::Size, TileSet::Size), pic);
  }
  return it->second;
}

void BoardView::mousePressEvent(QMouseEvent* e) {
  emit pressed(float(e->position().x()), float(e->position().y()));
}

void BoardView::mouseReleaseEvent(QMouseEvent* e) {
  if (rect().contains(e->position().toPoint())) emit clicked();
}

}  // namespace tavimo::game
