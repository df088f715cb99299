#pragma once

namespace tavimo::playroom {

// What the play room asks of the window it lives on. Tests implement it with a recorder.
class PlayRoomHost {
 public:
  virtual ~PlayRoomHost() = default;
  virtual void beep() = 0;                              // the system beep, whatever the sound switch says
  virtual void placePuck(float left, float top) = 0;    // moves the ball shape; never redraws the board
  virtual void setShape1Visible(bool visible) = 0;
  virtual void openSpeechTrainer() = 0;                 // modeless, or to the front when open
  virtual void setChaseInterval(int ms) = 0;            // Timer4; 0 stops it
};

}  // namespace tavimo::playroom
