#pragma once
// The play room's ball: its top-left corner and its speed per tick, all in single precision as
// the ball has always been computed, so every run traces the same path.
#include <cstdint>

namespace tavimo::platform { class Random; }

namespace tavimo::playroom {

class Ball {
 public:
  static constexpr float MaxLeft = 460, MaxTop = 400;  // keeps the 17-pixel ball on the board

  // Reflects the ball back onto the board where the previous tick left it outside; returns how
  // many edges it bounced off (one beep each).
  int bounce();
  // The board cell the ball's corner lies in (nearest pixel, div 30, plus 1).
  int row() const;
  int col() const;
  void move();
  // New speeds: ballDX first, then ballDY, each random x 39 (never negative).
  void draw(platform::Random& random);

  float ballX = 0, ballY = 0;
  float ballDX = 0, ballDY = 0;
};

}  // namespace tavimo::playroom
