#pragma once
// The two shapes of the play room drawn over the board: the ball and the corner marker.
#include <QImage>
#include <QWidget>

namespace tavimo::app {

// puck: a 17 x 17 circle filled solid red, its one-pixel outline inside the circle.
class Puck : public QWidget {
 public:
  explicit Puck(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage picture_;
};

// Shape1: a rectangle outline, one black pixel, transparent inside.
class OutlineRect : public QWidget {
 public:
  explicit OutlineRect(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace tavimo::app
