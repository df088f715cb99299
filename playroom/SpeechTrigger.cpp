/*
 * Works as a latch: a low column arms it, the corner fires and disarms it, and positions between
 * change nothing.
 */
#include "SpeechTrigger.h"

namespace tavimo::playroom {

SpeechTrigger::Result SpeechTrigger::update(double row, double col) {
  Result r;
  if (col < 10) {
    r.shape1Changed = !shape1Visible;
    shape1Visible = true;
    tts = Armed;
  }
  if (col >= 13 && row <= 4) {
    r.shape1Changed = shape1Visible;
    shape1Visible = false;
    if (tts == Armed) {
      r.open = true;
      tts = 0;
    }
  }
  return r;
}

}  // namespace tavimo::playroom
