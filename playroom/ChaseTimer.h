#pragma once

namespace tavimo::playroom {

// How often the man runs after the ball: every 2 s from the start and after each kick, every
// second after a catch, not at all after the child has taken over (a click, a button).
class ChaseTimer {
 public:
  enum State { Every2s, Every1s, Stopped };
  static constexpr int interval(State s) { return s == Every2s ? 2000 : s == Every1s ? 1000 : 0; }

  void kicked() { state_ = Every2s; }
  void caught() { state_ = Every1s; }
  void stopped() { state_ = Stopped; }

  State state() const { return state_; }
  int interval() const { return interval(state_); }  // Timer4's interval; 0 = stopped

 private:
  State state_ = Every2s;
};

}  // namespace tavimo::playroom
