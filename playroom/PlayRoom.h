#pragma once
// The play room's rules: the ball tick, the catch, the kick and the child's interventions.
// No widgets, no timers: the window's timers call in, and the room calls its host.
#include <string_view>

#include "Ball.h"
#include "ChaseTimer.h"
#include "PlayRoomHost.h"
#include "SpeechTrigger.h"

namespace tavimo::platform { class Random; }

namespace tavimo::playroom {

class PlayRoom {
 public:
  PlayRoom(PlayRoomHost& host, platform::Random& random) : host_(host), random_(random) {}

  // The window's opening: the ball's first speeds.
  void drawSpeeds() { ball.draw(random_); }

  // Timer3. The man is read only from the row and column boxes (their leading numbers).
  void ballTick(std::string_view rowText, std::string_view colText);
  // Timer5.
  void kick();
  // A click on the window's own surface: the chase stops and the ball flies off anew from
  // where it is.
  void windowClick();
  // The cookie box and the buttons that open other windows take the man off the chase.
  void stopChase();

  // Where the chase (Timer4) sends the man: the puck as the last ball tick placed it.
  float puckLeft() const { return puckLeft_; }
  float puckTop() const { return puckTop_; }

  Ball ball;
  SpeechTrigger trigger;
  ChaseTimer chase;

 private:
  void catchBall();
  void setChase(void (ChaseTimer::*change)());

  PlayRoomHost& host_;
  platform::Random& random_;
  float puckLeft_ = 0, puckTop_ = 0;
};

}  // namespace tavimo::playroom
