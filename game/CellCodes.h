#pragma once
// Cell codes of the board and the tile picture that shows each one.
#include <cstdint>

namespace tavimo::game {

namespace cell {

constexpr int32_t Outside = 0;
constexpr int32_t Wall = 1;
constexpr int32_t Floor = 2;
constexpr int32_t Box = 3;
constexpr int32_t Target = 4;
constexpr int32_t BoxOnTarget = 7;
constexpr int32_t ManStored = 57;  // facing down, on floor, frame A: the man as level files hold him
constexpr int32_t ManDownOnTarget = 67;  // facing down, on a target, frame A

constexpr bool isManOnFloor(int32_t c) { return c >= 51 && c <= 58; }
constexpr bool isManOnTarget(int32_t c) { return c >= 61 && c <= 68; }
constexpr bool isMan(int32_t c) { return isManOnFloor(c) || isManOnTarget(c); }
// The loader takes either frame of the stored man as the man; other man codes are pictures.
constexpr bool isStoredMan(int32_t c) { return c == ManStored || c == ManStored + 1; }
constexpr bool isBox(int32_t c) { return c == Box || c == BoxOnTarget; }
constexpr bool isWalkable(int32_t c) { return c == Floor || c == Target; }

// The frame-A man code after a move by (dr, dc) onto floor or onto a target.
constexpr int32_t manOnFloorAfter(int dr, int dc) { return 54 + 3 * dr + dc; }
constexpr int32_t manOnTargetAfter(int dr, int dc) { return 64 + 3 * dr + dc; }

// The other animation frame: odd codes step up, even codes step down.
constexpr int32_t otherFrame(int32_t c) { return (c % 2 != 0) ? c + 1 : c - 1; }

// Index into the 14 tile pictures, or -1 for a code that has no picture.
constexpr int pictureOf(int32_t code) {
  switch (code) {
    case Outside: return 0;
    case Floor: return 1;
    case Target: return 2;
    case Wall: return 3;
    case Box: return 4;
    case BoxOnTarget: return 5;
    default: break;
  }
  if (!isMan(code)) return -1;
  switch (code % 10) {
    case 1: return 6;   // up, A
    case 7: return 7;   // down, A
    case 3: return 8;   // left, A
    case 5: return 9;   // right, A
    case 2: return 10;  // up, B
    case 8: return 11;  // down, B
    case 4: return 12;  // left, B
    case 6: return 13;  // right, B
  }
  return -1;
}

constexpr int PictureCount = 14;

}  // namespace cell

}  // namespace tavimo::game
