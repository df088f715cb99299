#pragma once
// The About box's little scene: on a 7 x 7 board the man pushes a box onto each of the four
// targets around the middle wall and back to its start, in a loop of 16 frames.
#include <array>
#include <cstdint>
#include <string>

namespace tavimo::playroom {

class AboutScene {
 public:
  static constexpr int Size = 7;
  static constexpr int Frames = 16;
  static constexpr int DefaultInterval = 300;

  AboutScene() { reset(); }

  // The start scene and the frame counter "0".
  void reset();
  // One animation tick: the counter goes up by one and that frame's changes are applied.
  void advance();

  int32_t at(int row, int col) const { return cells_[index(row, col)]; }
  void set(int row, int col, int32_t code) { cells_[index(row, col)] = code; }
  // The frame last shown, kept as text as the window has always kept it.
  const std::string& frameCounter() const { return counter_; }

  bool operator==(const AboutScene&) const = default;

 private:
  static constexpr int index(int r, int c) { return (r - 1) * Size + (c - 1); }
  std::array<int32_t, Size * Size> cells_{};
  std::string counter_ = "0";
};

// The speed prompt's answer as the animation's interval: empty (also Cancel) means "300"; a
// number rounded half to even from 1 to 999 is taken; anything else keeps the current one.
int aboutInterval(const std::string& answer, int current);

}  // namespace tavimo::playroom
