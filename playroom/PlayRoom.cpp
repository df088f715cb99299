#include "PlayRoom.h"

#include "platform/Numbers.h"

using namespace tavimo::platform;

namespace tavimo::playroom {

void PlayRoom::ballTick(std::string_view rowText, std::string_view colText) {
  for (int n = ball.bounce(); n > 0; --n) host_.beep();

  const double r = num::leadingNumber(rowText);
  const double c = num::leadingNumber(colText);
  // The tests see the position after this tick's reflections and before its move, so a
  // catch sends the ball off with its new speed in this same tick.
  if (r == ball.row() && c == ball.col()) catchBall();

  const SpeechTrigger::Result zone = trigger.update(r, c);
  if (zone.shape1Changed) host_.setShape1Visible(trigger.shape1Visible);
  if (zone.open) host_.openSpeechTrainer();

  ball.move();
  puckLeft_ = ball.ballX;
  puckTop_ = ball.ballY;
  host_.placePuck(puckLeft_, puckTop_);
}

void PlayRoom::catchBall() {
  ball.draw(random_);
  setChase(&ChaseTimer::caught);
}

void PlayRoom::kick() {
  setChase(&ChaseTimer::kicked);
  ball.draw(random_);
}

void PlayRoom::windowClick() {
  stopChase();
  ball.draw(random_);
}

void PlayRoom::stopChase() { setChase(&ChaseTimer::stopped); }

void PlayRoom::setChase(void (ChaseTimer::*change)()) {
  (chase.*change)();
  host_.setChaseInterval(chase.interval());
}

}  // namespace tavimo::playroom
