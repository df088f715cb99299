#pragma once
// The board picture box picBack: 480 x 420 pixels that keep what is painted on them. A code
// without a picture leaves the old picture in its square. The squares are painted straight from
// the tiles, so the board is not kept a second time beside the window's own pixels.
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <map>

#include "Board.h"
#include "TileSet.h"

namespace tavimo::game {

class BoardView : public QWidget {
  Q_OBJECT
 public:
  explicit BoardView(const TileSet& tiles, QWidget* parent = nullptr);

  void DrawCell(int row, int col, int32_t code);
  // The board as it is painted, at the screen's resolution.
  QImage image() const;
  // Puts a changed square on screen at once where it can (true); else the square is repainted
  // as any widget is.
  void setShowSquare(std::function<bool(const QRect&)> show) { showSquare_ = std::move(show); }
  // Paints `area` of the board, in its own pixels, as its repaint does.
  void paintSquares(QPainter& p, const QRect& area) const;

 signals:
  void pressed(float x, float y);  // mouse-down at a board point in pixels
  void clicked();                   // the Click that follows the release

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  // The tile at the screen's own resolution, scaled once, so a repaint only copies pixels.
  const QImage& onScreen(const QImage& pic) const;

  const TileSet& tiles_;
  qreal dpr_;
  // The picture each square shows (none: white): painting the same one again changes nothing on
  // screen, and skipping it keeps a full redraw after every step down to the squares that changed.
  std::array<const QImage*, Board::Cells> shown_{};
  mutable std::map<const QImage*, QImage> scaled_;
  std::function<bool(const QRect&)> showSquare_;
};

}  // namespace tavimo::game
