#pragma once
// Breadth-first search over floor and target cells. Among paths of equal length the first
// found wins: frontier cells expand in the order reached, each trying down, up, right, left.
#include <cstdint>
#include <vector>

#include "Board.h"

// Direction codes are the arrow keys' codes.
namespace dir {
constexpr int16_t Left = 37, Up = 38, Right = 39, Down = 40;
constexpr bool valid(int k) { return k >= 37 && k <= 40; }
constexpr int rowStep(int k) { return k == Up ? -1 : k == Down ? 1 : 0; }
constexpr int colStep(int k) { return k == Left ? -1 : k == Right ? 1 : 0; }
}  // namespace dir

// Element 0 is unused; elements 1..n are the steps in walking order.
using WalkPath = std::vector<int16_t>;

// True when a path was found; it is then stored in path (otherwise path is untouched).
bool FindPath(const Board& board, int sr, int sc, int tr, int tc, WalkPath& path);
