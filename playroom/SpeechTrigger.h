#pragma once
// The corner that opens the speech trainer: the man arms it in the left part of the board
// (columns 1-9, Shape1 shows where to go) and sets it off in the top-right corner (columns
// 13-16, rows 1-4). It opens once per visit, and only after he has been back on the left.
#include <cstdint>

namespace tavimo::playroom {

class SpeechTrigger {
 public:
  static constexpr int16_t Armed = 444;

  struct Result {
    bool shape1Changed = false;  // Shape1's visibility changed to shape1Visible
    bool open = false;           // open the speech trainer now
  };
  // One look at the man's row and column as the play room reads them.
  Result update(double row, double col);

  int16_t tts = 0;
  bool shape1Visible = true;
};

}  // namespace tavimo::playroom
