#pragma once
// Breadth-first search over the cells a plain step may enter (floor and target). Among paths
// of equal length the first found wins: frontier cells expand in the order reached, each
// trying down, up, right, left.
#include <cstdint>
#include <vector>

#include "Board.h"
#include "Direction.h"

namespace tavimo::game {

// Element 0 is unused; elements 1..n are the steps in walking order.
using WalkPath = std::vector<int16_t>;

// True when a path was found; it is then stored in path (otherwise path is untouched).
bool FindPath(const Board& board, int sr, int sc, int tr, int tc, WalkPath& path);

}  // namespace tavimo::game
