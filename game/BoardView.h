#pragma once
// The board picture box picBack: 480 x 420 pixels that keep what is painted on them. A code
// without a picture leaves the old pixels in its square.
#include <QImage>
#include <QWidget>
#include <array>

#include "Board.h"
#include "TileSet.h"

namespace tavimo::game {

class BoardView : public QWidget {
  Q_OBJECT
 public:
  explicit BoardView(const TileSet& tiles, QWidget* parent = nullptr);

  void DrawCell(int row, int col, int32_t code);
  const QImage& image() const { return image_; }

 signals:
  void pressed(float x, float y);  // mouse-down at a board point in pixels
  void clicked();                   // the Click that follows the release

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  const TileSet& tiles_;
  QImage image_;
  // The picture each square shows: painting the same one again changes nothing on screen, and
  // skipping it keeps a full redraw after every step down to the squares that changed.
  std::array<const QImage*, Board::Cells> shown_{};
};

}  // namespace tavimo::game
