#pragma once
// The board's squares that a step or the man's animation changes, put on screen as the ball is:
// painted into the window's backing store where Qt's repaint would paint them, then sent as one
// small image with the ball over it, without Qt's flush and its round trip to the X server. Only
// while the ball is drawn that way and no other control lies over the square; elsewhere Qt
// repaints the square.
#include <QObject>
#include <QRect>

namespace tavimo::game { class BoardView; }

namespace tavimo::app {

class PuckSprite;

class SquaresOnScreen : public QObject {
 public:
  // Takes over the board's changed squares.
  SquaresOnScreen(game::BoardView& board, PuckSprite& sprite);

 private:
  // Shows a square of the board (in its pixels); false where Qt must repaint it.
  bool show(const QRect& square);
  bool covered(QRect area) const;

  game::BoardView& board_;
  PuckSprite& sprite_;
};

}  // namespace tavimo::app
