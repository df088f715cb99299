#pragma once
// The two shapes of the play room drawn over the board: the ball and the corner marker.
#include <QImage>
#include <QWidget>

namespace tavimo::app {

// puck: a 17 x 17 circle filled solid red, its one-pixel outline inside the circle.
class Puck : public QWidget {
 public:
  explicit Puck(QWidget* parent);

  // The ball at the screen's pixel ratio, drawn once (null where it is drawn in place).
  const QImage& picture();
  // While the ball is put on screen by other means, the window's own painting leaves it out and
  // moving the puck repaints nothing; grabs of the board still show it.
  void setOnScreenElsewhere(bool elsewhere);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage picture_;
  bool elsewhere_ = false;
};

// Shape1: a rectangle outline, one black pixel, transparent inside.
class OutlineRect : public QWidget {
 public:
  explicit OutlineRect(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace tavimo::app
