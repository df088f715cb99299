#pragma once
// What a position of the puzzle is: the cells, where the man stands and how many boxes are
// still off a target. The man's cell 0, 0 means he has no place (no step is possible then).
#include <cstdint>

#include "Board.h"

namespace tavimo::game {

struct Position {
  Board board;
  int16_t ManRow = 0, ManCol = 0;
  int16_t BoxesLeft = 0;

  bool operator==(const Position&) const = default;
};

// The cell of the last 57 or 58 in reading order; false (row and col untouched) when there is none.
bool findStoredMan(const Board& cells, int16_t& row, int16_t& col);

}  // namespace tavimo::game
