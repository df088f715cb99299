#include "BoardView.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int Width = Board::Cols * TileSet::Size, Height = Board::Rows * TileSet::Size;
}

BoardView::BoardView(const TileSet& tiles, QWidget* parent)
    : QWidget(parent), tiles_(tiles), image_(Width, Height, QImage::Format_RGB32) {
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
  p.drawImage(square, *pic);
  update(square);
}

void BoardView::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.drawImage(e->rect(), image_, e->rect());
}

void BoardView::mousePressEvent(QMouseEvent* e) {
  emit pressed(float(e->position().x()), float(e->position().y()));
}

void BoardView::mouseReleaseEvent(QMouseEvent* e) {
  if (rect().contains(e->position().toPoint())) emit clicked();
}
