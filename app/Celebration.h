#pragma once
// The board's celebration of a solved level: the man jumps and waves, the boxes on their targets
// sparkle and a burst of colour rises over the board. A see-through layer over the board that
// runs on the window's own timers; it never touches the board's picture or its input.
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <array>
#include <vector>

namespace tavimo::game { class Board; }

namespace tavimo::app {

class Celebration : public QWidget {
  Q_OBJECT
 public:
  static constexpr int DurationMs = 1500;

  explicit Celebration(QWidget* board);

  // Starts over the solved board (its man and its boxes on targets); ends by itself.
  void start(const game::Board& solved);
  void stop();
  bool running() const { return timer_.isActive(); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  struct Spark {
    QPointF from;      // start at the bottom of the board
    QPointF velocity;  // pixels per second
    QColor colour;
    qreal size;
  };
  void tick();

  QTimer timer_;
  QElapsedTimer clock_;
  int elapsed_ = 0;
  QPoint man_;                 // the man's square, top-left in board pixels
  QImage manFloor_;            // the square under him, without him
  std::vector<QPoint> boxes_;  // boxes on targets, top-left in board pixels
  std::vector<Spark> sparks_;
  std::array<QImage, 2> cheer_;
};

}  // namespace tavimo::app
