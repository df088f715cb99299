#include "Ball.h"

#include "platform/Numbers.h"
#include "platform/Random.h"

using namespace tavimo::platform;

namespace tavimo::playroom {

namespace {

// The factor is applied as two products in double, 0.3 being its single-precision value, and
// the result stored back in single precision: a net -0.24 that reverses and slows the ball.
float slowed(float speed) { return float(double(speed) * -0.8 * double(0.3f)); }

}  // namespace

int Ball::bounce() {
  int beeps = 0;
  if (ballX < 0) {
    ++beeps;
    ballDX = slowed(ballDX);
    ballX = -ballX;
  }
  if (ballY < 0) {
    ++beeps;
    ballDY = slowed(ballDY);
    ballY = -ballY;
  }
  if (ballX > MaxLeft) {
    ++beeps;
    ballDX = slowed(ballDX);
    ballX = float(2.0 * MaxLeft - ballX);
  }
  if (ballY > MaxTop) {
    ++beeps;
    ballDY = slowed(ballDY);
    ballY = float(2.0 * MaxTop - ballY);
  }
  return beeps;
}

int Ball::row() const { return num::cellOfPixel(ballY); }
int Ball::col() const { return num::cellOfPixel(ballX); }

void Ball::move() {
  ballX = ballX + ballDX;
  ballY = ballY + ballDY;
}

void Ball::draw(Random& random) {
  ballDX = random.next() * 39.0f;
  ballDY = random.next() * 39.0f;
}

}  // namespace tavimo::playroom
