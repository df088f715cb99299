#pragma once
// The four directions of the man. Their codes are the arrow keys' codes.
#include <cstdint>

namespace tavimo::game {

namespace dir {

constexpr int16_t Left = 37, Up = 38, Right = 39, Down = 40;

constexpr bool valid(int k) { return k >= Left && k <= Down; }
constexpr int rowStep(int k) { return k == Up ? -1 : k == Down ? 1 : 0; }
constexpr int colStep(int k) { return k == Left ? -1 : k == Right ? 1 : 0; }

// The direction that leads from one cell to a neighbouring one, or 0 when they are not neighbours.
constexpr int16_t towards(int fromRow, int fromCol, int toRow, int toCol) {
  for (int16_t k : {Down, Up, Right, Left})
    if (toRow == fromRow + rowStep(k) && toCol == fromCol + colStep(k)) return k;
  return 0;
}

}  // namespace dir

}  // namespace tavimo::game
